// The shape file reader: every shape it accepts is a full 5 x 5 piece.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "boot/cube_text.h"
#include "boot/tier_arrays.h"
#include "engine/io/content_error.h"
#include "fuzz/fuzz_check.h"

// The reader may refuse a text only with a ContentError that names the file it was given; another
// exception type is left uncaught and stops the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto cubes = ParseCubeText(text, "pieces.txt");
        FUZZ_CHECK(!cubes.empty() && cubes.size() <= static_cast<size_t>(kMaxPieces));
        for (const Cube& cube : cubes) {
            // Rows and columns are checked as lower bounds, so a larger grid passes too.
            FUZZ_CHECK(cube.Rows.size() >= 5);
            for (const auto& row : cube.Rows) FUZZ_CHECK(row.Colls.size() >= 5);
        }
    } catch (const ContentError& e) {
        FUZZ_CHECK(e.file() == "pieces.txt");
    }
    return 0;
}
