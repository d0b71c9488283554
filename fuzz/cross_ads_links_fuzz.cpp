// The cross-promotion links: every link the reader accepts is a web address the platform opens.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "boot/cross_ads_links.h"
#include "engine/io/content_error.h"
#include "engine/io/platform.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const CrossAdsLinks links = ParseCrossAdsLinks(text, "cross_promo.txt");
        // Pointers let one loop check the strings inside `links` without copying them.
        for (const std::string* link : {&links.CrossAdsQuarrio, &links.CrossAdsPopsy,
                                        &links.CrossAdsQuadrel, &links.CrossAdsMindleworks}) {
            FUZZ_CHECK(Platform::IsWebAddress(*link));
            // Checked apart from the address test, so a stray space or a carriage return left from
            // a line ending fails here by itself.
            FUZZ_CHECK(link->find_first_of(" \t\r\n") == std::string::npos);
        }
    } catch (const ContentError& e) {
        // Refused input is a normal outcome as long as the message opens with the file's name.
        FUZZ_CHECK(std::string_view(e.what()).starts_with("cross_promo.txt"));
    }
    return 0;
}
