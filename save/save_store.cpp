#include "save/save_store.h"

#include <charconv>
#include <string>
#include <type_traits>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/digest.h"
#include "engine/io/settings_store.h"
#include "save/md5_sum.h"

namespace {
constexpr std::string_view kRecordKey = "odvuzhy";
constexpr std::string_view kDigestKey = "Data_Hash";
constexpr std::string_view kRecordBackupKey = "odvuzhy.damaged";
constexpr std::string_view kDigestBackupKey = "Data_Hash.damaged";

// A stored record may hold any numbers; arithmetic on them wraps instead of overflowing.
template <class T>
T WrappingAdd(T a, T b) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) + static_cast<U>(b));
}

std::string Digest(std::string_view json, int32_t bestScore) {
    std::string input;
    input.reserve(json.size() + 11);
    input += json;
    char digits[12];
    input.append(digits, std::to_chars(digits, digits + sizeof digits, bestScore).ptr);
    return Md5Sum(input);
}

// The best score from its second copy: numBlockInDayCount - todayDate, in 64 bits, then the low
// 32 bits of that.
void RepairBestScore(DataSaveModule& record) {
    const uint64_t difference =
        static_cast<uint64_t>(record.numBlockInDayCount) - static_cast<uint64_t>(record.todayDate);
    record.bestScore = static_cast<int32_t>(static_cast<uint32_t>(difference));
}
}  // namespace

SaveStore::SaveStore(SettingsStore& settings, Log& log, const Clock& clock)
    : settings_(settings), log_(log), clock_(clock) {}

void SaveStore::SaveData(DataSaveModule& record) {
    record.todayDate = clock_.NowTicks();
    record.numBlockInDayCount = WrappingAdd(record.todayDate, int64_t{record.bestScore});
    const std::string json = record.ToJson();
    settings_.SetString(kDigestKey, Digest(json, record.bestScore));
    settings_.SetString(kRecordKey, Base64Encode(json));
    settings_.Save();
}

DataSaveModule SaveStore::NewRecord() {
    DataSaveModule record;
    record.date = clock_.NowTicks();
    SaveData(record);
    return record;
}

DataSaveModule SaveStore::Load(int pieceCount) {
    const std::string stored = settings_.GetString(kRecordKey);
    if (stored.empty()) return NewRecord();

    DataSaveModule record;
    bool plain = false;
    if (auto read = ReadRecord(stored, pieceCount)) {
        record = std::move(*read);
        plain = true;
    } else if (auto regular = LoadRegular(stored, pieceCount)) {
        record = std::move(*regular);
    } else {
        log_.Write(" tao moi data");
        KeepUnreadable(stored);
        record = NewRecord();
    }

    record.openGameCount = WrappingAdd(record.openGameCount, int32_t{1});
    if (record.date == 0) {
        record.date = clock_.NowTicks();
        SaveData(record);
    } else if (plain && !DigestMatches(stored, record)) {
        log_.Write("Phat hien nghi van hack");
        RepairBestScore(record);
        SaveData(record);
    }
    return record;
}

std::optional<DataSaveModule> SaveStore::LoadRegular(std::string_view stored, int pieceCount) {
    const auto json = Base64Decode(stored);
    if (!json) return std::nullopt;
    auto record = ReadRecord(*json, pieceCount);
    if (!record) return std::nullopt;
    if (!DigestMatches(*json, *record)) {
        log_.Write(" Phat hien nghi van hack");
        RepairBestScore(*record);
        SaveData(*record);
    }
    SaveData(*record);
    return record;
}

// A record that parses keeps everything but a damaged game in progress, which a restore could not
// use; this runs before any digest check so every save of the load stores the repaired game.
std::optional<DataSaveModule> SaveStore::ReadRecord(std::string_view json, int pieceCount) {
    auto record = DataSaveModule::FromJson(json);
    if (record) {
        if (const auto damage = record->GameDamage(pieceCount)) {
            log_.Write("saved game in progress is damaged (" + *damage +
                       "); starting a fresh game");
            record->ResetGame();
        }
    }
    return record;
}

bool SaveStore::DigestMatches(std::string_view json, const DataSaveModule& record) const {
    return settings_.GetString(kDigestKey) == Digest(json, record.bestScore);
}

// The new record about to be saved would overwrite the only copy of the player's record.
void SaveStore::KeepUnreadable(std::string_view stored) {
    settings_.SetString(kRecordBackupKey, stored);
    if (settings_.HasKey(kDigestKey)) {
        settings_.SetString(kDigestBackupKey, settings_.GetString(kDigestKey));
    } else {
        settings_.DeleteKey(kDigestBackupKey);
    }
    log_.Write("the unreadable saved game is kept under \"" + std::string(kRecordBackupKey) +
               "\" (and its digest under \"" + std::string(kDigestBackupKey) + "\")");
}
