#include "engine/io/settings_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace {
// Long enough to ride out another process reading the file, short enough not to stall a frame
// for long when something holds it.
constexpr int kBusyTimeoutMs = 500;

constexpr const char* kUpsertSql =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM settings WHERE key = ?1";

constexpr int kReadWrite = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

const std::string kMemoryOnly = "settings are kept in memory for this session only";

std::string ErrorOf(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The first column of the first row of a query; nullopt when the query fails, "" with no row.
std::optional<std::string> QueryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return std::nullopt;
    std::optional<std::string> result;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        result = text ? reinterpret_cast<const char*>(text) : "";
    } else if (rc == SQLITE_DONE) {
        result = "";
    }
    sqlite3_finalize(stmt);
    return result;
}

std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (!text) return {};
    return {reinterpret_cast<const char*>(text),
            static_cast<size_t>(sqlite3_column_bytes(stmt, column))};
}

// "20261223-150405" for the local time the ticks stand for.
std::string Timestamp(int64_t ticks) {
    using namespace std::chrono;
    const int64_t seconds = std::max<int64_t>(ticks, 0) / kTicksPerSecond;
    constexpr int64_t kSecondsPerDay = 86400;
    const year_month_day date{sys_days{year{1} / January / 1} + days{seconds / kSecondsPerDay}};
    const int64_t secondOfDay = seconds % kSecondsPerDay;
    char text[48];
    std::snprintf(text, sizeof text, "%04d%02u%02u-%02d%02d%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                  static_cast<int>(secondOfDay % 60));
    return text;
}

// An empty file is an empty database to SQLite; anything else must start with its header.
bool HasSqliteHeader(const fs::path& file) {
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating NUL, 16 bytes
    char header[sizeof kMagic] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(header, sizeof header);
    return in.gcount() == 0 || std::equal(header, header + sizeof header, kMagic);
}

std::string ImmutableUri(const fs::path& file) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Renames the file (with its -wal and -shm companions, which belong to it) to a dated name that
// no earlier damaged file has taken. Returns the new name, or nullopt with `error` set.
std::optional<fs::path> MoveAside(const fs::path& file, const Clock& clock, std::string& error) {
    const std::string base = ".damaged-" + Timestamp(clock.NowTicks());
    const auto taken = [](const fs::path& target) {
        return fs::exists(target) || fs::exists(WithSuffix(target, "-wal")) ||
               fs::exists(WithSuffix(target, "-shm"));
    };
    fs::path target = WithSuffix(file, base);
    for (int n = 2; taken(target); ++n) target = WithSuffix(file, base + "-" + std::to_string(n));

    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* companion : {"-wal", "-shm"}) {
        if (fs::exists(WithSuffix(file, companion))) {
            fs::rename(WithSuffix(file, companion), WithSuffix(target, companion), ec);
        }
    }
    return target;
}
}  // namespace

SettingsStore::SettingsStore(Log& log, fs::path file) : log_(log), file_(std::move(file)) {}

std::unique_ptr<SettingsStore> SettingsStore::Open(const fs::path& folder, Log& log,
                                                   const Clock& clock) {
    std::unique_ptr<SettingsStore> store(new SettingsStore(log, folder / "settings.db"));
    const std::string where = store->file_.string();

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        log.Write("settings: cannot create the folder " + folder.string() + " (" + ec.message() +
                  "); " + kMemoryOnly);
        return store;
    }

    std::string reason;
    if (!store->LoadExisting(reason)) {
        // A file another program holds locked is not damaged; it is left alone.
        const bool busy = (sqlite3_errcode(store->db_) & 0xff) == SQLITE_BUSY;
        store->Close();
        store->values_.clear();
        if (busy || !fs::exists(store->file_)) {
            log.Write("settings: cannot open " + where + " (" + reason + "); " + kMemoryOnly);
            return store;
        }
        std::string moveError;
        const auto aside = MoveAside(store->file_, clock, moveError);
        if (!aside) {
            log.Write("settings: " + where + " is damaged (" + reason +
                      ") and cannot be moved aside (" + moveError + "); " + kMemoryOnly);
            return store;
        }
        log.Write("settings: " + where + " is damaged (" + reason + "); moved it to " +
                  aside->filename().string() + " and started with empty settings");
        if (!store->LoadExisting(reason)) {
            store->Close();
            log.Write("settings: cannot open " + where + " (" + reason + "); " + kMemoryOnly);
            return store;
        }
    }
    if (!store->PrepareForWriting(reason)) {
        store->Close();
        log.Write("settings: cannot write " + where + " (" + reason + "); " + kMemoryOnly);
    }
    return store;
}

SettingsStore::~SettingsStore() {
    if (!pending_.empty()) Save();
    Close();
}

bool SettingsStore::LoadExisting(std::string& reason) {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return Connect(file_.string(), kReadWrite, reason);
    if (!HasSqliteHeader(file_)) {
        reason = "not an SQLite database";
        return false;
    }
    // After a crash the latest writes are in the -wal file, which only a writing connection reads.
    const auto walSize = fs::file_size(WithSuffix(file_, "-wal"), ec);
    if (!ec && walSize > 0) return Connect(file_.string(), kReadWrite, reason) && ReadTable(reason);

    // Otherwise the file is read through a connection that can change neither it nor its
    // companions, so a damaged file is moved aside exactly as it was found.
    if (!Connect(ImmutableUri(file_), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, reason) ||
        !ReadTable(reason)) {
        return false;
    }
    Close();
    return Connect(file_.string(), kReadWrite, reason);
}

bool SettingsStore::Connect(const std::string& name, int flags, std::string& reason) {
    if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        reason = ErrorOf(db_);
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return true;
}

bool SettingsStore::ReadTable(std::string& reason) {
    const auto check = QueryText(db_, "PRAGMA quick_check");
    if (check != "ok") {
        reason = check ? "integrity check: " + *check : ErrorOf(db_);
        return false;
    }
    const auto kind = QueryText(db_, "SELECT type FROM sqlite_schema WHERE name = 'settings'");
    if (!kind) {
        reason = ErrorOf(db_);
        return false;
    }
    if (kind->empty()) return true;
    if (*kind != "table") {
        reason = "'settings' is a " + *kind + ", not a table";
        return false;
    }

    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &select, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(db_, kUpsertSql, -1, &upsert_, nullptr) != SQLITE_OK) {
        reason = "settings table: " + ErrorOf(db_);
        sqlite3_finalize(select);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const std::string_view key = ColumnText(select, 0);
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER:
                values_.emplace(key, sqlite3_column_int64(select, 1));
                break;
            case SQLITE_TEXT:
                values_.emplace(key, std::string(ColumnText(select, 1)));
                break;
            default:
                log_.Write("settings: key \"" + std::string(key) +
                           "\" holds neither an integer nor a text; ignored");
        }
    }
    if (rc != SQLITE_DONE) reason = "settings table: " + ErrorOf(db_);
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
}

bool SettingsStore::PrepareForWriting(std::string& reason) {
    const bool ok =
        sqlite3_db_readonly(db_, "main") == 0 &&
        // Setting up a new file needs no syncs: a crash then loses an empty store and nothing
        // else. Every write of the player's data that follows is fully synced.
        Exec(db_, "PRAGMA synchronous=OFF") && QueryText(db_, "PRAGMA journal_mode=WAL") &&
        Exec(db_, "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value)") &&
        Exec(db_, "PRAGMA synchronous=FULL") &&
        (upsert_ || sqlite3_prepare_v2(db_, kUpsertSql, -1, &upsert_, nullptr) == SQLITE_OK) &&
        sqlite3_prepare_v2(db_, kDeleteSql, -1, &delete_, nullptr) == SQLITE_OK;
    if (!ok) reason = sqlite3_db_readonly(db_, "main") == 1 ? "read-only" : ErrorOf(db_);
    return ok;
}

void SettingsStore::WaitForDisk(bool wait) {
    if (db_ != nullptr) Exec(db_, wait ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
}

void SettingsStore::KeepJournalOnClose() {
    if (db_ != nullptr) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

void SettingsStore::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_close_v2(db_);
    upsert_ = delete_ = nullptr;
    db_ = nullptr;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int64_t* value = std::get_if<int64_t>(&it->second);
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(*value);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    const std::string* value =
        it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Set(key, int64_t{value});
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void SettingsStore::Set(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(key, std::move(value));
    }
    if (!pending_.contains(key)) pending_.emplace(key);
}

void SettingsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    if (!pending_.contains(key)) pending_.emplace(key);
}

bool SettingsStore::Save() {
    if (!db_) {
        if (!reportedMemoryOnly_) {
            log_.Write("settings: nothing is written to disk; " + kMemoryOnly);
            reportedMemoryOnly_ = true;
        }
        return false;
    }
    if (pending_.empty()) return true;
    if (!CommitPending()) return false;
    pending_.clear();
    return true;
}

bool SettingsStore::CommitPending() {
    std::string reason;
    bool ok = Exec(db_, "BEGIN IMMEDIATE");
    for (auto key = pending_.begin(); ok && key != pending_.end(); ++key) {
        const auto value = values_.find(*key);
        sqlite3_stmt* stmt = value == values_.end() ? delete_ : upsert_;
        sqlite3_bind_text(stmt, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        if (value != values_.end()) {
            if (const auto* text = std::get_if<std::string>(&value->second)) {
                sqlite3_bind_text(stmt, 2, text->data(), static_cast<int>(text->size()),
                                  SQLITE_STATIC);
            } else {
                sqlite3_bind_int64(stmt, 2, std::get<int64_t>(value->second));
            }
        }
        ok = sqlite3_step(stmt) == SQLITE_DONE;
        if (!ok) reason = ErrorOf(db_);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (ok) {
        ok = Exec(db_, "COMMIT");
        if (!ok) reason = ErrorOf(db_);
    } else if (reason.empty()) {
        reason = ErrorOf(db_);
    }
    if (!ok) {
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        log_.Write("settings: could not save " + std::to_string(pending_.size()) +
                   " change(s) to " + file_.string() + " (" + reason +
                   "); they are kept and saved again next time");
    }
    return ok;
}

std::vector<std::pair<std::string, SettingsStore::Value>> SettingsStore::Entries() const {
    return {values_.begin(), values_.end()};
}
