#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class Clock;
class Log;
struct sqlite3;
struct sqlite3_stmt;

// The player's persistent key-value settings: integers and texts in one SQLite file,
// `settings.db`, in the folder given to Open. Everything is read into memory when the store opens,
// so reads never touch the disk; writes wait in memory until Save, which commits them all at once.
//
// A file whose settings are damaged is moved aside (kept under a dated name) and the game starts
// with empty settings; a file whose settings read whole but whose key index, or anything else in
// it (another table kept in the same file), is damaged is moved aside too, and what the settings
// table holds is written to a new one. When no file can be written at all the store still works,
// in memory only.
//
// A save never waits on the disk: when another program holds the file or the disk is full, the
// writes stay pending and the next Save tries again; only the last attempt, at close, waits a
// little.
class SettingsStore {
public:
    // What a key can hold. Setters write only integers and texts; a real number or a NULL put in
    // the file by something else is kept as it is, so that it can be moved aside intact.
    using Value = std::variant<int64_t, std::string, double, std::nullptr_t>;

    // The file's name in the data folder; a damaged one is moved aside under this name followed
    // by kDamagedSuffix and the time.
    static constexpr const char* kFileName = "settings.db";
    static constexpr const char* kDamagedSuffix = ".damaged-";

    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& folder, Log& log,
                                               const Clock& clock);
    // A store with no file, for a session that has nowhere to keep one. Whoever chose it has told
    // the player, so it says nothing of its own.
    static std::unique_ptr<SettingsStore> InMemory(Log& log);
    // Commits whatever is still pending.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A key that is missing, holds the other kind, or holds an integer outside int's range reads as
    // the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    // The value exactly as held, of whatever kind; nullopt for a missing key.
    std::optional<Value> GetValue(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void SetValue(std::string_view key, Value value);
    void DeleteKey(std::string_view key);

    // Commits every pending write in one transaction, without waiting for a file another program
    // holds. On failure nothing is committed, the writes stay pending for the next Save, and the
    // result is false; the log says so once while the same trouble lasts. A memory-only store
    // always fails.
    bool Save();
    // Keys written since the last successful Save.
    size_t PendingCount() const { return pending_.size(); }

    // Every key with its value, sorted by key, pending writes included.
    std::vector<std::pair<std::string, Value>> Entries() const;

    // While false, a commit does not wait for the disk: for writes that only restate or derive
    // from what is already safely stored, which a power cut may undo but never damage (the journal
    // keeps every commit whole or drops it). The next commit that waits makes them durable too.
    // True when the store opens.
    void WaitForDisk(bool wait);

    // Leaves the write-ahead journal in place when the store closes instead of folding it into the
    // main file first. Every commit is already synced to the journal, so nothing saved depends on
    // that fold; skipping it spares the exit two syncs, and the next start one more that recreating
    // the journal would cost. The journal is folded in as it grows and by the next writer.
    void KeepJournalOnClose();

    // False for a store that lives in memory only.
    bool IsPersistent() const { return db_ != nullptr; }
    // The file the store keeps, for what else is kept in it; empty for a store made in memory.
    const std::filesystem::path& file() const { return file_; }

private:
    SettingsStore(Log& log, std::filesystem::path file);
    // Says why the store keeps to memory, once: no later save repeats it.
    void KeepInMemory(const std::string& why);

    // Reads the file, if there is one, into memory and connects to it for writing; false (with
    // `reason`) when it cannot be opened or is damaged.
    bool LoadExisting(std::string& reason);
    bool Connect(const std::string& name, int flags, std::string& reason);
    bool ReadTable(std::string& reason);
    // After a failed full check of the file: false (with `reason`) when the settings themselves
    // are damaged, true with `damage_` set when they read whole.
    bool SortDamage(const std::optional<std::string>& full, bool hasTable, std::string& reason);
    // The tables other than the settings that fail their check, by name.
    std::string DamagedTables();
    void ReadRow(sqlite3_stmt* select);
    bool PrepareForWriting(std::string& reason);
    // Moves a file whose settings read whole but which is damaged elsewhere aside, and writes what
    // was read from it to a new file.
    void RebuildFile(const Clock& clock);
    bool CommitPending();
    void ReportFailure(const std::string& condition, const std::string& reason);
    void Close();

    Log& log_;
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    // Keys written since the last successful Save; a key missing from values_ is a delete.
    std::set<std::string, std::less<>> pending_;
    // Set by ReadTable when the settings read whole from a damaged file: what is damaged, as
    // "has a damaged key index (…)" or "is damaged outside its settings (…)".
    std::string damage_;
    // The trouble the last failed Save reported ("locked", "disk full" or the error), empty
    // while saves succeed; the log hears of it once.
    std::string failing_;
    bool reportedMemoryOnly_ = false;
};
