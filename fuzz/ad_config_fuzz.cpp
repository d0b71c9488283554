// The advertising configuration reader: what it accepts is a configuration the hub can start the
// ads with on every platform.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/io/content_error.h"
#include "fuzz/fuzz_check.h"
#include "services/api_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const ApiData config = ParseApiData(text, "ads.json");
        for (RunningPlatform p :
             {RunningPlatform::Android, RunningPlatform::IPhonePlayer, RunningPlatform::Other}) {
            const AdmobInfor& infor = config.For(p).Admob;
            FUZZ_CHECK(infor.BannerPosition == AdSdk::AdPosition::Top ||
                       infor.BannerPosition == AdSdk::AdPosition::Bottom);
            FUZZ_CHECK(!config.IsModeTest || &config.For(p) == &config.AdmobTestInfor);
        }
    } catch (const ContentError& e) {
        FUZZ_CHECK(e.file() == "ads.json");
    }
    return 0;
}
