#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class Log;
class SettingsStore;
struct sqlite3;

// One score posted to a leaderboard.
struct ScoreRow {
    std::string leaderboard;
    std::string player;
    int64_t score = 0;
    int64_t postedAt = 0;  // local time in ticks (Clock)

    bool operator==(const ScoreRow&) const = default;
};

// The scores posted to a local leaderboard, kept in a table of their own, `leaderboard_scores`,
// in the settings store's file, through a connection of their own: a score that cannot be written
// never holds up, rolls back or damages a save of the settings. Everything is read when the table
// opens; each score is written as it is added.
//
// A write never waits: when another program holds the file or the disk is full, the scores stay
// pending and the next Add tries them again; the log says so once while the trouble lasts. Only
// the last attempt, at close, waits a little.
class ScoreTable {
public:
    static constexpr const char* kTable = "leaderboard_scores";

    // The table in the file of `store`. It lives in memory only when the store does (the store has
    // said why), and when the file holds something of the table's name that is not a table of
    // scores, or cannot be read: the log says so once, and that is left exactly as it is.
    static std::unique_ptr<ScoreTable> Open(const SettingsStore& store, Log& log);
    // A table with no file.
    static std::unique_ptr<ScoreTable> InMemory(Log& log);
    // Writes whatever is still pending.
    ~ScoreTable();
    ScoreTable(const ScoreTable&) = delete;
    ScoreTable& operator=(const ScoreTable&) = delete;

    // Every score, in the order posted.
    const std::vector<ScoreRow>& rows() const { return rows_; }
    // Adds a score unless its leaderboard and player have it already (the first posting keeps
    // its time) and writes it; false when it was there.
    bool Add(const ScoreRow& row);

    bool IsPersistent() const { return db_ != nullptr; }
    // Scores added but not written yet.
    size_t PendingCount() const { return pending_.size(); }

private:
    ScoreTable(Log& log, std::filesystem::path file);
    // "the table leaderboard_scores in FILE", for the log.
    std::string Where() const;
    bool Connect(std::string& problem);
    bool ReadRows(std::string& problem);
    // False when something of the table's name is there but is no table of scores.
    bool CheckShape(bool& exists, std::string& problem);
    bool WritePending();
    void Close();

    Log& log_;
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::vector<ScoreRow> rows_;
    std::vector<ScoreRow> pending_;
    // The trouble the last failed write reported, empty while writes succeed.
    std::string failing_;
};
