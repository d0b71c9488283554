// The character file reader, sprites and all: content it accepts is a skeleton a view can pose.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/gfx/skeleton_data.h"
#include "engine/io/content_error.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto skeleton = LoadSkeleton(text, "pip.json");
        for (size_t i = 0; i < skeleton->bones.size(); ++i) {
            // Parents come before their children: bone 0 passes only with a negative parent, bone
            // 3 with 2 at most, so no chain of parents can loop.
            FUZZ_CHECK(skeleton->bones[i].parent < static_cast<int>(i));
        }
        for (const auto& animation : skeleton->animations) {
            for (const auto& timeline : animation.timelines) {
                FUZZ_CHECK(timeline.bone >= 0 &&
                           timeline.bone < static_cast<int>(skeleton->bones.size()));
            }
        }
        // Compares counts only; it does not look for a bone listed twice.
        FUZZ_CHECK(skeleton->DrawOrder().size() == skeleton->bones.size());
    } catch (const ContentError& e) {
        // A refusal must name the file it was given; any other exception type escapes and ends the
        // run as a failure.
        FUZZ_CHECK(e.file() == "pip.json");
    }
    return 0;
}
