// The tutorial script reader: every step it accepts is one the tutorial can play.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/io/content_error.h"
#include "fuzz/fuzz_check.h"
#include "tutorial_script/tutorial_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kPieceCount = 11;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto steps = ParseTutorialScript(text, "Tutorial.json", kPieceCount);
        FUZZ_CHECK(steps.size() >= 3);
        for (const TutorialModule& m : steps) {
            // The sizes come first because the lookup below indexes startBlock by a position that
            // counts from 1: position 3 reads element 2, the last of the three.
            FUZZ_CHECK(m.grid.size() == 64 && m.startBlock.size() == 3);
            FUZZ_CHECK(m.startBlockMovePos >= 1 && m.startBlockMovePos <= 3);
            FUZZ_CHECK(m.startBlock[static_cast<size_t>(m.startBlockMovePos - 1)] >= 0);
            // Only the upper bound is held for every slot. A negative id may stand in a slot, but
            // not in the one the step moves.
            for (int id : m.startBlock) FUZZ_CHECK(id < kPieceCount);
        }
    } catch (const ContentError& e) {
        FUZZ_CHECK(e.file() == "Tutorial.json");
    }
    return 0;
}
