#pragma once

#include <optional>
#include <string_view>

#include "save/data_save_module.h"

class Clock;
class Log;
class SettingsStore;

// Keeps the saved-game record in the settings store: the JSON text in Base64 under "odvuzhy" and
// its digest under "Data_Hash". A record changed outside the game gets its best score back from
// the copy hidden in it; one that cannot be read at all (or is no text) is kept aside and replaced.
class SaveStore {
public:
    SaveStore(SettingsStore& settings, Log& log, const Clock& clock);

    // Stamps the record with the time and the second copy of its best score, writes both keys and
    // flushes the store.
    void SaveData(DataSaveModule& record);
    // A record for a first launch, already saved.
    DataSaveModule NewRecord();
    // Reads, checks and repairs the stored record; makes a new one when there is none or it cannot
    // be read. Ids of waiting pieces must be below pieceCount.
    DataSaveModule Load(int pieceCount);

private:
    struct Read {
        DataSaveModule record;
        DataSaveModule::ReadProblems problems;
    };

    std::optional<DataSaveModule> LoadRegular(std::string_view stored, int pieceCount);
    std::optional<Read> ReadRecord(std::string_view json, int pieceCount);
    void RepairBestScore(DataSaveModule& record, const DataSaveModule::ReadProblems& problems);
    bool DigestMatches(std::string_view json, const DataSaveModule& record) const;
    void KeepUnreadable();

    SettingsStore& settings_;
    Log& log_;
    const Clock& clock_;
};
