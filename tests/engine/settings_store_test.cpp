/*
 * Exercises the settings store against real SQLite files in a temporary folder. Values set on a
 * store stay in memory until Save commits them in one transaction, or until the store is
 * destroyed, so the tests look at the file through a second raw connection to tell what was
 * committed from what is only pending. Other tests lock the file, fill the disk or damage the file
 * before opening it, and check the values left, the copy set aside and the number of log lines.
 * Those counts matter: a lasting problem is to be reported once, not at each save.
 */
#include "engine/io/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "tests/support/disk_probe.h"
#include "tests/support/raw_db.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// 2026-12-23 15:04:05, the time a damaged file is stamped with.
constexpr int64_t kDamageTicks = 639336350450000000LL;
// The suffix is kDamageTicks written as date and time, 15:04:05 giving 150405, so the two
// constants must change together.
constexpr const char* kDamagedName = "settings.db.damaged-20261223-150405";

// The file's bytes, or nullopt when there is no such file.
std::optional<std::string> ReadBytes(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) return std::nullopt;
    std::string bytes(size, '\0');
    std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size));
    return bytes;
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed before
// the function returns and the bytes can be read back at once.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The clock stands still at kDamageTicks, so the name given to a damaged file can be known in
// advance.
class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsStoreTest() { log.SetEcho(false); }

    std::unique_ptr<SettingsStore> Open() { return SettingsStore::Open(dir.path(), log, clock); }
    fs::path File() const { return dir / "settings.db"; }

    TempDir dir;
    Log log;
    ManualClock clock{kDamageTicks};
};

TEST_F(SettingsStoreTest, ValuesSurviveReopenWithTheirKind) {
    {
        auto store = Open();
        store->SetInt("count", 7);
        store->SetString("name", "h\xc3\xa9llo");
        store->SetInt("switch", 5);
        store->SetInt("gone", 1);
        ASSERT_TRUE(store->Save());
        // "switch" changes from number to text after it was committed as a number, so the second
        // save has to replace the kind along with the value.
        store->SetString("switch", "five");
        store->DeleteKey("gone");
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("count"), 7);
    EXPECT_EQ(store->GetString("name"), "h\xc3\xa9llo");
    EXPECT_EQ(store->GetString("switch"), "five");
    EXPECT_FALSE(store->HasKey("gone"));
    // Each kind reads as the default through the other kind's getter.
    EXPECT_EQ(store->GetInt("switch", 42), 42);
    EXPECT_EQ(store->GetString("count", "none"), "none");
    EXPECT_EQ(store->GetInt("missing", -1), -1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsStoreTest, StoresIntegersAsIntegersAndTextsAsTexts) {
    auto store = Open();
    store->SetInt("score", -12);
    store->SetString("digits", "123");
    ASSERT_TRUE(store->Save());

    // A connection of its own: it shows the committed rows with their SQLite type, as
    // "type:value", while the store is still open.
    RawDb raw(File());
    EXPECT_EQ(raw.Stored("score"), "integer:-12");
    EXPECT_EQ(raw.Stored("digits"), "text:123");
    EXPECT_EQ(raw.Query("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(store->GetInt("digits", 0), 0);
}

TEST_F(SettingsStoreTest, WritesReachTheFileOnlyAtSaveAndAllTogether) {
    auto store = Open();
    RawDb raw(File());
    store->SetInt("a", 1);
    store->SetString("b", "x");
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(raw.Count(), "0");

    ASSERT_TRUE(store->Save());
    EXPECT_EQ(raw.Stored("a"), "integer:1");
    EXPECT_EQ(raw.Stored("b"), "text:x");
}

TEST_F(SettingsStoreTest, FailedSaveCommitsNothingAndRetriesLater) {
    auto store = Open();
    RawDb raw(File());
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    // The second write of the transaction fails, as a full disk would make it.
    raw.Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'b' "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");

    // "a" on its own would have been accepted, but the refusal of "b" rolls back the whole
    // transaction, so the count stays 0.
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(raw.Count(), "0");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("disk full"), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(store->GetInt("b"), 2);

    raw.Exec("DROP TRIGGER refuse");
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(raw.Stored("a"), "integer:1");
    EXPECT_EQ(raw.Stored("b"), "integer:2");
}

TEST_F(SettingsStoreTest, LockedFileNeverStallsASaveAndGetsTheWritesWhenFreed) {
    // A busy handler waiting for the lock sleeps through the file system.
    const DiskProbe waits;
    auto store = Open();
    store->SetInt("score", 0);
    ASSERT_TRUE(store->Save());
    RawDb other(File());
    // Takes SQLite's write lock straight away and holds it until the COMMIT below, so each save in
    // the loop finds the file locked.
    other.Exec("BEGIN IMMEDIATE");
    other.Exec("INSERT INTO settings VALUES('other', 1)");

    // A save that waited for the lock would sleep through the whole busy timeout each time.
    for (int move = 1; move <= 5; ++move) {
        store->SetInt("score", move);
        store->SetString("digest", "digest of move " + std::to_string(move));
        EXPECT_FALSE(store->Save());
    }
    EXPECT_EQ(waits.sleeps(), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("locked"), std::string::npos) << log.Lines()[0];
    // Ten sets touched two keys. A later write to a key replaces the pending one, so the list does
    // not grow while the file stays locked.
    EXPECT_EQ(store->PendingCount(), 2u);

    other.Exec("COMMIT");
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_EQ(other.Stored("score"), "integer:5");
    EXPECT_EQ(other.Stored("digest"), "text:digest of move 5");
    EXPECT_EQ(log.Lines().size(), 2u) << "one line says the writes went through";
}

TEST_F(SettingsStoreTest, FullDiskIsLoggedOnceHarmsNothingAndIsNamedAtExit) {
    DiskProbe disk;
    auto store = Open();
    store->SetString("record", "what the player has");
    ASSERT_TRUE(store->Save());

    disk.SetFull(true);
    const std::string big(64 * 1024, 'x');
    for (int move = 0; move < 5; ++move) {
        // The move number makes each value different, so the one that lands later can be
        // recognised as the last, ending in 4.
        store->SetString("record", big + std::to_string(move));
        EXPECT_FALSE(store->Save());
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("full"), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(RawDb(File()).Stored("record"), "text:what the player has");

    // Room again: the waiting write lands at the next save.
    disk.SetFull(false);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(RawDb(File()).Stored("record"), "text:" + big + "4");

    disk.SetFull(true);
    store->SetString("record", big + big);
    store->SetInt("later", 1);
    // Closing tries the pending writes once more, with the disk still full. It has no result to
    // return, so the log has to say what was lost.
    store.reset();
    disk.SetFull(false);
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_NE(log.Lines()[3].find("at exit 2 change(s) could not be written"), std::string::npos)
        << log.Lines()[3];
    EXPECT_NE(log.Lines()[3].find(": later, record"), std::string::npos) << log.Lines()[3];
    auto reopened = Open();
    EXPECT_EQ(reopened->GetString("record"), big + "4");
    EXPECT_FALSE(reopened->HasKey("later"));
}

TEST_F(SettingsStoreTest, ClosingCommitsPendingWrites) {
    // The store is a temporary and is destroyed at the end of this statement, so the commit
    // happens without a Save and before the next line reads the file.
    Open()->SetString("quit", "normally");
    EXPECT_EQ(RawDb(File()).Stored("quit"), "text:normally");
}

TEST_F(SettingsStoreTest, EntriesListEverythingSortedByKey) {
    auto store = Open();
    store->SetString("b", "x");
    store->SetInt("c", 3);
    store->SetInt("a", 1);
    // Nothing has been saved yet, so the listing must leave out a key whose setting and deletion
    // are both pending.
    store->DeleteKey("c");
    using Entries = std::vector<std::pair<std::string, SettingsStore::Value>>;
    EXPECT_EQ(store->Entries(), (Entries{{"a", int64_t{1}}, {"b", std::string("x")}}));
}

TEST_F(SettingsStoreTest, OddValuesPlantedByHandAreReadAsWhatTheyHoldOrKept) {
    Open().reset();
    {
        RawDb raw(File());
        raw.Exec(
            "INSERT INTO settings VALUES('big', 5000000000), ('real', 1.5), ('ok', 3), "
            "('whole', 7.0), ('blob', CAST('h\xc3\xa9' AS BLOB)), ('null', NULL)");
    }
    using Value = SettingsStore::Value;
    auto store = Open();
    // 5000000000 is beyond a 32-bit int, whose maximum is 2147483647. GetInt falls back to the
    // default instead of cutting the number short, and GetValue still has it whole.
    EXPECT_EQ(store->GetInt("big", -1), -1);
    EXPECT_EQ(store->GetValue("big"), Value{int64_t{5000000000}});
    EXPECT_EQ(store->GetInt("ok"), 3);
    EXPECT_EQ(store->GetInt("whole"), 7);
    EXPECT_EQ(store->GetString("blob"), "h\xc3\xa9");
    // Neither a number nor a text any setting reads: kept exactly, read as missing.
    EXPECT_EQ(store->GetValue("real"), Value{1.5});
    EXPECT_EQ(store->GetValue("null"), Value{nullptr});
    EXPECT_EQ(store->GetInt("real", -1), -1);
    EXPECT_EQ(store->GetString("null", "none"), "none");
    // Only the real number with a fraction and the NULL are logged; the big integer, the whole
    // real and the blob pass without a line.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].find("\"real\" holds the real number 1.5"), std::string::npos)
        << log.Lines()[0];
    EXPECT_NE(log.Lines()[1].find("\"null\" holds NULL"), std::string::npos) << log.Lines()[1];

    // Copied under another key, each keeps its kind in the file.
    store->SetValue("real.copy", *store->GetValue("real"));
    store->SetValue("null.copy", *store->GetValue("null"));
    ASSERT_TRUE(store->Save());
    RawDb raw(File());
    EXPECT_EQ(raw.Stored("real.copy"), "real:1.5");
    EXPECT_EQ(raw.Query("SELECT typeof(value) FROM settings WHERE key = 'null.copy'"), "null");
    // It was read as text above, but the save did not rewrite it: an untouched key keeps its type
    // in the file.
    EXPECT_EQ(raw.Query("SELECT typeof(value) FROM settings WHERE key = 'blob'"), "blob");
}

// One way to spoil settings.db. `make` gets a path in a new, empty folder and has to create the
// file and close it before returning, since its bytes are read next.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

void MakeWithSql(const fs::path& file, const std::string& sql) {
    RawDb(file).Exec(sql);
}

// Fills a valid database with 400 rows of 200 characters, over 80,000 bytes, so that it spans
// several pages. The inner scope closes the connection before the file is cut; half the size keeps
// the header but loses pages the database needs.
void MakeTruncated(const fs::path& file) {
    {
        RawDb raw(file);
        raw.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY, value)");
        raw.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
            "INSERT INTO settings SELECT 'key' || i, printf('%.200c', 'x') FROM n");
    }
    fs::resize_file(file, fs::file_size(file) / 2);
}

// The first two are no databases at all and the third is half of one. The last three are readable
// by SQLite but have a `settings` of the wrong shape, which must be treated as damage too.
const DamageCase kDamageCases[] = {
    {"garbage", [](const fs::path& f) { WriteBytes(f, std::string(4096, '\x5a') + "tail"); }},
    {"short text", [](const fs::path& f) { WriteBytes(f, "not a database\n"); }},
    {"truncated", MakeTruncated},
    {"other columns",
     [](const fs::path& f) { MakeWithSql(f, "CREATE TABLE settings(name TEXT, data BLOB)"); }},
    {"no unique key",
     [](const fs::path& f) { MakeWithSql(f, "CREATE TABLE settings(key TEXT, value)"); }},
    {"a view", [](const fs::path& f) { MakeWithSql(f, "CREATE VIEW settings AS SELECT 1"); }},
};

TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndTheGameStartsEmpty) {
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder and log. In a shared folder the second damaged file would
        // get a "-2" name, and the log counts would add up.
        TempDir folder;
        Log caseLog;
        caseLog.SetEcho(false);
        const fs::path file = folder / "settings.db";
        c.make(file);
        const auto bytes = ReadBytes(file);
        ASSERT_TRUE(bytes);

        auto store = SettingsStore::Open(folder.path(), caseLog, clock);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->Entries().empty());
        ASSERT_EQ(caseLog.Lines().size(), 1u);
        const std::string& line = caseLog.Lines()[0];
        EXPECT_NE(line.find(file.string() + " is damaged ("), std::string::npos) << line;
        EXPECT_NE(line.find(kDamagedName), std::string::npos) << line;
        EXPECT_EQ(ReadBytes(folder / kDamagedName), bytes);

        store->SetInt("fresh", 1);
        EXPECT_TRUE(store->Save());
        EXPECT_EQ(RawDb(file).Stored("fresh"), "integer:1");
    }
}

// Renames the entry of `key` in the table's key index, in the file itself, leaving the table alone:
// the index no longer knows the key, and the quick check cannot tell.
void DamageIndexEntry(const fs::path& file, const std::string& key) {
    size_t page = 0, pageSize = 0;
    {
        RawDb raw(file);
        // This is the index SQLite makes for the table's primary key. Root pages are numbered from
        // 1.
        page = std::stoul(raw.Query("SELECT rootpage FROM sqlite_schema WHERE name = "
                                    "'sqlite_autoindex_settings_1'")
                              .value_or("0"));
        pageSize = std::stoul(raw.Query("PRAGMA page_size").value_or("0"));
        ASSERT_EQ(raw.Query("PRAGMA quick_check"), "ok");
    }
    ASSERT_GT(page, 0u);
    std::string bytes = ReadBytes(file).value_or("");
    // Page 3 of a file with 4096-byte pages covers bytes 8192 to 12287. Starting the search there
    // skips copies of the key on earlier pages, and the check below rejects a match on a later
    // page. It relies on the index being small enough to sit in its root page.
    const size_t at = bytes.find(key, (page - 1) * pageSize);
    ASSERT_LT(at, page * pageSize) << "no index entry for " << key;
    // Flipping the lowest bit of the last letter turns "Data_Hash" into "Data_Hasi". The length is
    // unchanged, so the page stays well formed and only the comparison of index with table fails.
    bytes[at + key.size() - 1] ^= 1;
    WriteBytes(file, bytes);
    RawDb raw(file);
    ASSERT_EQ(raw.Query("PRAGMA quick_check"), "ok");
    ASSERT_NE(raw.Query("PRAGMA integrity_check"), "ok");
}

TEST_F(SettingsStoreTest, DamagedKeyIndexIsFoundAndTheFileRebuiltWithEverything) {
    {
        auto store = Open();
        store->SetString("Data_Hash", "old digest");
        store->SetString("odvuzhy", "the record");
        store->SetInt("ratePopup", 2);
        ASSERT_TRUE(store->Save());
    }
    DamageIndexEntry(File(), "Data_Hash");
    const auto damaged = ReadBytes(File());
    {
        auto store = Open();
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines()[0];
        EXPECT_NE(line.find("damaged key index"), std::string::npos) << line;
        EXPECT_NE(line.find(kDamagedName), std::string::npos) << line;
        // The row is still in the table, so it has to be found although the index holds no such
        // key.
        EXPECT_EQ(store->GetString("Data_Hash"), "old digest");
        store->SetString("Data_Hash", "new digest");
        ASSERT_TRUE(store->Save());
    }
    EXPECT_EQ(ReadBytes(dir / kDamagedName), damaged);
    RawDb raw(File());
    EXPECT_EQ(raw.Query("PRAGMA integrity_check"), "ok");
    // Writing "Data_Hash" again replaced its row; with the damaged index it could have been added
    // as a fourth.
    EXPECT_EQ(raw.Count(), "3");
    auto store = Open();
    EXPECT_EQ(store->GetString("Data_Hash"), "new digest");
    EXPECT_EQ(store->GetString("odvuzhy"), "the record");
    EXPECT_EQ(store->GetInt("ratePopup"), 2);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SettingsStoreTest, DamageOutsideTheSettingsCostsNoneOfThemAndTheFileIsRebuilt) {
    {
        auto store = Open();
        store->SetString("odvuzhy", "the record");
        store->SetInt("ratePopup", 2);
        ASSERT_TRUE(store->Save());
    }
    {
        RawDb raw(File());
        raw.Exec("CREATE TABLE leaderboard_scores(score INTEGER)");
        raw.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO leaderboard_scores SELECT i FROM n");
    }
    DamageRootPage(File(), "leaderboard_scores");
    const auto damaged = ReadBytes(File());

    auto store = Open();
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0];
    EXPECT_NE(line.find(File().string() +
                        " is damaged outside its settings (in the table leaderboard_scores)"),
              std::string::npos)
        << line;
    EXPECT_NE(line.find(kDamagedName), std::string::npos) << line;
    EXPECT_EQ(store->GetString("odvuzhy"), "the record");
    EXPECT_EQ(store->GetInt("ratePopup"), 2);
    EXPECT_EQ(ReadBytes(dir / kDamagedName), damaged);
    RawDb raw(File());
    EXPECT_EQ(raw.Query("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(raw.Query("SELECT count(*) FROM sqlite_schema WHERE name = 'leaderboard_scores'"),
              "0");
    EXPECT_EQ(raw.Count(), "2");
}

TEST_F(SettingsStoreTest, DamagedFileTakesItsCompanionsAndNeverReplacesAnEarlierOne) {
    // The clock does not move, so both damaged files get the same stamp and the second has to take
    // the suffix "-2".
    WriteBytes(File(), "first damage");
    Open().reset();
    WriteBytes(File(), "second damage");
    WriteBytes(dir / "settings.db-wal", "its log");
    Open().reset();

    EXPECT_EQ(ReadBytes(dir / kDamagedName), "first damage");
    const fs::path second = dir / (std::string(kDamagedName) + "-2");
    EXPECT_EQ(ReadBytes(second), "second damage");
    // `fs::path(second)` is a copy, so `second` keeps its value. The companion's ending comes
    // after the number, as in "-150405-2-wal".
    EXPECT_EQ(ReadBytes(fs::path(second) += "-wal"), "its log");
    EXPECT_EQ(log.Lines().size(), 2u);
}

// Reads and writes must go on when nothing can be stored; the open said so, once, and no save
// says it again.
void ExpectMemoryOnly(SettingsStore& store, Log& log) {
    EXPECT_FALSE(store.IsPersistent());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("kept in memory for this session only"), std::string::npos);
    store.SetInt("a", 4);
    store.SetString("b", "text");
    EXPECT_EQ(store.GetInt("a"), 4);
    EXPECT_EQ(store.GetString("b"), "text");
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SettingsStoreTest, FolderThatCannotBeCreatedGivesAMemoryStore) {
    // A plain file where a parent folder is needed makes creation fail whatever the user's
    // permissions are.
    WriteBytes(dir / "plain-file", "in the way");
    auto store = SettingsStore::Open(dir / "plain-file" / "prefs", log, clock);
    ExpectMemoryOnly(*store, log);
}

TEST_F(SettingsStoreTest, UnwritableFolderGivesAMemoryStore) {
    const fs::path folder = dir / "locked";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // Tried rather than asked: access() judges by the mode bits alone under emscripten, while
    // node's file system, as root, writes anyway.
    if (std::ofstream(folder / "probe")) {
        GTEST_SKIP() << "permissions are not enforced for this user";
    }
    auto store = SettingsStore::Open(folder, log, clock);
    ExpectMemoryOnly(*store, log);
    EXPECT_FALSE(fs::exists(folder / "settings.db"));
}

// Chosen by a caller that has already told the player: it keeps values and says nothing.
TEST_F(SettingsStoreTest, AStoreMadeInMemoryHoldsValuesQuietly) {
    auto store = SettingsStore::InMemory(log);
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("a", 4);
    EXPECT_EQ(store->GetInt("a"), 4);
    EXPECT_FALSE(store->Save());
    // Its one value is still unsaved at this point, and dropping it must not be logged either.
    store.reset();
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsStoreTest, OpenCreatesTheFolder) {
    auto store = SettingsStore::Open(dir / "a" / "b", log, clock);
    store->SetInt("x", 1);
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(fs::exists(dir / "a" / "b" / "settings.db"));
}
}  // namespace
