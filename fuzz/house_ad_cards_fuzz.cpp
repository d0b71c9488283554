// The house ads' cards reader: every card it accepts fits the banner and has its two colours.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/io/content_error.h"
#include "fuzz/fuzz_check.h"
#include "services/house_ad_cards.h"

// Reads the whole input as the cards file. A broken property aborts instead of throwing, so the
// catch below can't hide it, and any exception other than ContentError escapes and ends the run as
// a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto cards = ParseHouseAdCards(text, "house_ads.json");
        FUZZ_CHECK(!cards.empty() && cards.size() <= 16);
        for (const HouseAdCard& c : cards) {
            FUZZ_CHECK(!c.name.empty() && c.name.size() <= 20);
            FUZZ_CHECK(!c.tagline.empty() && c.tagline.size() <= 32);
            for (const Color& color : {c.light, c.deep}) {
                FUZZ_CHECK(color.r >= 0 && color.r <= 1 && color.g >= 0 && color.g <= 1);
                // Alpha must be exactly 1, so a see-through colour is refused even when its
                // channels are in range.
                FUZZ_CHECK(color.b >= 0 && color.b <= 1 && color.a == 1);
            }
        }
    } catch (const ContentError& e) {
        FUZZ_CHECK(e.file() == "house_ads.json");
    }
    return 0;
}
