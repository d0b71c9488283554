// The replay reader: any text is a recording or a ReplayError naming the file, and a recording
// it accepts is in order and writes back as text that reads the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "replay/replay_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Recording r = ParseRecording(text, "r.replay");
        uint64_t last = 0;
        for (const RecordedFrame& f : r.frames) {
            FUZZ_CHECK(f.frame > last);
            last = f.frame;
        }
        if (r.end) FUZZ_CHECK(r.end->frames >= last);
        FUZZ_CHECK(ParseRecording(RecordingText(r), "again.replay") == r);
    } catch (const ReplayError& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("r.replay"));
    }
    return 0;
}
