// The record load from whatever a store may hold: each key the save uses given a text, an
// integer or nothing, in a store that lives in memory.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/digest.h"
#include "engine/io/settings_store.h"
#include "fuzz/fuzz_check.h"
#include "save/md5_sum.h"
#include "save/save_store.h"

namespace {
constexpr int kPieceCount = 11;
const char* const kKeys[] = {"odvuzhy", "Data_Hash", "odvuzhy.damaged", "Data_Hash.damaged"};

// A value as a damaged or edited store could hold it; text is often Base64 of the rest, so the
// fuzzer reaches the record's JSON through the regular encoding.
void Put(FuzzedDataProvider& in, SettingsStore& store, const char* key) {
    switch (in.ConsumeIntegralInRange<int>(0, 4)) {
        case 0:
            break;
        case 1:
            store.SetInt(key, in.ConsumeIntegral<int>());
            break;
        case 2:
            store.SetString(key, in.ConsumeRandomLengthString(4096));
            break;
        case 3:
            store.SetString(key, Base64Encode(in.ConsumeRandomLengthString(4096)));
            break;
        case 4: {
            // A record with its digest, as a save writes it, so the load gets past the check.
            const std::string json = in.ConsumeRandomLengthString(4096);
            store.SetString("odvuzhy", Base64Encode(json));
            store.SetString("Data_Hash",
                            Md5Sum(json + std::to_string(in.ConsumeIntegral<int32_t>())));
            break;
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    Log log;
    log.SetEcho(false);
    ManualClock clock(638000000000000000, 1);
    // A folder that cannot exist gives the store the game falls back to: memory only.
    auto settings = SettingsStore::Open("/dev/null/fuzz", log, clock);
    for (const char* key : kKeys) Put(in, *settings, key);

    SaveStore saves(*settings, log, clock);
    DataSaveModule first = saves.Load(kPieceCount);
    // Whatever was stored, the game gets a record it can restore...
    FUZZ_CHECK(!first.GameDamage(kPieceCount));
    // ...and the next launch resumes exactly that record. Only the launch count may differ (a load
    // counts itself, and stores the count only when it has something else to save) and the save
    // stamps.
    DataSaveModule second = saves.Load(kPieceCount);
    second.openGameCount = first.openGameCount;
    second.todayDate = first.todayDate;
    second.numBlockInDayCount = first.numBlockInDayCount;
    if (second != first) {
        std::fprintf(stderr, "first load:  %s\nsecond load: %s\n", first.ToJson().c_str(),
                     second.ToJson().c_str());
    }
    FUZZ_CHECK(second == first);
    return 0;
}
