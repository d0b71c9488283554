// The cost of saving the record after a move, against the cost of the bare SQLite commit it rides
// on. The two disk benchmarks report wall time: their cost is waiting for the disk, not CPU.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/digest.h"
#include "engine/io/settings_store.h"
#include "save/md5_sum.h"
#include "save/save_store.h"
#include "tests/save/sample_record.h"
#include "tests/support/temp_dir.h"

namespace {

// A fresh folder under the system's temporary folder, removed with its files afterwards.
// What one save writes: the digest and the encoded record.
struct StoredForm {
    std::string digest;
    std::string text;
};

StoredForm StoredFormOf(const DataSaveModule& record) {
    const std::string json = record.ToJson();
    return {Md5Sum(json + std::to_string(record.bestScore)), Base64Encode(json)};
}

void BM_SaveData(benchmark::State& state) {
    TempDir folder;
    Log log;
    log.SetEcho(false);
    const SystemClock clock;
    auto settings = SettingsStore::Open(folder.path(), log, clock);
    SaveStore store(*settings, log, clock);
    DataSaveModule record = MidGameRecord();
    for (auto _ : state) store.SaveData(record);
    if (!log.Lines().empty()) state.SkipWithError(log.Lines().front().c_str());
}
BENCHMARK(BM_SaveData)->UseRealTime();

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void BindAndStep(sqlite3_stmt* upsert, const char* key, const std::string& value) {
    sqlite3_bind_text(upsert, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    sqlite3_step(upsert);
    sqlite3_reset(upsert);
}

// The floor for a save: both keys of an already serialised record written in one transaction, with
// the same journal and sync settings as the settings store. Every save stamps a new time, and
// SQLite skips writing a row whose bytes did not change, so the loop alternates two records a tick
// apart.
void BM_BareSqliteUpsert(benchmark::State& state) {
    TempDir folder;
    DataSaveModule record = MidGameRecord();
    const StoredForm first = StoredFormOf(record);
    ++record.todayDate;
    ++record.numBlockInDayCount;
    const StoredForm second = StoredFormOf(record);

    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    const bool ready = sqlite3_open((folder.path() / "bare.db").c_str(), &db) == SQLITE_OK &&
                       Exec(db, "PRAGMA journal_mode=WAL") && Exec(db, "PRAGMA synchronous=FULL") &&
                       Exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY, value)") &&
                       sqlite3_prepare_v2(db,
                                          "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                          -1, &upsert, nullptr) == SQLITE_OK;
    if (!ready) state.SkipWithError(sqlite3_errmsg(db));
    bool useFirst = true;
    for (auto _ : state) {
        if (!ready) break;
        const StoredForm& form = useFirst ? first : second;
        useFirst = !useFirst;
        Exec(db, "BEGIN IMMEDIATE");
        BindAndStep(upsert, "Data_Hash", form.digest);
        BindAndStep(upsert, "odvuzhy", form.text);
        Exec(db, "COMMIT");
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteUpsert)->UseRealTime();

void BM_RecordCpuWork(benchmark::State& state) {
    const DataSaveModule record = MidGameRecord();
    for (auto _ : state) {
        const std::string json = record.ToJson();
        benchmark::DoNotOptimize(Md5Sum(json + std::to_string(record.bestScore)));
        benchmark::DoNotOptimize(Base64Encode(json));
    }
}
BENCHMARK(BM_RecordCpuWork)->MeasureProcessCPUTime();
}  // namespace
