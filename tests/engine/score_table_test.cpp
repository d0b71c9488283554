/*
 * Checks a table of scores kept in the same database file as the settings. Rows are to survive a
 * relaunch in posting order, and when the file cannot take them the table goes on in memory, says
 * so in the log and leaves the settings working. The tests look at the file through a second
 * connection, RawDb, and use DiskProbe to count syncs and sleeps or to play a full disk. A table
 * is opened on a store, so the tests close it before they close and reopen that store.
 */
#include "engine/io/score_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "tests/support/disk_probe.h"
#include "tests/support/raw_db.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

const ScoreRow kFirst{"board", "ada", 120, 1000};
const ScoreRow kSecond{"board", "ada", 340, 2000};

class ScoreTableTest : public ::testing::Test {
protected:
    // Saves one setting first, so that the tests can read it back and see that the table left the
    // settings alone.
    ScoreTableTest() {
        log.SetEcho(false);
        store = SettingsStore::Open(dir.path(), log, clock);
        store->SetString("odvuzhy", "the record");
        store->Save();
    }

    fs::path File() const { return dir / "settings.db"; }
    std::unique_ptr<ScoreTable> OpenTable() { return ScoreTable::Open(*store, log); }
    // The store closed and opened again, as the next launch finds the file.
    void Relaunch() {
        // Closed before the next line, because an assignment alone would open the new store while
        // the old one still had the file open.
        store.reset();
        store = SettingsStore::Open(dir.path(), log, clock);
    }

    TempDir dir;
    Log log;
    ManualClock clock{kUnixEpochTicks};
    // Last, so it is destroyed first, while the clock, log and folder it was opened with still
    // exist.
    std::unique_ptr<SettingsStore> store;
};
}  // namespace

TEST_F(ScoreTableTest, ScoresSurviveARelaunchInTheOrderPostedBesideTheSettings) {
    {
        auto table = OpenTable();
        EXPECT_TRUE(table->IsPersistent());
        EXPECT_TRUE(table->rows().empty());
        // Posted against the order of time, 2000 before 1000, so rows sorted by postedAt would
        // fail the comparison below.
        EXPECT_TRUE(table->Add(kSecond));
        EXPECT_TRUE(table->Add(kFirst));
        EXPECT_EQ(table->PendingCount(), 0u);
    }
    Relaunch();
    auto table = OpenTable();
    EXPECT_EQ(table->rows(), (std::vector<ScoreRow>{kSecond, kFirst}));
    EXPECT_EQ(store->GetString("odvuzhy"), "the record");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(RawDb(File()).Query("PRAGMA integrity_check"), "ok");
}

TEST_F(ScoreTableTest, AScoreIsKeptOnceWithTheTimeItWasFirstPosted) {
    auto table = OpenTable();
    EXPECT_TRUE(table->Add(kFirst));
    // Only the time differs, and time is no part of what makes a score the same: the call returns
    // false and 1000 stays.
    EXPECT_FALSE(table->Add({"board", "ada", 120, 9999}));
    // The same score of another player, or on another board, is a score of its own.
    EXPECT_TRUE(table->Add({"board", "bob", 120, 3000}));
    EXPECT_TRUE(table->Add({"other", "ada", 120, 4000}));
    EXPECT_EQ(table->rows().size(), 3u);
    EXPECT_EQ(table->rows()[0].postedAt, 1000);
    EXPECT_EQ(RawDb(File()).Query("SELECT count(*) FROM leaderboard_scores"), "3");
}

TEST_F(ScoreTableTest, AStoreInMemoryKeepsTheScoresInMemoryAndSaysNothingMore) {
    auto memory = SettingsStore::InMemory(log);
    auto table = ScoreTable::Open(*memory, log);
    EXPECT_FALSE(table->IsPersistent());
    EXPECT_TRUE(table->Add(kFirst));
    EXPECT_EQ(table->rows(), std::vector<ScoreRow>{kFirst});
    EXPECT_EQ(table->PendingCount(), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ScoreTableTest, ATablePostingCostsNoDiskSync) {
    auto table = OpenTable();
    // Made after the table is open, so that the check is about posting and not about what opening
    // costs.
    const DiskProbe disk;
    table->Add(kFirst);
    table->Add(kSecond);
    EXPECT_EQ(disk.syncs(), 0);
    // Another connection sees both rows, so they did reach the database and are not merely waiting
    // in memory.
    EXPECT_EQ(RawDb(File()).Query("SELECT count(*) FROM leaderboard_scores"), "2");
}

// `sql` puts something else under the table's name, and `said` is the part of the log line that
// must tell what was found there.
struct ShapeCase {
    const char* name;
    const char* sql;
    const char* said;
};

TEST_F(ScoreTableTest, SomethingOfItsNameThatIsNoScoreTableIsLeftAsItIsAndTheScoresKeptInMemory) {
    const ShapeCase cases[] = {
        {"other columns", "CREATE TABLE leaderboard_scores(name TEXT, points INTEGER)",
         "has the columns (name, points), not (leaderboard, player, score, postedAt)"},
        {"a column short",
         "CREATE TABLE leaderboard_scores(leaderboard TEXT, player TEXT, score INTEGER)",
         "has the columns (leaderboard, player, score), not"},
        {"a view", "CREATE VIEW leaderboard_scores AS SELECT 1",
         "is a view, not a table of scores"},
        {"an index", "CREATE INDEX leaderboard_scores ON settings(value)",
         "is an index, not a table of scores"},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, since the name can be taken only once in a database; the log is
        // new as well, so that its count of one line belongs to this case.
        TempDir folder;
        Log caseLog;
        caseLog.SetEcho(false);
        auto caseStore = SettingsStore::Open(folder.path(), caseLog, clock);
        caseStore->SetString("odvuzhy", "the record");
        ASSERT_TRUE(caseStore->Save());
        const fs::path file = folder / "settings.db";
        RawDb(file).Exec(c.sql);
        const auto schema =
            RawDb(file).Query("SELECT sql FROM sqlite_schema WHERE name = 'leaderboard_scores'");

        auto table = ScoreTable::Open(*caseStore, caseLog);
        EXPECT_FALSE(table->IsPersistent());
        ASSERT_EQ(caseLog.Lines().size(), 1u);
        const std::string& line = caseLog.Lines()[0];
        // Searching backwards from position 0 can match only at the very start, so this checks how
        // the line begins.
        EXPECT_EQ(line.rfind("leaderboard: the table leaderboard_scores in " + file.string(), 0),
                  0u)
            << line;
        EXPECT_NE(line.find(c.said), std::string::npos) << line;
        EXPECT_NE(line.find("left as it is; this session's scores are kept in memory only"),
                  std::string::npos)
            << line;
        EXPECT_TRUE(table->Add(kFirst));
        EXPECT_EQ(table->rows().size(), 1u);
        // Closed before the schema is compared, so that a change made on closing would show too.
        table.reset();
        EXPECT_EQ(RawDb(file).Query("SELECT sql FROM sqlite_schema WHERE name = "
                                    "'leaderboard_scores'"),
                  schema);
        EXPECT_EQ(caseStore->GetString("odvuzhy"), "the record");
        EXPECT_EQ(caseLog.Lines().size(), 1u);
    }
}

TEST_F(ScoreTableTest, RowsThatHoldNoScoreAreSkippedAndSaidOnceTheOthersRead) {
    OpenTable()->Add(kFirst);
    {
        // The block closes this connection before the table is opened again.
        RawDb raw(File());
        // One wrong cell in each row: a text score, a fractional score, a blob as player, a text
        // as time. SQLite accepts them because an ordinary column may hold values of another type.
        raw.Exec(
            "INSERT INTO leaderboard_scores VALUES('board', 'ada', 'many', 5), "
            "('board', 'ada', 7.5, 5), ('board', x'00', 8, 5), ('board', 'ada', 9, 'noon')");
    }
    auto table = OpenTable();
    EXPECT_TRUE(table->IsPersistent());
    EXPECT_EQ(table->rows(), std::vector<ScoreRow>{kFirst});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("4 row(s) of the table leaderboard_scores in " + File().string() +
                                  " hold no score"),
              std::string::npos)
        << log.Lines()[0];
    EXPECT_TRUE(table->Add(kSecond));
    // One row from before, the four skipped ones and the new one: skipping a row does not delete
    // it.
    EXPECT_EQ(RawDb(File()).Query("SELECT count(*) FROM leaderboard_scores"), "6");
}

TEST_F(ScoreTableTest, ATableThatCannotBeReadIsLeftAsItIsAndTheSettingsGoOn) {
    {
        auto table = OpenTable();
        // The score changes each time, as repeats would be refused and leave a single row.
        for (int i = 0; i < 400; ++i) table->Add({"board", "ada", i, i});
    }
    // The store has read the file whole; the damage comes after, under it.
    Relaunch();
    DamageRootPage(File(), ScoreTable::kTable);
    auto table = OpenTable();
    EXPECT_FALSE(table->IsPersistent());
    EXPECT_TRUE(table->rows().empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("leaderboard_scores in " + File().string() + " cannot be read ("),
              std::string::npos)
        << log.Lines()[0];
    store->SetInt("after", 2);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->GetString("odvuzhy"), "the record");
    EXPECT_EQ(RawDb(File()).Stored("after"), "integer:2");
}

TEST_F(ScoreTableTest, ALockedFileNeverStallsAPostAndGetsTheScoresWhenFreed) {
    auto table = OpenTable();
    table->Add(kFirst);
    // Counts sleeps: waiting for the lock to be released would show up here.
    const DiskProbe waits;
    RawDb other(File());
    // Takes the write lock at once and holds it until COMMIT, so the table's writes are refused
    // meanwhile.
    other.Exec("BEGIN IMMEDIATE");
    other.Exec("INSERT INTO settings VALUES('other', 1)");
    for (int i = 0; i < 5; ++i) table->Add({"board", "ada", 500 + i, i});
    EXPECT_EQ(waits.sleeps(), 0);
    EXPECT_EQ(table->PendingCount(), 5u);
    // The first of the five failures is logged, when one score was waiting, hence the "1 score(s)"
    // below. The other four add no line.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("could not write 1 score(s)"), std::string::npos)
        << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("locked"), std::string::npos) << log.Lines()[0];

    other.Exec("COMMIT");
    // One more post also writes what was waiting: 1 row from before the lock, 5 held back and this
    // one make 7.
    table->Add(kSecond);
    EXPECT_EQ(table->PendingCount(), 0u);
    EXPECT_EQ(other.Query("SELECT count(*) FROM leaderboard_scores"), "7");
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[1].find("can be written again"), std::string::npos) << log.Lines()[1];
    // The settings' save found the file free all along the table's trouble.
    store->SetInt("saved", 1);
    EXPECT_TRUE(store->Save());
}

TEST_F(ScoreTableTest, WhatAFullDiskKeepsFromTheFileIsNamedAtExit) {
    DiskProbe disk;
    auto table = OpenTable();
    table->Add(kFirst);
    disk.SetFull(true);
    // A row this large cannot slip into spare room of a page the file already has, so writing it
    // needs new space.
    const std::string big(64 * 1024, 'x');
    table->Add({big, "ada", 1, 1});
    table->Add({big, "ada", 2, 2});
    EXPECT_EQ(table->PendingCount(), 2u);
    EXPECT_EQ(log.Lines().size(), 1u);
    // Closed while the disk is still full, so the scores cannot be written on the way out either
    // and the closing line has to count both.
    table.reset();
    disk.SetFull(false);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[1].find("at exit 2 score(s) could not be written"), std::string::npos)
        << log.Lines()[1];
    EXPECT_EQ(OpenTable()->rows(), std::vector<ScoreRow>{kFirst});
}
