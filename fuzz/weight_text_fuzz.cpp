// The weight text: splitting, the number reader and the parse into the tier arrays.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "boot/tier_arrays.h"
#include "boot/weight_text.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Starting at 0 makes the first index at least 1. Indices must then rise strictly, though they
    // may skip: 1, 4 passes and 4, 4 does not.
    int previous = 0;
    for (const WeightLine& line : SplitWeightLines(text)) {
        FUZZ_CHECK(line.index > previous && line.tierCells.size() <= 10);
        previous = line.index;
        for (std::string_view cell : line.tierCells) {
            if (const auto weight = ParseWeight(cell)) FUZZ_CHECK(std::isfinite(*weight));
        }
    }
    TierArrays tiers;
    // Nothing is asserted about the arrays; the call has only to return for any text, since no
    // exception is caught here.
    ParseDataPercent(text, tiers);
    return 0;
}
