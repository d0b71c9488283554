#include "save/save_store.h"

#include <algorithm>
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

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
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
    const auto value = settings_.GetValue(kRecordKey);
    // A value of another kind (a number, NULL) holds no record but is not the player's to lose.
    const std::string* stored = value ? std::get_if<std::string>(&*value) : nullptr;
    if (!value || (stored && stored->empty())) return NewRecord();

    DataSaveModule record;
    std::optional<Read> plain;
    if (stored && (plain = ReadRecord(*stored, pieceCount))) {
        record = plain->record;
    } else if (auto regular = stored ? LoadRegular(*stored, pieceCount) : std::nullopt) {
        record = std::move(*regular);
    } else {
        log_.Write(" tao moi data");
        KeepUnreadable();
        record = NewRecord();
    }

    // A best below 0 is no score anyone reached, even under a digest that matches it.
    if (record.bestScore < 0) {
        log_.Write("saved record: the best score " + std::to_string(record.bestScore) +
                   " is below 0; it is taken as 0");
        record.bestScore = 0;
        SaveData(record);
    }
    record.openGameCount = WrappingAdd(record.openGameCount, int32_t{1});
    if (record.date == 0) {
        record.date = clock_.NowTicks();
        SaveData(record);
    } else if (plain && !DigestMatches(*stored, record)) {
        log_.Write("Phat hien nghi van hack");
        RepairBestScore(record, plain->problems);
        SaveData(record);
    }
    return record;
}

std::optional<DataSaveModule> SaveStore::LoadRegular(std::string_view stored, int pieceCount) {
    const auto json = Base64Decode(stored);
    if (!json) return std::nullopt;
    auto read = ReadRecord(*json, pieceCount);
    if (!read) return std::nullopt;
    DataSaveModule& record = read->record;
    if (!DigestMatches(*json, record)) {
        log_.Write(" Phat hien nghi van hack");
        RepairBestScore(record, read->problems);
        SaveData(record);
    }
    SaveData(record);
    return record;
}

// A record that parses keeps everything but a damaged game in progress, which a restore could not
// use; this runs before any digest check so every save of the load stores the repaired game.
std::optional<SaveStore::Read> SaveStore::ReadRecord(std::string_view json, int pieceCount) {
    Read read;
    auto record = DataSaveModule::FromJson(json, &read.problems);
    if (!record) return std::nullopt;
    read.record = std::move(*record);
    if (!read.problems.unreadable.empty()) {
        log_.Write("saved record: " + Joined(read.problems.unreadable) +
                   " cannot be read; a new record's value is taken instead");
    }
    if (const auto damage = read.record.GameDamage(pieceCount)) {
        log_.Write("saved game in progress is damaged (" + *damage + "); starting a fresh game");
        read.record.ResetGame();
    }
    return read;
}

// The best score from its second copy: numBlockInDayCount - todayDate, in 64 bits, then the low
// 32 bits of that. The copy only ever takes a raised best back down: a copy whose own fields were
// damaged can give any number, and one above the best as read is no repair but a new fault. A copy
// with a part missing or unreadable, or one that gives a negative score, tells nothing; the best
// score then stays as read (a negative one becomes 0).
void SaveStore::RepairBestScore(DataSaveModule& record,
                                const DataSaveModule::ReadProblems& problems) {
    std::string unusable;
    if (problems.Lacks("numBlockInDayCount") || problems.Lacks("todayDate")) {
        unusable = "numBlockInDayCount or todayDate is missing or unreadable";
    } else {
        const uint64_t difference = static_cast<uint64_t>(record.numBlockInDayCount) -
                                    static_cast<uint64_t>(record.todayDate);
        const auto copy = static_cast<int32_t>(static_cast<uint32_t>(difference));
        if (copy >= 0 && copy <= record.bestScore) {
            record.bestScore = copy;
            return;
        }
        unusable =
            "it gives " + std::to_string(copy) + (copy >= 0 ? ", above the best score read" : "");
    }
    record.bestScore = std::max(record.bestScore, 0);
    log_.Write("the second copy of the best score cannot be used (" + unusable +
               "); the best score stays " + std::to_string(record.bestScore));
}

bool SaveStore::DigestMatches(std::string_view json, const DataSaveModule& record) const {
    return settings_.GetString(kDigestKey) == Digest(json, record.bestScore);
}

// The new record about to be saved would overwrite the only copy of the player's record.
void SaveStore::KeepUnreadable() {
    settings_.SetValue(kRecordBackupKey, *settings_.GetValue(kRecordKey));
    if (const auto digest = settings_.GetValue(kDigestKey)) {
        settings_.SetValue(kDigestBackupKey, *digest);
    } else {
        settings_.DeleteKey(kDigestBackupKey);
    }
    log_.Write("the unreadable saved game is kept under \"" + std::string(kRecordBackupKey) +
               "\" (and its digest under \"" + std::string(kDigestBackupKey) + "\")");
}
