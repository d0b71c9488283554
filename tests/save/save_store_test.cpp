#include "save/save_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/digest.h"
#include "engine/io/settings_store.h"
#include "save/md5_sum.h"
#include "tests/save/sample_record.h"
#include "tests/support/temp_dir.h"

namespace {
constexpr int64_t kNow = 638700000000000000;
// The start shared by these log lines; the reason in brackets differs from case to case.
constexpr const char* kDamagedGame = "saved game in progress is damaged (";

// The best score follows the JSON as decimal digits with nothing between, so for 1234 the digested
// text ends in }1234.
std::string DigestOf(std::string_view json, int32_t bestScore) {
    return Md5Sum(std::string(json) + std::to_string(bestScore));
}

// regex_match has to cover the whole text, so capitals, a line break or a 33rd character make it
// fail.
bool IsDigest(const std::string& text) {
    return std::regex_match(text, std::regex("[0-9a-f]{32}"));
}

// Each test starts from a settings file as an earlier launch (or someone editing it) left it, runs
// the load as the boot does, and looks at what the next launch will find. The clock moves one tick
// per reading, so the stamps tell how many saves ran.
class SaveStoreTest : public ::testing::Test {
protected:
    // The settings store gets a log of its own, so the tests can compare log.Lines() with exactly
    // what SaveStore wrote.
    SaveStoreTest() {
        log.SetEcho(false);
        settingsLog.SetEcho(false);
    }

    std::unique_ptr<SettingsStore> OpenSettings() {
        return SettingsStore::Open(dir.path(), settingsLog, clock);
    }
    // The store is a temporary that closes at the end of the statement, so the text is in the file
    // before anything else opens it.
    void Plant(std::string_view key, std::string_view text) {
        OpenSettings()->SetString(key, text);
    }
    // A record in the regular form with the digest the game would have written.
    void PlantRegular(const DataSaveModule& r) {
        PlantRegular(r, DigestOf(r.ToJson(), r.bestScore));
    }
    // Takes any digest, for records changed after their digest was made.
    void PlantRegular(const DataSaveModule& r, std::string_view digest) {
        Plant("odvuzhy", Base64Encode(r.ToJson()));
        Plant("Data_Hash", digest);
    }

    DataSaveModule Load() {
        // The new store opens before the assignment closes the old one, so a test that loads twice
        // resets settings in between.
        settings = OpenSettings();
        SaveStore store(*settings, log, clock);
        return store.Load(kSamplePieceCount);
    }

    std::optional<std::string> Stored(std::string_view key) {
        // Reads through a second store, so a value still held back by the first would not be seen.
        // An absent key gives nullopt, which differs from a key with empty text.
        auto reader = OpenSettings();
        if (!reader->HasKey(key)) return std::nullopt;
        return reader->GetString(key);
    }
    // The stored record, which must be in the regular form with a matching digest.
    DataSaveModule StoredRecord() {
        // A missing key is turned into empty text, which is no record, so the checks below report
        // it instead of reading an empty optional.
        const auto json = Base64Decode(Stored("odvuzhy").value_or(""));
        EXPECT_TRUE(json) << "stored record is not Base64";
        auto record = DataSaveModule::FromJson(json.value_or(""));
        EXPECT_TRUE(record) << "stored record is not JSON: " << json.value_or("");
        // Past this line json holds a value too: text that failed to decode was read as "", which
        // gives no record.
        if (!record) return {};
        // Digests the text as it is stored, not the record written out again, so a difference in
        // layout would show.
        EXPECT_EQ(Stored("Data_Hash"), DigestOf(*json, record->bestScore));
        return *record;
    }

    TempDir dir;
    ManualClock clock{kNow, 1};
    Log log;
    Log settingsLog;
    // The last member is destroyed first, so the store closes while the clock and log it was
    // given, and its folder, still exist.
    std::unique_ptr<SettingsStore> settings;
};

TEST_F(SaveStoreTest, EmptyStoreGetsANewSavedRecord) {
    const DataSaveModule r = Load();
    EXPECT_EQ(r.openGameCount, 0);
    EXPECT_EQ(r.startIds, (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(r.startBlockVisible, (std::vector<int32_t>{1, 1, 1}));
    // Creating the record takes the first clock reading and saving it takes the second, hence kNow
    // and kNow + 1.
    EXPECT_EQ(r.date, kNow);
    EXPECT_EQ(r.todayDate, kNow + 1);
    EXPECT_TRUE(IsDigest(Stored("Data_Hash").value_or(""))) << *Stored("Data_Hash");
    EXPECT_EQ(StoredRecord(), r);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveStoreTest, NewRecordIsStoredInTheExactFormWithBestScoreZeroInItsDigest) {
    settings = OpenSettings();
    // This clock stands still, so all three time fields come out equal: with a best score of 0 the
    // second copy is kNow + 0.
    ManualClock fixed(kNow);
    SaveStore(*settings, log, fixed).NewRecord();
    settings.reset();

    DataSaveModule expected;
    expected.date = expected.todayDate = expected.numBlockInDayCount = kNow;
    const std::string json = expected.ToJson();
    EXPECT_EQ(Base64Decode(Stored("odvuzhy").value_or("")), json);
    EXPECT_EQ(Stored("Data_Hash"), Md5Sum(json + "0"));
    // The digest of the JSON alone is something else: a best score of zero still adds its "0".
    EXPECT_NE(Stored("Data_Hash"), Md5Sum(json));
}

TEST_F(SaveStoreTest, SaveDataStampsTheTimeAndTheSecondCopyOfTheBestScore) {
    settings = OpenSettings();
    SaveStore store(*settings, log, clock);
    // A negative score goes through the same sum and is appended with its minus sign.
    for (const int32_t best : {1234, -5}) {
        DataSaveModule r = MidGameRecord();
        r.bestScore = best;
        // Reading the clock moves it by one tick, so the save's own reading will be one later than
        // this one.
        const int64_t now = clock.NowTicks() + 1;
        store.SaveData(r);
        EXPECT_EQ(r.todayDate, now);
        // The second copy is the time plus the score, so the score can be found again as the
        // difference between the two fields.
        EXPECT_EQ(r.numBlockInDayCount, now + best);
        // SaveData changes r before it writes, so the digest fits the stamped record and not the
        // one passed in.
        EXPECT_EQ(settings->GetString("Data_Hash"), Md5Sum(r.ToJson() + std::to_string(best)));
        EXPECT_EQ(Base64Decode(settings->GetString("odvuzhy")), r.ToJson());
    }
    // Already flushed: a second reader sees the last save.
    EXPECT_EQ(StoredRecord().bestScore, -5);
}

TEST_F(SaveStoreTest, MatchingRegularRecordIsCountedAndSavedOnce) {
    const DataSaveModule planted = MidGameRecord();
    PlantRegular(planted);
    const DataSaveModule r = Load();

    DataSaveModule expected = planted;
    expected.openGameCount = planted.openGameCount + 1;
    // kNow without an addition means one clock reading and so a single save.
    expected.todayDate = kNow;
    expected.numBlockInDayCount = kNow + planted.bestScore;
    EXPECT_EQ(r, expected);
    // Still the old count: this form is saved before the count is raised, and the new number stays
    // in memory until the next save.
    EXPECT_EQ(StoredRecord().openGameCount, planted.openGameCount);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveStoreTest, ANegativeBestUnderAMatchingDigestIsTakenAsZeroAndSaid) {
    DataSaveModule planted = MidGameRecord();
    planted.bestScore = -1;
    planted.numBlockInDayCount = planted.todayDate - 1;
    PlantRegular(planted);

    const DataSaveModule r = Load();
    EXPECT_EQ(r.bestScore, 0);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{
                               "saved record: the best score -1 is below 0; it is taken as 0"});
    EXPECT_EQ(StoredRecord().bestScore, 0);
}

TEST_F(SaveStoreTest, RaisedBestScoreIsRepairedFromTheSecondCopy) {
    const DataSaveModule original = MidGameRecord();
    DataSaveModule edited = original;
    // Changed after the two time fields were filled, so their difference still gives 1234 while
    // the record claims 999999.
    edited.bestScore = 999999;
    edited.IdTheme = 2;
    PlantRegular(edited, DigestOf(original.ToJson(), original.bestScore));

    const DataSaveModule r = Load();
    // The line starts with a space for a Base64 record and without one for a plain record, which
    // tells the two paths apart in the log.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{" Phat hien nghi van hack"});
    EXPECT_EQ(r.bestScore, original.numBlockInDayCount - original.todayDate);
    // The repair concerns the best score alone; the other edited field is kept as read.
    EXPECT_EQ(r.IdTheme, 2);
    // The first save is stamped kNow and the second kNow + 1.
    EXPECT_EQ(r.todayDate, kNow + 1) << "saved twice";
    EXPECT_EQ(StoredRecord().bestScore, original.bestScore);
}

TEST_F(SaveStoreTest, MissingDigestRepairsTheBestScoreAndSavesTwice) {
    DataSaveModule planted = MidGameRecord();
    planted.bestScore = 5000;
    // No digest is planted, and Load treats that in the same way as one that does not match.
    Plant("odvuzhy", Base64Encode(planted.ToJson()));

    const DataSaveModule r = Load();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{" Phat hien nghi van hack"});
    EXPECT_EQ(r.bestScore, 1234);
    EXPECT_EQ(r.todayDate, kNow + 1) << "saved twice";
    EXPECT_EQ(StoredRecord().todayDate, kNow + 1);
}

TEST_F(SaveStoreTest, RepairCutsTheDifferenceToThirtyTwoBitsAndNeverGoesNegativeNorUp) {
    // A second copy that gives a negative score, or one above the best score read, is no copy:
    // the best score stays as read (1234).
    const struct {
        int64_t todayDate;
        int64_t numBlockInDayCount;
        int32_t bestScore;
    } cases[] = {
        {0, 0, 0},
        {100, 95, 1234},
        {10, 10 + 0x100000007LL, 7},
        {0, 0x7fffffffLL, 1234},
        // A damaged todayDate alone, the best score intact: no repair upwards.
        {638100000000000000 - 10003087, 638100000000000000 + 1234, 1234},
        {0, 1234, 1234},
        {0, 1235, 1234},
        {0, 0x80000000LL, 1234},
        {INT64_MAX, INT64_MIN, 1},
        {INT64_MIN, INT64_MAX, 1234},
    };
    for (const auto& c : cases) {
        TempDir folder;
        SCOPED_TRACE(c.numBlockInDayCount);
        DataSaveModule planted = MidGameRecord();
        planted.todayDate = c.todayDate;
        planted.numBlockInDayCount = c.numBlockInDayCount;
        auto store = SettingsStore::Open(folder.path(), settingsLog, clock);
        store->SetString("odvuzhy", Base64Encode(planted.ToJson()));
        store->SetString("Data_Hash", "0123456789abcdef0123456789abcdef");
        EXPECT_EQ(SaveStore(*store, log, clock).Load(kSamplePieceCount).bestScore, c.bestScore);
    }
}

// Record JSON with one member changed: replaced by `member`, or taken out when that is empty.
std::string WithMember(std::string json, const std::string& name, const std::string& member) {
    // Made for the compact form and for numbers, true or false: the value ends at the next comma
    // or brace, so a list would be cut at its first comma. The name has to be present.
    const size_t start = json.find("\"" + name + "\":");
    const size_t end = json.find_first_of(",}", start);
    // Taking a member out also removes the character after it. That is a comma for a member in the
    // middle, but for the last one it would be the closing brace.
    json.replace(start, end - start + (member.empty() ? 1 : 0), member);
    return json;
}

TEST_F(SaveStoreTest, UnusableSecondCopyLeavesTheBestScoreAsRead) {
    DataSaveModule planted = MidGameRecord();
    // Differs from the 1234 the second copy gives, so a result of 4242 shows the copy was not
    // used.
    planted.bestScore = 4242;
    // In the case below the date the copy is one less than todayDate and gives -1. In the last
    // case the score itself is negative as well, and with no copy to turn to it becomes 0.
    const struct {
        const char* name;
        std::string json;
        int32_t bestScore;
    } cases[] = {
        {"copy missing", WithMember(planted.ToJson(), "numBlockInDayCount", ""), 4242},
        {"date missing", WithMember(planted.ToJson(), "todayDate", ""), 4242},
        {"copy a text",
         WithMember(planted.ToJson(), "numBlockInDayCount", "\"numBlockInDayCount\":\"4\""), 4242},
        {"copy too large",
         WithMember(planted.ToJson(), "numBlockInDayCount", "\"numBlockInDayCount\":1e400"), 4242},
        {"copy below the date",
         WithMember(planted.ToJson(), "numBlockInDayCount",
                    "\"numBlockInDayCount\":638099999999999999"),
         4242},
        {"negative best",
         WithMember(WithMember(planted.ToJson(), "numBlockInDayCount", ""), "bestScore",
                    "\"bestScore\":-7"),
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool plain : {false, true}) {
            TempDir folder;
            Log caseLog;
            caseLog.SetEcho(false);
            auto store = SettingsStore::Open(folder.path(), settingsLog, clock);
            // Both stored forms have to reach the same score; they differ only in the log line
            // checked below.
            store->SetString("odvuzhy", plain ? c.json : Base64Encode(c.json));
            store->SetString("Data_Hash", "0123456789abcdef0123456789abcdef");

            const DataSaveModule r = SaveStore(*store, caseLog, clock).Load(kSamplePieceCount);
            EXPECT_EQ(r.bestScore, c.bestScore);
            // An unreadable member is logged before these, so the last two lines are compared and
            // not the whole log. The check also keeps size() - 2 from wrapping around.
            ASSERT_GE(caseLog.Lines().size(), 2u);
            const auto& lines = caseLog.Lines();
            EXPECT_EQ(lines[lines.size() - 2],
                      plain ? "Phat hien nghi van hack" : " Phat hien nghi van hack");
            EXPECT_EQ(lines.back(), "the second copy of the best score cannot be used (" +
                                        std::string(c.name == std::string("copy below the date")
                                                        ? "it gives -1"
                                                        : "numBlockInDayCount or todayDate is "
                                                          "missing or unreadable") +
                                        "); the best score stays " + std::to_string(c.bestScore));
            EXPECT_EQ(r.IdTheme, planted.IdTheme);
        }
    }
}

TEST_F(SaveStoreTest, FieldTheReaderCannotHoldTakesItsNewRecordValueAndTheRestIsKept) {
    DataSaveModule planted = MidGameRecord();
    // A new record has false here, so true makes the replacement visible.
    planted.isRate = true;
    const std::string json = WithMember(planted.ToJson(), "isRate", "\"isRate\":1e400");
    Plant("odvuzhy", Base64Encode(json));
    // Fits the text as planted, unreadable number included. The digest covers the stored text and
    // not what the reader made of it, so no repair follows.
    Plant("Data_Hash", DigestOf(json, planted.bestScore));

    const DataSaveModule r = Load();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"saved record: isRate cannot be read; a new "
                                                    "record's value is taken instead"});
    DataSaveModule expected = planted;
    expected.isRate = false;
    expected.openGameCount = planted.openGameCount + 1;
    expected.todayDate = kNow;
    expected.numBlockInDayCount = kNow + planted.bestScore;
    EXPECT_EQ(r, expected);
    EXPECT_FALSE(StoredRecord().isRate);
}

// Puts `sql` to the settings file directly, as another program could.
void ExecOn(const std::filesystem::path& folder, const std::string& sql) {
    // ASSERT can be used here because the function returns void; a failure leaves this helper but
    // not the test that called it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "settings.db").c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    // The message stays null when the statement succeeds, and sqlite3_free accepts null.
    sqlite3_free(error);
    sqlite3_close(db);
}

TEST_F(SaveStoreTest, RecordHeldAsABlobIsReadAsItsText) {
    const DataSaveModule planted = MidGameRecord();
    PlantRegular(planted);
    // Without a WHERE the digest turns into a blob along with the record, and it too has to be
    // read as text for the log to stay empty.
    ExecOn(dir.path(), "UPDATE settings SET value = CAST(value AS BLOB)");

    const DataSaveModule r = Load();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(r.bestScore, planted.bestScore);
    EXPECT_EQ(r.openGameCount, planted.openGameCount + 1);
    settings.reset();
    EXPECT_EQ(StoredRecord().bestScore, planted.bestScore);
}

TEST_F(SaveStoreTest, RecordOfAnotherKindIsKeptAsideExactlyAndReplaced) {
    using Value = SettingsStore::Value;
    const struct {
        const char* sql;
        Value value;
    } cases[] = {
        {"42", Value{int64_t{42}}},
        {"2.5", Value{2.5}},
        {"NULL", Value{nullptr}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        TempDir folder;
        Log caseLog;
        caseLog.SetEcho(false);
        // Opening and closing a store creates the file and the table that the INSERT below writes
        // to.
        SettingsStore::Open(folder.path(), settingsLog, clock).reset();
        ExecOn(folder.path(), "INSERT INTO settings VALUES('odvuzhy', " + std::string(c.sql) +
                                  "), ('Data_Hash', 'old digest')");
        auto store = SettingsStore::Open(folder.path(), settingsLog, clock);

        const DataSaveModule r = SaveStore(*store, caseLog, clock).Load(kSamplePieceCount);
        ASSERT_EQ(caseLog.Lines().size(), 2u);
        EXPECT_EQ(caseLog.Lines()[0], " tao moi data");
        EXPECT_NE(caseLog.Lines()[1].find("\"odvuzhy.damaged\""), std::string::npos);
        EXPECT_EQ(r.bestScore, 0);
        store.reset();

        // Opened again after the first store has closed, so the copies are read from the file.
        auto reader = SettingsStore::Open(folder.path(), settingsLog, clock);
        // Compared as a typed value: 42 has to come back as an integer and NULL as null, where a
        // copy made through text would differ.
        EXPECT_EQ(reader->GetValue("odvuzhy.damaged"), c.value);
        EXPECT_EQ(reader->GetString("Data_Hash.damaged"), "old digest");
        EXPECT_TRUE(Base64Decode(reader->GetString("odvuzhy")));
    }
}

TEST_F(SaveStoreTest, PlainRecordWithDateZeroIsDatedAndSavedInTheRegularForm) {
    DataSaveModule planted = MidGameRecord();
    planted.date = 0;
    Plant("odvuzhy", planted.ToJson());
    // The digest is wrong and yet nothing is logged and the best score stands: a plain record with
    // date 0 is dated and saved without a repair.
    Plant("Data_Hash", "not the digest");

    const DataSaveModule r = Load();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(r.bestScore, planted.bestScore);
    EXPECT_EQ(r.date, kNow);
    EXPECT_EQ(r.openGameCount, planted.openGameCount + 1);
    EXPECT_EQ(StoredRecord(), r);
}

TEST_F(SaveStoreTest, PlainRecordWithMatchingDigestIsAcceptedAndLeftAsItIs) {
    const DataSaveModule planted = MidGameRecord();
    // White space is part of the text the digest covers.
    const std::string plain = " " + planted.ToJson() + "\n";
    Plant("odvuzhy", plain);
    Plant("Data_Hash", DigestOf(plain, planted.bestScore));

    const DataSaveModule r = Load();
    DataSaveModule expected = planted;
    // Nothing but the count changes, not even todayDate: no save takes place, so the raised count
    // is in memory alone and the planted text stays, white space included.
    expected.openGameCount = planted.openGameCount + 1;
    EXPECT_EQ(r, expected);
    EXPECT_EQ(Stored("odvuzhy"), plain);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveStoreTest, PlainRecordWithWrongDigestIsRepairedAndSaved) {
    DataSaveModule planted = MidGameRecord();
    planted.bestScore = 77777;
    Plant("odvuzhy", planted.ToJson());
    // The digest of the record before its score was raised, so it fits neither the planted text
    // nor its 77777.
    Plant("Data_Hash", DigestOf(MidGameRecord().ToJson(), 1234));

    const DataSaveModule r = Load();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Phat hien nghi van hack"});
    EXPECT_EQ(r.bestScore, 1234);
    // One save, where the same repair of a Base64 record takes two and ends at kNow + 1.
    EXPECT_EQ(r.todayDate, kNow);
    // The plain form is counted before its save, so the store has the new count too.
    EXPECT_EQ(StoredRecord(), r);
}

TEST_F(SaveStoreTest, UnreadableRecordIsKeptAsideAndReplaced) {
    // Different ways to fail: text that is not Base64, Base64 of something other than JSON, JSON
    // that is a list and not an object, and a record cut off after 200 characters.
    const std::string unreadable[] = {
        "not a record!",
        Base64Encode("not json"),
        Base64Encode("[1,2,3]"),
        Base64Encode(MidGameRecord().ToJson().substr(0, 200)),
        "e30",  // "{}" without its padding
    };
    for (const std::string& text : unreadable) {
        SCOPED_TRACE(text);
        TempDir folder;
        Log caseLog;
        caseLog.SetEcho(false);
        auto store = SettingsStore::Open(folder.path(), settingsLog, clock);
        store->SetString("odvuzhy", text);
        store->SetString("Data_Hash", "old digest");

        const DataSaveModule r = SaveStore(*store, caseLog, clock).Load(kSamplePieceCount);
        ASSERT_EQ(caseLog.Lines().size(), 2u);
        EXPECT_EQ(caseLog.Lines()[0], " tao moi data");
        EXPECT_NE(caseLog.Lines()[1].find("\"odvuzhy.damaged\""), std::string::npos)
            << caseLog.Lines()[1];
        // A replacement record is counted as opened, whereas the first record in an empty store
        // stays at 0. Its save comes before the count, so the store holds 0, as checked at the
        // end.
        EXPECT_EQ(r.openGameCount, 1);
        EXPECT_EQ(r.bestScore, 0);
        store.reset();

        auto reader = SettingsStore::Open(folder.path(), settingsLog, clock);
        EXPECT_EQ(reader->GetString("odvuzhy.damaged"), text);
        EXPECT_EQ(reader->GetString("Data_Hash.damaged"), "old digest");
        const auto json = Base64Decode(reader->GetString("odvuzhy"));
        ASSERT_TRUE(json);
        EXPECT_EQ(DataSaveModule::FromJson(*json)->openGameCount, 0);
    }
}

TEST_F(SaveStoreTest, BackupOfARecordWithoutDigestLeavesNoStaleDigestBeside) {
    Plant("odvuzhy", "first damage");
    Plant("Data_Hash", "first digest");
    Load();
    // Closes the store Load left open before the next text is planted.
    settings.reset();
    Plant("odvuzhy", "second damage");
    // The first load saved a new record with a digest of its own, which has to go for the second
    // damaged record to have none.
    OpenSettings()->DeleteKey("Data_Hash");
    Load();
    settings.reset();

    EXPECT_EQ(Stored("odvuzhy.damaged"), "second damage");
    // If the copy from the first load stayed, "first digest" would stand beside "second damage" as
    // though they belonged together.
    EXPECT_EQ(Stored("Data_Hash.damaged"), std::nullopt);
}

TEST_F(SaveStoreTest, DamagedGameInProgressIsReplacedAndTheRestKept) {
    DataSaveModule planted = MidGameRecord();
    planted.board.resize(12);
    // Planted after the board was shortened, so the digest fits and the damaged game is the one
    // thing to report.
    PlantRegular(planted);

    const DataSaveModule r = Load();
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"saved game in progress is damaged (board has 12 entries, "
                                       "expected 64); starting a fresh game"});
    DataSaveModule expected = planted;
    expected.ResetGame();
    expected.openGameCount = planted.openGameCount + 1;
    expected.todayDate = kNow;
    expected.numBlockInDayCount = kNow + planted.bestScore;
    EXPECT_EQ(r, expected);
    EXPECT_EQ(r.bestScore, 1234);
    // The fresh game is in the store as well, and the count is the only difference: the reset
    // comes before the save and the count after it.
    DataSaveModule stored = r;
    stored.openGameCount = planted.openGameCount;
    EXPECT_EQ(StoredRecord(), stored);
}

TEST_F(SaveStoreTest, DamagedGameInAPlainRecordIsReplacedBeforeItsSave) {
    DataSaveModule planted = MidGameRecord();
    planted.date = 0;
    // Ids run from 0 to 29, so 30 is the first one outside the catalogue.
    planted.startIds[0] = kSamplePieceCount;
    Plant("odvuzhy", planted.ToJson());

    const DataSaveModule r = Load();
    // The missing digest adds no line, since a date of 0 leads to a save without a repair.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind(kDamagedGame, 0), 0u) << log.Lines()[0];
    EXPECT_EQ(r.startIds, (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(r.bestScore, planted.bestScore);
    // The reset has to come before the save, or the next launch would find the same damage again.
    EXPECT_EQ(StoredRecord().startIds, r.startIds);
}

TEST_F(SaveStoreTest, DamagedGameIsFoundBeforeTheDigestIsCompared) {
    DataSaveModule planted = MidGameRecord();
    planted.boardColor[0] = 9;
    planted.bestScore = 31337;
    // Two things are wrong at once, and the order of the log lines shows which is handled first.
    PlantRegular(planted, "stale digest");

    const DataSaveModule r = Load();
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].rfind(kDamagedGame, 0), 0u) << log.Lines()[0];
    EXPECT_EQ(log.Lines()[1], " Phat hien nghi van hack");
    // The reset leaves both time fields alone, so the repair after it can still work out 1234.
    EXPECT_EQ(r.bestScore, 1234);
    EXPECT_EQ(r.boardColor, DataSaveModule().boardColor);
}

TEST_F(SaveStoreTest, HostileCounterWrapsInsteadOfOverflowing) {
    DataSaveModule planted = MidGameRecord();
    // Adding one to the largest 32-bit value in plain signed arithmetic is undefined in C++; the
    // count has to wrap to the smallest value instead.
    planted.openGameCount = INT32_MAX;
    PlantRegular(planted);
    EXPECT_EQ(Load().openGameCount, INT32_MIN);
}

// Text the shell tools print for a file holding `bytes`.
std::string RunOnFile(const std::string& command, const std::filesystem::path& file,
                      const std::string& bytes) {
    // The stream is a temporary and closes at the end of the statement, so the tool finds all the
    // bytes in the file.
    std::ofstream(file, std::ios::binary) << bytes;
    std::string output;
    // The quotes keep a path with spaces together as one argument.
    FILE* pipe = popen((command + " '" + file.string() + "'").c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    // Appends exactly the n bytes read, as the buffer has no terminator; fread returns 0 at the
    // end of the output.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    // pclose returns the command's exit status, so a tool that is absent or reports an error fails
    // the test.
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}

TEST_F(SaveStoreTest, StandardToolsReadTheStoredRecord) {
    DataSaveModule r = MidGameRecord();
    settings = OpenSettings();
    // SaveData stamps r itself, so r.ToJson() below is the text that was stored.
    SaveStore(*settings, log, clock).SaveData(r);
    settings.reset();

    const std::string json = RunOnFile("base64 -d", dir / "record.b64", *Stored("odvuzhy"));
    EXPECT_EQ(json, r.ToJson());
    // The score follows the JSON with no line break, since one more byte would change the sum.
    const std::string md5 =
        RunOnFile("md5sum", dir / "digest-input", json + std::to_string(r.bestScore));
    // md5sum prints the file name after the digest, so just the first 32 characters are compared.
    EXPECT_EQ(md5.substr(0, 32), Stored("Data_Hash"));
}
}  // namespace
