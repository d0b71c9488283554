#include "engine/io/settings_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/browser_storage.h"
#include "engine/io/sqlite_calls.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {
using namespace sqlite_calls;

// Opening may wait a little for another program that holds the file. A save during play never
// waits: its writes stay pending for the next save. The last save, at close, waits a little again.
constexpr int kOpenBusyTimeoutMs = 500;
constexpr int kCloseBusyTimeoutMs = 2000;

constexpr const char* kUpsertSql =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM settings WHERE key = ?1";

constexpr int kReadWrite = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

const std::string kMemoryOnly = "settings are kept in memory for this session only";

// A real number that is exactly an int64: what an integer setting written by another tool may
// have become.
bool IsWholeInt64(double value) {
    return std::trunc(value) == value && value >= -0x1p63 && value < 0x1p63;
}

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// clang 14 does not deduce an aggregate's template arguments by itself.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

void Bind(sqlite3_stmt* stmt, int index, const SettingsStore::Value& value) {
    std::visit(Overloaded{
                   [&](int64_t number) { sqlite3_bind_int64(stmt, index, number); },
                   [&](const std::string& text) {
                       sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()),
                                         SQLITE_STATIC);
                   },
                   [&](double real) { sqlite3_bind_double(stmt, index, real); },
                   [&](std::nullptr_t) { sqlite3_bind_null(stmt, index); },
               },
               value);
}

// "20261223-150405" for the local time the ticks stand for.
std::string Timestamp(int64_t ticks) {
    const CivilTime t = ToCivilTime(ticks);
    char text[48];
    std::snprintf(text, sizeof text, "%04d%02u%02u-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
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
    const std::string base = SettingsStore::kDamagedSuffix + Timestamp(clock.NowTicks());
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

std::unique_ptr<SettingsStore> SettingsStore::InMemory(Log& log) {
    std::unique_ptr<SettingsStore> store(new SettingsStore(log, {}));
    store->reportedMemoryOnly_ = true;
    return store;
}

void SettingsStore::KeepInMemory(const std::string& why) {
    log_.Write(why + "; " + kMemoryOnly);
    reportedMemoryOnly_ = true;
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const fs::path& folder, Log& log,
                                                   const Clock& clock) {
    std::unique_ptr<SettingsStore> store(new SettingsStore(log, folder / kFileName));
    const std::string where = store->file_.string();

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        store->KeepInMemory("settings: cannot create the folder " + folder.string() + " (" +
                            ec.message() + ")");
        return store;
    }

    std::string reason;
    if (!store->LoadExisting(reason)) {
        // A file another program holds locked is not damaged; it is left alone.
        const bool busy = (sqlite3_errcode(store->db_) & 0xff) == SQLITE_BUSY;
        store->Close();
        store->values_.clear();
        if (busy || !fs::exists(store->file_)) {
            store->KeepInMemory("settings: cannot open " + where + " (" + reason + ")");
            return store;
        }
        std::string moveError;
        const auto aside = MoveAside(store->file_, clock, moveError);
        if (!aside) {
            store->KeepInMemory("settings: " + where + " is damaged (" + reason +
                                ") and cannot be moved aside (" + moveError + ")");
            return store;
        }
        log.Write("settings: " + where + " is damaged (" + reason + "); moved it to " +
                  aside->filename().string() + " and started with empty settings");
        if (!store->LoadExisting(reason)) {
            store->Close();
            store->KeepInMemory("settings: cannot open " + where + " (" + reason + ")");
            return store;
        }
    } else if (!store->damage_.empty()) {
        store->RebuildFile(clock);
        return store;
    }
    if (!store->PrepareForWriting(reason)) {
        store->Close();
        store->KeepInMemory("settings: cannot write " + where + " (" + reason + ")");
    }
    return store;
}

SettingsStore::~SettingsStore() {
    if (db_ && !pending_.empty()) {
        sqlite3_busy_timeout(db_, kCloseBusyTimeoutMs);
        if (!Save()) {
            std::string keys;
            for (const std::string& key : pending_) keys += (keys.empty() ? "" : ", ") + key;
            log_.Write("settings: at exit " + std::to_string(pending_.size()) +
                       " change(s) could not be written to " + file_.string() + " (" + failing_ +
                       "): " + keys);
        }
    } else if (!pending_.empty()) {
        Save();
    }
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
    sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
    return true;
}

bool SettingsStore::ReadTable(std::string& reason) {
    const auto kind = QueryText(db_, "SELECT type FROM sqlite_schema WHERE name = 'settings'");
    if (!kind) {
        reason = ErrorOf(db_);
        return false;
    }
    // The full check, because only it compares an index with its table: a key index that misses
    // a key lets every save add another row for it. On a file this small it costs about as much
    // as the quick check alone.
    const auto full = CheckResult(db_, "PRAGMA integrity_check");
    if (full != "ok" && !SortDamage(full, *kind == "table", reason)) return false;
    if (kind->empty()) return true;
    if (*kind != "table") {
        reason = "'settings' is a " + *kind + ", not a table";
        return false;
    }

    sqlite3_stmt* select = nullptr;
    // Read from the table itself, which an index that disagrees with it cannot hide rows of.
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings NOT INDEXED", -1, &select,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, kUpsertSql, -1, &upsert_, nullptr) != SQLITE_OK) {
        reason = "settings table: " + ErrorOf(db_);
        sqlite3_finalize(select);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) ReadRow(select);
    if (rc != SQLITE_DONE) reason = "settings table: " + ErrorOf(db_);
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
}

bool SettingsStore::SortDamage(const std::optional<std::string>& full, bool hasTable,
                               std::string& reason) {
    if (!full) {
        reason = ErrorOf(db_);
        return false;
    }
    // The settings are all the store reads: damage elsewhere in the file (another table kept
    // there, such as the leaderboard's) must not cost the player the saved game.
    const auto own =
        hasTable ? CheckResult(db_, "PRAGMA integrity_check(settings)") : std::optional{"ok"s};
    if (own == "ok") {
        const std::string tables = DamagedTables();
        damage_ = "is damaged outside its settings (" +
                  (tables.empty() ? *full : "in the table " + tables) + ")";
        return true;
    }
    // Settings whose pages and table pass the quick check are sound; only their index disagrees.
    const auto quick = own ? CheckResult(db_, "PRAGMA quick_check(settings)") : own;
    if (quick != "ok") {
        reason = quick ? "integrity check: " + *quick : ErrorOf(db_);
        return false;
    }
    damage_ = "has a damaged key index (" + *own + ")";
    return true;
}

std::string SettingsStore::DamagedTables() {
    sqlite3_stmt* tables = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "SELECT name FROM sqlite_schema WHERE type = 'table' AND name <> "
                           "'settings' ORDER BY name",
                           -1, &tables, nullptr) != SQLITE_OK) {
        return {};
    }
    std::vector<std::string> names;
    while (sqlite3_step(tables) == SQLITE_ROW) names.emplace_back(ColumnText(tables, 0));
    sqlite3_finalize(tables);
    std::string damaged;
    for (const std::string& name : names) {
        if (CheckResult(db_, ("PRAGMA integrity_check(" + Quoted(name) + ")").c_str()) != "ok") {
            damaged += (damaged.empty() ? "" : ", ") + name;
        }
    }
    return damaged;
}

void SettingsStore::ReadRow(sqlite3_stmt* select) {
    const std::string key(ColumnText(select, 0));
    Value value;
    switch (sqlite3_column_type(select, 1)) {
        case SQLITE_INTEGER:
            value = sqlite3_column_int64(select, 1);
            break;
        // Bytes stored as a BLOB are the same text as they would be as a TEXT.
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            value = std::string(ColumnText(select, 1));
            break;
        case SQLITE_FLOAT:
            if (const double real = sqlite3_column_double(select, 1); IsWholeInt64(real)) {
                value = static_cast<int64_t>(real);
            } else {
                value = real;
                log_.Write("settings: key \"" + key + "\" holds the real number " +
                           std::string(ColumnText(select, 1)) +
                           ", which no setting reads; it is kept as it is");
            }
            break;
        default:
            value = nullptr;
            log_.Write("settings: key \"" + key +
                       "\" holds NULL, which no setting reads; it is kept as it is");
    }
    // Only a damaged index lets a key have two rows; the later one is the last written.
    values_.insert_or_assign(key, std::move(value));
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
    if (ok) sqlite3_busy_timeout(db_, 0);
    return ok;
}

void SettingsStore::RebuildFile(const Clock& clock) {
    const std::string where = file_.string();
    const std::string damage = where + " " + damage_;
    Close();
    std::string error;
    const auto aside = MoveAside(file_, clock, error);
    if (!aside) {
        KeepInMemory("settings: " + damage + " and cannot be moved aside (" + error + ")");
        return;
    }
    if (!Connect(where, kReadWrite, error) || !PrepareForWriting(error)) {
        Close();
        KeepInMemory("settings: " + damage + "; moved it to " + aside->filename().string() +
                     " but cannot write a new file (" + error + ")");
        return;
    }
    log_.Write("settings: " + damage + "; moved it to " + aside->filename().string() +
               " and wrote the " + std::to_string(values_.size()) +
               " settings its table holds to a new file");
    for (const auto& entry : values_) pending_.insert(entry.first);
    Save();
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

std::optional<SettingsStore::Value> SettingsStore::GetValue(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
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
    SetValue(key, int64_t{value});
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    SetValue(key, std::string(value));
}

void SettingsStore::SetValue(std::string_view key, Value value) {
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
    bool ok = Exec(db_, "BEGIN IMMEDIATE");
    for (auto key = pending_.begin(); ok && key != pending_.end(); ++key) {
        const auto value = values_.find(*key);
        sqlite3_stmt* stmt = value == values_.end() ? delete_ : upsert_;
        sqlite3_bind_text(stmt, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        if (value != values_.end()) Bind(stmt, 2, value->second);
        ok = sqlite3_step(stmt) == SQLITE_DONE;
        // Reset would replace the error of the step with its own.
        if (!ok) break;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (ok) ok = Exec(db_, "COMMIT");
    if (ok) {
        WriteBackDataFolder();
        if (!failing_.empty()) {
            log_.Write("settings: " + file_.string() +
                       " can be written again; the waiting changes are saved");
            failing_.clear();
        }
        return true;
    }
    const int code = sqlite3_extended_errcode(db_) & 0xff;
    const std::string reason = ErrorOf(db_);
    sqlite3_reset(upsert_);
    sqlite3_reset(delete_);
    sqlite3_clear_bindings(upsert_);
    sqlite3_clear_bindings(delete_);
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    const bool locked = code == SQLITE_BUSY || code == SQLITE_LOCKED;
    ReportFailure(locked ? "locked" : code == SQLITE_FULL ? "disk full" : reason, reason);
    return false;
}

void SettingsStore::ReportFailure(const std::string& condition, const std::string& reason) {
    if (condition == failing_) return;
    failing_ = condition;
    log_.Write("settings: could not save " + std::to_string(pending_.size()) + " change(s) to " +
               file_.string() + " (" + reason +
               "); they are kept and saved by a later save (logged once while this lasts)");
}

std::vector<std::pair<std::string, SettingsStore::Value>> SettingsStore::Entries() const {
    return {values_.begin(), values_.end()};
}
