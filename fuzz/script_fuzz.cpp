// The script reader: any text parses or fails with a ScriptError naming a line, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/script.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        for (const ScriptCommand& c : ParseScript(text, "s.txt")) {
            FUZZ_CHECK(c.line >= 1);
            if (c.kind == ScriptCommand::Kind::Drag)
                FUZZ_CHECK(c.slot >= 0 && c.slot <= 2 && c.x >= 0 && c.x <= 7);
        }
    } catch (const ScriptError& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("s.txt:"));
    }
    return 0;
}
