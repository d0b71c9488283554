// The stored record's readers: JSON into the record, Base64, and the digest over any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/io/digest.h"
#include "fuzz/fuzz_check.h"
#include "save/data_save_module.h"
#include "save/md5_sum.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto record = DataSaveModule::FromJson(text)) {
        // What was read writes back to a record that reads the same.
        const auto again = DataSaveModule::FromJson(record->ToJson());
        FUZZ_CHECK(again && *again == *record);
        (void)record->GameDamage(11);
    }
    // The decoder is strict, so what it accepts is exactly what the encoder makes of the result.
    if (const auto bytes = Base64Decode(text)) FUZZ_CHECK(Base64Encode(*bytes) == text);
    FUZZ_CHECK(Base64Decode(Base64Encode(text)) == std::string(text));
    FUZZ_CHECK(Md5Sum(text).size() == 32);
    return 0;
}
