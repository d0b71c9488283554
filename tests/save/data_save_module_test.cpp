/*
 * Pins down the saved record's text form and the checks made on it. Writing has to give one exact
 * compact text, while reading takes any layout and key order and falls back to constructed values
 * for members that are absent or of the wrong kind, listing them in ReadProblems. Text that is not
 * a JSON object gives no record at all. Whether the game in progress can be restored is a separate
 * question, answered by GameDamage on a record already read, so a list of the wrong length passes
 * the reader and is found there.
 */
#include "save/data_save_module.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/save/sample_record.h"

namespace {
constexpr int kPieces = kSamplePieceCount;

// The comma goes in front of each item except the first, so Repeat("0", 3) gives 0,0,0 with
// nothing to trim at the end.
std::string Repeat(const char* item, int count) {
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? "," : "") + std::string(item);
    return list;
}

TEST(DataSaveModuleTest, ConstructedRecordWritesTheExactCompactForm) {
    DataSaveModule r;
    // Set by hand, as a constructed record does not ask a clock; todayDate stays 0 in the expected
    // text.
    r.date = 638700000000000000;
    // Key order, spelling and the lack of spaces all count: the stored digest is taken over this
    // text, so another layout of the same values gives another digest.
    const std::string expected =
        "{\"openGameCount\":0,\"currentScore\":0,\"bestScore\":0,\"board\":[" + Repeat("0", 64) +
        "],\"boardColor\":[" + Repeat("0", 64) +
        "],\"startIds\":[-1,-1,-1],\"startBlockColor\":[-1,-1,-1],\"startBlockVisible\":[1,1,1],"
        "\"isSoundOn\":true,\"isMusicOn\":true,\"isLoginedGoogle\":false,\"isRate\":false,"
        "\"date\":638700000000000000,\"todayDate\":0,\"numBlockInDayCount\":0,"
        "\"IsNotToturial\":false,\"IdTheme\":0,\"IdCharacter\":0,\"ActiveTheme1\":false,"
        "\"ActiveTheme2\":false,\"ActiveTheme3\":false,\"ActiveThemeAds\":5,"
        "\"ActiveCharSantaAds\":3,\"ActiveCharacter1\":false,\"ActiveCharacter2\":false,"
        "\"ActiveCharacter3\":false,\"ActiveCharacter4\":false,\"ActiveCharacter5\":false,"
        "\"ActiveCharacter6\":false,\"ActiveCharacter7\":false,\"ActiveCharacter8\":false,"
        "\"ActiveCharacter9\":false,\"ActiveCharacter10\":false}";
    EXPECT_EQ(r.ToJson(), expected);
}

TEST(DataSaveModuleTest, WritesExtremeNumbersAndEmptyListsPlainly) {
    DataSaveModule r;
    // Written as a difference because 2147483648 does not fit an int, so the minus sign would
    // apply to a wider number.
    r.bestScore = -2147483647 - 1;
    r.currentScore = 2147483647;
    r.date = INT64_MIN;
    r.todayDate = INT64_MAX;
    r.board.clear();
    const std::string json = r.ToJson();
    EXPECT_NE(json.find("\"currentScore\":2147483647,\"bestScore\":-2147483648,\"board\":[],"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"date\":-9223372036854775808,\"todayDate\":9223372036854775807,"),
              std::string::npos)
        << json;
    // FromJson returns an optional, and an empty one never equals a record, so this fails on a
    // refused text as well as on a wrong value.
    EXPECT_EQ(DataSaveModule::FromJson(json), r);
}

TEST(DataSaveModuleTest, ReadsBackWhatItWrites) {
    const DataSaveModule r = MidGameRecord();
    EXPECT_EQ(DataSaveModule::FromJson(r.ToJson()), r);
}

TEST(DataSaveModuleTest, ReaderTakesAnyLayoutAndKeyOrder) {
    const DataSaveModule r = MidGameRecord();
    // The library writes keys in alphabetical order, indented over many lines.
    const std::string reordered = nlohmann::json::parse(r.ToJson()).dump(2);
    // Guards the test itself: without a line break the text would not differ in layout from what
    // ToJson writes.
    ASSERT_NE(reordered.find('\n'), std::string::npos);
    EXPECT_EQ(DataSaveModule::FromJson(reordered), r);

    const auto spaced =
        DataSaveModule::FromJson(" \n\t{ \"board\" :\r\n [ 1 ,\n0 ] ,\t\"bestScore\"  : 12 }\n ");
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced->bestScore, 12);
    // A list takes the length found in the text, here 2, and is not filled up to the 64 entries of
    // a constructed board.
    EXPECT_EQ(spaced->board, (std::vector<int32_t>{1, 0}));
}

TEST(DataSaveModuleTest, MissingUnknownAndMisspelledKeysLeaveConstructedValues) {
    DataSaveModule expected;
    expected.bestScore = 7;
    // Names must match to the letter: "BestScore" with its 9 comes after "bestScore" and must not
    // replace the 7, and the space inside "isSoundOn " makes it an unknown key.
    const auto read = DataSaveModule::FromJson(
        "{\"bestScore\":7,\"extra\":{\"nested\":[1,2]},\"BestScore\":9,\"isnottoturial\":true,"
        "\"isSoundOn \":false}");
    EXPECT_EQ(read, expected);
    EXPECT_EQ(DataSaveModule::FromJson("{}"), DataSaveModule());
}

TEST(DataSaveModuleTest, ValuesOfTheWrongKindLeaveTheFieldAsConstructed) {
    // The kind is judged by how a number is written, so 12.0 and 1e3 are refused although their
    // values are whole. Limits are tried one step outside, such as 2147483648 for 32 bits.
    // 4294967296 would turn into 0 if it were cut to 32 bits. One bad entry makes the whole list
    // unreadable, so the 1 before it is not kept either.
    const char* wrong[] = {
        "\"bestScore\":\"12\"",
        "\"bestScore\":1.5",
        "\"bestScore\":12.0",
        "\"bestScore\":1e3",
        "\"bestScore\":2147483648",
        "\"bestScore\":-2147483649",
        "\"bestScore\":true",
        "\"bestScore\":null",
        "\"bestScore\":[12]",
        "\"date\":9223372036854775808",
        "\"date\":-9223372036854775809",
        "\"date\":\"638000000000000000\"",
        "\"isSoundOn\":0",
        "\"isSoundOn\":\"false\"",
        "\"board\":5",
        "\"board\":{\"0\":1}",
        "\"board\":[1,\"x\"]",
        "\"board\":[1,2.5]",
        "\"board\":[1,4294967296]",
        "\"board\":[[1]]",
        "\"startIds\":null",
        // Numbers no double holds, which the parser alone would refuse with the whole record.
        "\"isRate\":1e400",
        "\"bestScore\":-1e400",
        "\"date\":1e+9999",
        "\"board\":[1,1E999,0]",
    };
    DataSaveModule expected;
    // A good member beside each bad one, to show that the rest of the record is still read.
    expected.IdTheme = 2;
    for (const std::string member : wrong) {
        const std::string json = "{\"IdTheme\":2," + member + "}";
        DataSaveModule::ReadProblems problems;
        EXPECT_EQ(DataSaveModule::FromJson(json, &problems), expected) << json;
        // Takes the key from between the first two quotes: for bestScore the closing quote is at
        // index 10, so 10 - 1 = 9 characters are taken from index 1.
        const std::string name = member.substr(1, member.find('"', 1) - 1);
        EXPECT_EQ(problems.unreadable, std::vector<std::string>{name}) << json;
        // Lacks covers unreadable members as well as missing ones, so a caller can ask one
        // question before using a field.
        EXPECT_TRUE(problems.Lacks(name));
        EXPECT_FALSE(problems.Lacks("IdTheme"));
    }
}

TEST(DataSaveModuleTest, ProblemsNameTheMissingKeysAndLeaveTextsAlone) {
    DataSaveModule::ReadProblems problems;
    // The text value holds 1e400 twice, once after an escaped quote. A search for oversized
    // numbers that took that quote for the end of the text would change or report the second one.
    const auto read = DataSaveModule::FromJson(
        "{\"note\":\"1e400 \\\" 1e400\",\"bestScore\":4242,\"todayDate\":5}", &problems);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->bestScore, 4242);
    EXPECT_TRUE(problems.unreadable.empty());
    // A record has 33 keys and two of them are given here, which leaves 31. The unknown "note"
    // does not count.
    EXPECT_EQ(problems.missing.size(), 31u);
    EXPECT_TRUE(problems.Lacks("numBlockInDayCount"));
    EXPECT_FALSE(problems.Lacks("todayDate"));
}

TEST(DataSaveModuleTest, AcceptsTheWholeRangeOfEachKind) {
    const auto read = DataSaveModule::FromJson(
        "{\"bestScore\":-2147483648,\"currentScore\":2147483647,\"date\":-9223372036854775808,"
        "\"todayDate\":9223372036854775807,\"board\":[-2147483648,2147483647],\"startIds\":[]}");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->bestScore, INT32_MIN);
    EXPECT_EQ(read->currentScore, INT32_MAX);
    EXPECT_EQ(read->date, INT64_MIN);
    EXPECT_EQ(read->todayDate, INT64_MAX);
    EXPECT_EQ(read->board, (std::vector<int32_t>{INT32_MIN, INT32_MAX}));
    // An empty list is a valid value and replaces the constructed three entries.
    EXPECT_TRUE(read->startIds.empty());
}

TEST(DataSaveModuleTest, AnythingButAJsonObjectIsNoRecord) {
    // The last few include complete objects followed by more text, such as {}{}: reading must not
    // stop at the first closing brace and accept what it has.
    const char* texts[] = {"",     "5",        "[1,2]",  "\"text\"",         "null",
                           "true", "garbage",  "{",      "{\"bestScore\":1", "{\"a\":1}}",
                           "{}{}", "eyJhIjox", "{'a':1}"};
    for (const char* text : texts) {
        EXPECT_EQ(DataSaveModule::FromJson(text), std::nullopt) << text;
    }
}

TEST(DataSaveModuleTest, ResetGameKeepsEverythingButTheGameInProgress) {
    DataSaveModule r = MidGameRecord();
    r.ResetGame();
    // Built from the full sample with just the game's own fields put back, so a reset that touched
    // the best score, a date or an unlock would fail the comparison.
    DataSaveModule expected = MidGameRecord();
    expected.currentScore = 0;
    expected.board = DataSaveModule().board;
    expected.boardColor = DataSaveModule().boardColor;
    expected.startIds = {-1, -1, -1};
    expected.startBlockColor = {-1, -1, -1};
    expected.startBlockVisible = {1, 1, 1};
    EXPECT_EQ(r, expected);
}

// One change to a fresh sample record and the start of the message it should lead to.
struct DamageCase {
    const char* name;
    std::function<void(DataSaveModule&)> change;
    const char* damage;  // nullptr: the game can be restored as it is
};

// The indices depend on the sample: even cells are filled and odd ones empty, so 8 and 62 are
// checked for colour while 9 is not. Slot 0 shows piece 3, slot 1 holds piece 7 but is hidden, and
// slot 2 has -1 and waits for a new piece.
const DamageCase kDamageCases[] = {
    {"as saved", [](DataSaveModule&) {}, nullptr},
    {"short board", [](DataSaveModule& r) { r.board.resize(12); },
     "board has 12 entries, expected 64"},
    {"long colours", [](DataSaveModule& r) { r.boardColor.resize(65); },
     "boardColor has 65 entries, expected 64"},
    {"two slots", [](DataSaveModule& r) { r.startIds.pop_back(); },
     "startIds has 2 entries, expected 3"},
    {"four colours", [](DataSaveModule& r) { r.startBlockColor.push_back(1); },
     "startBlockColor has 4 entries, expected 3"},
    {"no visibility", [](DataSaveModule& r) { r.startBlockVisible.clear(); },
     "startBlockVisible has 0 entries, expected 3"},
    {"id past the catalogue", [](DataSaveModule& r) { r.startIds[1] = kPieces; },
     "startIds[1] is 30"},
    {"id past the catalogue in a used slot", [](DataSaveModule& r) { r.startIds[1] = 1 << 30; },
     "startIds[1] is 1073741824"},
    {"last id", [](DataSaveModule& r) { r.startIds[1] = kPieces - 1; }, nullptr},
    {"any negative id deals anew", [](DataSaveModule& r) { r.startIds[0] = -5; }, nullptr},
    {"filled cell colour 6", [](DataSaveModule& r) { r.boardColor[8] = 6; }, "boardColor[8] is 6"},
    {"filled cell colour -1", [](DataSaveModule& r) { r.boardColor[62] = -1; },
     "boardColor[62] is -1"},
    {"empty cell any colour", [](DataSaveModule& r) { r.boardColor[9] = 99; }, nullptr},
    {"cell value 2 is empty",
     [](DataSaveModule& r) {
         // A colour of 99 would be damage in a filled cell, so finding none shows that 2 does not
         // count as filled.
         r.board[9] = 2;
         r.boardColor[9] = 99;
     },
     nullptr},
    {"colour 5 and 0 are colours",
     [](DataSaveModule& r) {
         // Cells 0 and 2 are both filled, so these are the two ends of the allowed range, 0 to 5.
         r.boardColor[0] = 5;
         r.boardColor[2] = 0;
     },
     nullptr},
    {"shown piece colour 6", [](DataSaveModule& r) { r.startBlockColor[0] = 6; },
     "startBlockColor[0] is 6"},
    {"hidden piece colour 6", [](DataSaveModule& r) { r.startBlockColor[1] = 6; }, nullptr},
    {"slot to deal, colour -1", [](DataSaveModule& r) { r.startBlockColor[2] = -1; }, nullptr},
    {"negative score", [](DataSaveModule& r) { r.currentScore = -7; }, "currentScore is -7"},
    {"score at the top of its range", [](DataSaveModule& r) { r.currentScore = 2147483647; },
     nullptr},
};

TEST(DataSaveModuleTest, GameDamageNamesWhatARestoreCouldNotUse) {
    for (const DamageCase& c : kDamageCases) {
        DataSaveModule r = MidGameRecord();
        c.change(r);
        const auto damage = r.GameDamage(kPieces);
        if (!c.damage) {
            EXPECT_EQ(damage, std::nullopt) << c.name;
        } else {
            ASSERT_TRUE(damage) << c.name;
            // rfind with position 0 can match only at the very start, so this asks whether the
            // message begins with the expected words; more may follow them.
            EXPECT_EQ(damage->rfind(c.damage, 0), 0u) << c.name << ": " << *damage;
        }
    }
}
}  // namespace
