/*
 * Plays the leaderboard from the game-over popup through to the database: signing in, posting the
 * best score, showing the board and keeping scores between launches. Most tests plant a game that
 * is already lost, launch, wait for the popup and click its buttons, then read the outcome from
 * the harness's JSON dump. What the launch depends on, such as the sign-in answer or the planted
 * record, has to be set before it. Sign-ins take game time, so frames must run between a click and
 * its result. The last two tests quit the game before they touch its database file directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boot/game_manager.h"
#include "engine/gfx/text_label.h"
#include "playfield/gameplay_control.h"
#include "screens/lose_popup_control.h"
#include "services/api.h"
#include "services/gpg_leaderboard_manager.h"
#include "tests/support/game_harness.h"
#include "tests/support/raw_db.h"

namespace {
using namespace shipped;
// Log lines are compared whole, so the spelling and the 65 slashes must match what the game
// writes.
const std::string kSignedIn = "Login Sucess " + std::string(65, '/');
const std::string kRefused =
    "Login failed //// the local games service refuses sign-ins (gamesSignIn is fail)";

// The game-over popup of a saved game that is over as its board is built (best score 500).
void ToLosePopup(GameHarness& h) {
    // The planted game is read at launch, so it has to be in place first.
    h.Plant(kLostAlready);
    h.Launch();
    h.RunToPlayScreen();
    h.WaitForLosePopup();
}

// Each call takes a new dump. A result kept in a variable is a snapshot and does not follow later
// frames.
nlohmann::ordered_json Leaderboard(GameHarness& h) {
    return h.Dump()["services"]["leaderboard"];
}

std::vector<int64_t> Scores(GameHarness& h) {
    // Held in a variable because the loop below walks a part of it; looping over a part of the
    // temporary itself could outlive the whole.
    const auto leaderboard = Leaderboard(h);
    std::vector<int64_t> scores;
    for (const auto& row : leaderboard["service"]["scores"]) scores.push_back(row["score"]);
    return scores;
}

// Counts whole lines equal to the text, not lines that contain it.
long Said(GameHarness& h, const std::string& line) {
    const auto log = h.Dump()["log"];
    return std::count(log.begin(), log.end(), line);
}

bool BoardShown(GameHarness& h) {
    return Leaderboard(h)["service"]["leaderboardShown"].get<bool>();
}

std::string LabelText(GameHarness& h, const std::string& name) {
    // The cast gives null for a null pointer as well as for a node that is not a label. The text
    // returned then names the label, so the failed comparison explains itself.
    auto* label = dynamic_cast<TextLabel*>(h.game().world().screenRoot().Find(name));
    return label != nullptr ? label->text : "(no label " + name + ")";
}

// Signs in from the popup's button and waits for the board it opens.
void SignInFromThePopup(GameHarness& h) {
    h.Click("bLeaderboardClick");
    // Up to a second of frames. It suits only tests whose sign-in succeeds, as the board does not
    // open otherwise.
    h.FramesUntil([&h] { return BoardShown(h); }, 60);
}
}  // namespace

TEST(LeaderboardFlowTest, ThePopupsButtonSignsInPostsTheBestAndShowsTheBoard) {
    GameHarness h;
    ToLosePopup(h);
    ASSERT_FALSE(API::IsPauseSystem);
    EXPECT_TRUE(Scores(h).empty()) << "a player who never signed in posts nothing";
    const size_t sounds = h.Sounds().size();

    h.Click("bLeaderboardClick");
    // Set within the click itself, while the sign-in is still waiting for its answer.
    EXPECT_TRUE(API::IsPauseSystem);
    EXPECT_EQ(h.Sounds().size(), sounds) << "the leaderboard button is silent";
    EXPECT_EQ(Leaderboard(h)["service"]["signIn"], "signing in");
    EXPECT_FALSE(BoardShown(h));

    h.Wait(0.6);
    const auto lb = Leaderboard(h);
    EXPECT_TRUE(lb["isLoginSuccess"]);
    EXPECT_EQ(lb["userName"], "Player");
    EXPECT_EQ(lb["service"]["leaderboardRequests"], 2);
    // 500 is the best score of the planted record, not the score of the game just lost.
    EXPECT_EQ(Scores(h), std::vector<int64_t>{500});
    EXPECT_EQ(Said(h, kSignedIn), 1);
    EXPECT_EQ(Said(h, "Update Score Success"), 1);
    EXPECT_TRUE(BoardShown(h));
    EXPECT_EQ(LabelText(h, "tPlayer"), "Player");
    // The player's own score is the only one in the table.
    EXPECT_EQ(LabelText(h, "tRank"), "Rank 1 of 1");
    EXPECT_TRUE(h.Dump()["dataSave"]["isLoginedGoogle"]);

    // The sign-in is kept, and so is the score: the next launch signs in by itself.
    h.Quit();
    h.Launch();
    h.Frames(1);
    EXPECT_TRUE(h.Dump()["dataSave"]["isLoginedGoogle"]);
    // This launch opened no popup, so the 500 was read back from the database, not posted again.
    EXPECT_EQ(Scores(h), std::vector<int64_t>{500});
    EXPECT_EQ(Leaderboard(h)["service"]["scoresKept"], "settings.db");
}

TEST(LeaderboardFlowTest, AFailedSignInShowsNothingAndTheNextPressTriesAgain) {
    GameHarness h;
    // Has to precede the launch inside ToLosePopup.
    h.signIn = SignInAnswer::Fail;
    ToLosePopup(h);
    h.Click("bLeaderboardClick");
    h.Wait(0.6);
    EXPECT_EQ(Said(h, kRefused), 1);
    EXPECT_FALSE(Leaderboard(h)["isLoginSuccess"]);
    EXPECT_FALSE(BoardShown(h));
    EXPECT_FALSE(h.Dump()["dataSave"]["isLoginedGoogle"]);

    // The refusal must leave the button working: the second press asks again, which takes both the
    // log lines and the sign-ins asked to 2.
    h.Click("bLeaderboardClick");
    h.Wait(0.6);
    EXPECT_EQ(Said(h, kRefused), 2);
    EXPECT_EQ(Leaderboard(h)["service"]["signInsAsked"], 2);
    EXPECT_TRUE(Scores(h).empty());
}

TEST(LeaderboardFlowTest, ASignInThatNeverAnswersHoldsNothingUp) {
    GameHarness h;
    h.signIn = SignInAnswer::Never;
    // With only three by three squares dealt, the moves below can end the second game in four
    // drops.
    h.DealOnly(kSquare3);
    ToLosePopup(h);
    h.Click("bLeaderboardClick");
    h.FramesUntil([] { return LosePopupControl::instance->canReplay(); }, 200);
    h.Click("bLeaderboardClick");
    // The second press came while the first sign-in was unanswered, so it started no other.
    EXPECT_EQ(Leaderboard(h)["service"]["signInsAsked"], 1) << "one sign-in is under way";

    h.Click("bPlayArea");
    h.Wait(0.5);
    ASSERT_FALSE(Play().isFailed);
    h.Drag(h.FirstWaitingSlot(), 1, 1);
    // One point for each of the square's 3 x 3 blocks; no line is complete.
    EXPECT_EQ(Play().score(), 9);
    // A square's origin is its centre, so the four fill columns and rows 0 to 5. No line reaches 8
    // blocks, and the strips left are two cells wide, too narrow for another square. Slots are
    // looked up each time because the fourth piece comes after a refill.
    for (const auto& [x, y] : {std::pair{4, 1}, std::pair{1, 4}, std::pair{4, 4}}) {
        h.Drag(h.FirstWaitingSlot(), x, y);
    }
    ASSERT_TRUE(Play().isLost());
    h.WaitForLosePopup();
    EXPECT_EQ(Leaderboard(h)["service"]["signIn"], "signing in");
    EXPECT_EQ(Said(h, kSignedIn), 0);
    EXPECT_TRUE(Scores(h).empty());
}

TEST(LeaderboardFlowTest, ASignInAtLaunchPostsNothingAndTheNextPopupPostsTheBest) {
    GameHarness h;
    // Makes the launch sign in by itself, with no press of the button.
    h.EditRecord([](DataSaveModule& r) { r.isLoginedGoogle = true; });
    h.Plant(kLostAlready);
    h.Launch();
    h.RunToPlayScreen();
    EXPECT_TRUE(Leaderboard(h)["isLoginSuccess"]) << "signed in during the loading screen";
    // Signing in alone sends no score; the post waits for the popup to open.
    EXPECT_TRUE(Scores(h).empty());
    h.WaitForLosePopup();
    EXPECT_EQ(Scores(h), std::vector<int64_t>{500});
    // The score is already in the table, but the success line is checked only after one more
    // frame.
    h.Frames(1);
    EXPECT_EQ(Said(h, "Update Score Success"), 1);
    EXPECT_FALSE(BoardShown(h)) << "the opening's post opens no board";
}

TEST(LeaderboardFlowTest, TheBoardTakesThePressesMeantForThePopupBelowAndEscapeClosesIt) {
    GameHarness h;
    ToLosePopup(h);
    SignInFromThePopup(h);
    // Replay must be ready before the press below. Otherwise the popup would ignore it anyway, and
    // the check would not show that the board took it.
    h.FramesUntil([] { return LosePopupControl::instance->canReplay(); }, 200);
    EXPECT_TRUE(Play().isFailed);

    // Replay lies under the board: its press is the board's.
    h.Click("bPlayArea");
    h.Wait(0.2);
    EXPECT_TRUE(Play().LosePopup->activeInHierarchy());
    EXPECT_TRUE(BoardShown(h));

    // The count before the key press is also the index of the first sound played after it.
    const size_t sounds = h.Sounds().size();
    h.Key("Escape");
    EXPECT_FALSE(BoardShown(h));
    EXPECT_EQ(h.Sounds()[sounds], "AC_BUTTON");
    EXPECT_TRUE(Play().LosePopup->activeInHierarchy());
    EXPECT_TRUE(Play().isFailed) << "the game under the board stays lost";

    // Signed in, the button shows the board at once.
    h.Click("bLeaderboardClick");
    EXPECT_TRUE(BoardShown(h));
    h.Click("CloseLeaderboard");
    EXPECT_FALSE(BoardShown(h));
    // The same press as before, now with no board above it, starts a new game.
    h.Click("bPlayArea");
    h.Wait(0.5);
    EXPECT_FALSE(Play().LosePopup->activeInHierarchy());
    EXPECT_FALSE(Play().isFailed);
}

TEST(LeaderboardFlowTest, ADamagedScoresTableCostsNothingOfTheRecord) {
    GameHarness h;
    // Theme 2 and sound off are among the fields that must come through the damage unchanged.
    h.EditRecord([](DataSaveModule& r) {
        r.IdTheme = 2;
        r.isSoundOn = false;
    });
    ToLosePopup(h);
    SignInFromThePopup(h);
    h.Quit();
    // The record to compare with is taken after a relaunch, so it holds what the store gives back.
    // The game then quits before the file is damaged.
    h.Launch();
    h.Frames(1);
    auto before = h.Dump()["dataSave"];
    h.Quit();
    DamageRootPage(h.dataDir() / "settings.db", "leaderboard_scores");

    h.Launch();
    h.Frames(1);
    const auto d = h.Dump();
    const auto log = d["log"];
    const auto line = std::find_if(log.begin(), log.end(), [](const auto& l) {
        // The parameter is auto, so get needs the word template before it to be read as a template
        // call.
        return l.template get<std::string>().find(
                   "is damaged outside its settings (in the table leaderboard_scores)") !=
               std::string::npos;
    });
    // Stops the test here when nothing is found, since the next line reads through the iterator.
    ASSERT_NE(line, log.end()) << log.dump(1);
    EXPECT_NE(line->get<std::string>().find("moved it to settings.db.damaged-"), std::string::npos);
    // Every field as it was but the stamps of the last save.
    auto after = d["dataSave"];
    for (const char* stamp : {"todayDate", "numBlockInDayCount"}) {
        before.erase(stamp);
        after.erase(stamp);
    }
    EXPECT_EQ(after, before) << log.dump(1);
    EXPECT_TRUE(Scores(h).empty());

    // The new file takes the next post, which the launch after keeps.
    h.Wait(0.6);
    // The record still says signed in, so this launch signed in by itself; the wait gives it time
    // to finish before the post.
    ASSERT_TRUE(Leaderboard(h)["isLoginSuccess"]);
    GPG_LeaderboardManager::instance->OnAddScoreToLeaderBoard(700, false);
    h.Frames(1);
    h.Quit();
    h.Launch();
    h.Frames(1);
    EXPECT_EQ(Scores(h), std::vector<int64_t>{700});
}

TEST(LeaderboardFlowTest, ATableOfTheWrongShapeIsLeftAsItIsAndTheScoresKeptForTheSession) {
    GameHarness h;
    h.Plant(kLostAlready);
    const auto file = h.dataDir() / "settings.db";
    // The unnamed RawDb is gone at the end of this statement, before the game opens the file. The
    // doubled quote is SQL's way to write one quote inside a string.
    RawDb(file).Exec(
        "CREATE TABLE leaderboard_scores(name TEXT, points INTEGER); "
        "INSERT INTO leaderboard_scores VALUES('someone else''s', 42)");
    h.Launch();
    h.RunToPlayScreen();
    // Built in full, with this run's path, because Said matches whole lines only.
    const std::string said = "leaderboard: the table leaderboard_scores in " + file.string() +
                             " has the columns (name, points), not (leaderboard, player, score, "
                             "postedAt); it is left as it is; this session's scores are kept in "
                             "memory only";
    EXPECT_EQ(Said(h, said), 1);
    EXPECT_EQ(h.Dump()["dataSave"]["bestScore"], 500);
    h.WaitForLosePopup();
    SignInFromThePopup(h);
    // Posting and showing work as usual from memory; only the keeping differs.
    EXPECT_EQ(Scores(h), std::vector<int64_t>{500});
    EXPECT_EQ(Leaderboard(h)["service"]["scoresKept"], "memory");
    h.Quit();
    RawDb raw(file);
    // Read after the game has quit. The old row is unchanged, and the count of 1 shows that the
    // 500 was not added to this table.
    EXPECT_EQ(raw.Query("SELECT name || ':' || points FROM leaderboard_scores"),
              "someone else's:42");
    EXPECT_EQ(raw.Query("SELECT count(*) FROM leaderboard_scores"), "1");
}
