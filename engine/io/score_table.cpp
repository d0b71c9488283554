/*
 * Keeps leaderboard scores in memory and copies them to a table in the settings store's SQLite
 * file. Open connects, checks the table's shape and loads its rows; if a step fails it closes the
 * connection, and a null db_ then means memory only. Add puts a new score in rows_ and, when
 * connected, in pending_, and at once tries to write all that is pending in one transaction. A
 * failed write leaves pending_ whole for the next Add or the destructor to try again.
 */
#include "engine/io/score_table.h"

#include <sqlite3.h>

#include <algorithm>
#include <string_view>

#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "engine/io/sqlite_calls.h"

using namespace sqlite_calls;

namespace {
// As the settings store: opening may wait a little for another program, a write during play
// never waits, and the last one, at close, waits a little again.
constexpr int kOpenBusyTimeoutMs = 500;
constexpr int kCloseBusyTimeoutMs = 2000;

// CheckShape compares this with the table's column names joined by ", ", so names, order and
// spacing must match kCreateSql.
constexpr std::string_view kColumns = "leaderboard, player, score, postedAt";
constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS leaderboard_scores(leaderboard TEXT NOT NULL, "
    "player TEXT NOT NULL, score INTEGER NOT NULL, postedAt INTEGER NOT NULL, "
    "PRIMARY KEY(leaderboard, player, score))";
// A score already in the table under the same key is skipped without an error, so it cannot hold
// up the others in the transaction.
constexpr const char* kInsertSql =
    "INSERT OR IGNORE INTO leaderboard_scores(leaderboard, player, score, postedAt) "
    "VALUES(?1, ?2, ?3, ?4)";
constexpr const char* kSelectSql =
    "SELECT leaderboard, player, score, postedAt FROM leaderboard_scores ORDER BY rowid";

// The same three columns as the table's primary key. The time is left out: 500 points posted again
// later by the same player on the same leaderboard is the same score.
bool SameScore(const ScoreRow& a, const ScoreRow& b) {
    return a.score == b.score && a.player == b.player && a.leaderboard == b.leaderboard;
}

// SQLITE_STATIC makes no copy, so the text must stay unchanged while it is bound. WritePending
// clears pending_ only after finalizing the statement.
void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}
}  // namespace

ScoreTable::ScoreTable(Log& log, std::filesystem::path file) : log_(log), file_(std::move(file)) {}

std::unique_ptr<ScoreTable> ScoreTable::InMemory(Log& log) {
    return std::unique_ptr<ScoreTable>(new ScoreTable(log, {}));
}

std::unique_ptr<ScoreTable> ScoreTable::Open(const SettingsStore& store, Log& log) {
    std::unique_ptr<ScoreTable> table(new ScoreTable(log, store.file()));
    if (!store.IsPersistent()) return table;
    std::string problem;
    bool exists = false;
    // Each step relies on the one before. A table that does not exist yet is no failure, but there
    // is nothing to select from, so reading is skipped.
    if (!table->Connect(problem) || !table->CheckShape(exists, problem) ||
        (exists && !table->ReadRows(problem))) {
        table->Close();
        // ReadRows may have added some rows before it failed; a partly loaded table is not kept.
        table->rows_.clear();
        log.Write("leaderboard: " + problem + "; this session's scores are kept in memory only");
    } else {
        // From here on a locked file fails a write at once, and the score waits in pending_
        // instead of holding up the game.
        sqlite3_busy_timeout(table->db_, 0);
    }
    return table;
}

ScoreTable::~ScoreTable() {
    // Only unwritten scores are worth the longer wait; with none the connection just closes.
    if (db_ && !pending_.empty()) {
        sqlite3_busy_timeout(db_, kCloseBusyTimeoutMs);
        if (!WritePending()) {
            log_.Write("leaderboard: at exit " + std::to_string(pending_.size()) +
                       " score(s) could not be written to " + file_.string() + " (" + failing_ +
                       ")");
        }
    }
    Close();
}

std::string ScoreTable::Where() const {
    return "the table " + std::string(kTable) + " in " + file_.string();
}

bool ScoreTable::Connect(std::string& problem) {
    // The store has made the file; this connection never makes one of its own.
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the error text; Open releases
        // it through Close.
        problem = "cannot open " + file_.string() + " (" + ErrorOf(db_) + ")";
        return false;
    }
    sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
    // The file keeps the store's write-ahead journal. A score's commit need not wait for the disk:
    // a power cut may take back the latest, which the next game-over posts again, and the store's
    // next synced save makes it durable along with everything before it.
    Exec(db_, "PRAGMA synchronous=NORMAL");
    // Folding the journal into the file at exit is the store's affair (KeepJournalOnClose).
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return true;
}

bool ScoreTable::CheckShape(bool& exists, std::string& problem) {
    const std::string where = Where();
    const auto kind = QueryText(db_,
                                "SELECT type FROM sqlite_schema WHERE name = "
                                "'leaderboard_scores'");
    // No value means the query failed; an empty one means nothing in the file has this name.
    if (!kind) {
        problem = where + " cannot be read (" + ErrorOf(db_) + "); it is left as it is";
        return false;
    }
    exists = !kind->empty();
    if (!exists) return true;  // made with the first score
    if (*kind != "table") {
        problem = where + (*kind == "index" ? " is an " : " is a ") + *kind +
                  ", not a table of scores; it is left as it is";
        return false;
    }
    sqlite3_stmt* info = nullptr;
    std::string columns;
    // Column 1 of table_info is the name. If the statement cannot be prepared, `columns` stays
    // empty and the comparison below refuses the table.
    if (sqlite3_prepare_v2(db_, "PRAGMA table_info(leaderboard_scores)", -1, &info, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(info) == SQLITE_ROW) {
            columns += (columns.empty() ? "" : ", ") + std::string(ColumnText(info, 1));
        }
    }
    sqlite3_finalize(info);
    if (columns != kColumns) {
        problem = where + " has the columns (" + columns + "), not (" + std::string(kColumns) +
                  "); it is left as it is";
        return false;
    }
    return true;
}

bool ScoreTable::ReadRows(std::string& problem) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, kSelectSql, -1, &select, nullptr);
    size_t unreadable = 0;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            // SQLite lets a column hold other types than it declares: "abc" in an INTEGER column
            // stays text. Reading it as an integer would quietly give 0, so the types are checked
            // first.
            const bool readable = sqlite3_column_type(select, 0) == SQLITE_TEXT &&
                                  sqlite3_column_type(select, 1) == SQLITE_TEXT &&
                                  sqlite3_column_type(select, 2) == SQLITE_INTEGER &&
                                  sqlite3_column_type(select, 3) == SQLITE_INTEGER;
            if (!readable) {
                ++unreadable;
                continue;
            }
            rows_.push_back({std::string(ColumnText(select, 0)), std::string(ColumnText(select, 1)),
                             sqlite3_column_int64(select, 2), sqlite3_column_int64(select, 3)});
        }
    }
    sqlite3_finalize(select);
    // `rc` holds either the prepare's failure or the last step's result, so only a select that ran
    // to its end passes.
    if (rc != SQLITE_DONE) {
        problem = Where() + " cannot be read (" + ErrorOf(db_) + "); it is left as it is";
        return false;
    }
    if (unreadable > 0) {
        log_.Write("leaderboard: " + std::to_string(unreadable) + " row(s) of " + Where() +
                   " hold no score (a text and an integer each are wanted); they are left as "
                   "they are");
    }
    return true;
}

// The result tells whether the score is new, not whether it reached the file: true comes back even
// when the write has failed.
bool ScoreTable::Add(const ScoreRow& row) {
    const auto same = [&row](const ScoreRow& r) { return SameScore(r, row); };
    if (std::any_of(rows_.begin(), rows_.end(), same)) return false;
    rows_.push_back(row);
    if (db_ != nullptr) {
        pending_.push_back(row);
        WritePending();
    }
    return true;
}

bool ScoreTable::WritePending() {
    sqlite3_stmt* insert = nullptr;
    // IMMEDIATE takes the write lock at the start, so a busy file shows before any row is
    // inserted. The table is created in the same transaction, so a rollback undoes that too. If a
    // step fails, `insert` stays null, which finalize accepts.
    bool ok = Exec(db_, "BEGIN IMMEDIATE") && Exec(db_, kCreateSql) &&
              sqlite3_prepare_v2(db_, kInsertSql, -1, &insert, nullptr) == SQLITE_OK;
    for (auto row = pending_.begin(); ok && row != pending_.end(); ++row) {
        BindText(insert, 1, row->leaderboard);
        BindText(insert, 2, row->player);
        sqlite3_bind_int64(insert, 3, row->score);
        sqlite3_bind_int64(insert, 4, row->postedAt);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        // A statement must be reset before new values can be bound for the next row.
        if (ok) sqlite3_reset(insert);
    }
    if (ok) ok = Exec(db_, "COMMIT");
    // Read before the statement's finalize or a rollback can replace it.
    const std::string reason = ok ? std::string() : ErrorOf(db_);
    sqlite3_finalize(insert);
    if (ok) {
        if (!failing_.empty()) {
            log_.Write("leaderboard: " + file_.string() +
                       " can be written again; the waiting scores are written");
            failing_.clear();
        }
        pending_.clear();
        return true;
    }
    // Never left holding the file: the settings' saves must find it free.
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    // `failing_` holds the reason last logged: the same one again stays silent, a different one is
    // logged, and a successful write clears it.
    if (reason != failing_) {
        failing_ = reason;
        log_.Write("leaderboard: could not write " + std::to_string(pending_.size()) +
                   " score(s) to " + file_.string() + " (" + reason +
                   "); they are kept and written with a later one (logged once while this lasts)");
    }
    return false;
}

void ScoreTable::Close() {
    // Closing a null handle does nothing, so this may run again after Open has already closed the
    // connection.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}
