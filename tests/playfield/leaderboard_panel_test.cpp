/*
 * Puts a leaderboard panel together by hand in the fixture's world, gives it pages and reads back
 * its labels, plates and medals. Opening the panel sets game.isFailed, which stops play, and
 * closing puts back the value found at the opening. A page that arrives while moveBlock is active
 * waits until the drag ends. For as long as it lives, the panel is also the view on which the
 * games service shows its pages.
 */
#include "screens/leaderboard_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/local_games_service.h"
#include "tests/playfield/playfield_fixture.h"

namespace {
// 2026-12-23 and 2026-03-01, at noon.
constexpr int64_t kDecember23 = 639335808000000000LL + 12 * 3600 * kTicksPerSecond;
// 23 December is day 357 of 2026 and 1 March is day 60, which leaves 297 days of 86400 seconds.
constexpr int64_t kMarch1 = kDecember23 - 297LL * 86400 * kTicksPerSecond;

// The painter draws nothing and the size is a bare 1 by 1, as the tests tell these sprites apart
// by name alone.
SpriteRef Named(const char* name) {
    return std::make_shared<const Sprite>(name, 1.f, 1.f, [](Pixmap&) {});
}

// The games service of the panel, made before the world the panel lives in and gone after it, as
// a run's is.
struct PanelService {
    PanelService() { log.SetEcho(false); }
    Log log;
    ManualClock clock{kUnixEpochTicks};
    // Members are built in the order they stand: the settings need the log, and games needs the
    // settings, the log and the clock. Moving one of them up would hand out an object not yet
    // built.
    std::unique_ptr<SettingsStore> settings = SettingsStore::InMemory(log);
    LocalGamesService games{*settings, log, clock, std::nullopt};
};

// Bases are built from left to right and destroyed in reverse, so PanelService has to stay first
// for its service to outlive the world in PlayfieldTest.
class LeaderboardPanelTest : public PanelService, public PlayfieldTest {
protected:
    LeaderboardPanelTest() {
        panel.popup = &panel.AddChild<Node>("LeaderboardPopup");
        panel.tPlayer = &panel.popup->AddChild<TextLabel>("tPlayer");
        panel.tRank = &panel.popup->AddChild<TextLabel>("tRank");
        panel.emptyNote = &panel.popup->AddChild<Node>("EmptyNote");
        panel.plate = Named("plate");
        panel.bestPlate = Named("best");
        panel.freePlate = Named("free");
        panel.medals = {Named("gold"), Named("silver"), Named("bronze"), Named("plain")};
        for (int i = 0; i < 5; ++i) {
            LeaderboardPanel::Row row;
            row.root = &panel.popup->AddChild<Node>("Row" + std::to_string(i));
            row.plate = &row.root->AddChild<SpriteView>("Plate");
            row.medal = &row.root->AddChild<SpriteView>("Medal");
            row.place = &row.medal->AddChild<TextLabel>("Place");
            row.score = &row.root->AddChild<TextLabel>("Score");
            row.date = &row.root->AddChild<TextLabel>("Date");
            panel.rows.push_back(row);
        }
        panel.popup->SetActive(false);
    }

    // The initialisers run in the order written, so rank looks at scores before the last one moves
    // it away. A page without scores gets rank 0, which the panel words as not ranked yet.
    static LeaderboardPage Page(std::vector<LeaderboardPage::Entry> scores) {
        return {.playerName = "Ada",
                .rank = scores.empty() ? 0 : 3,
                .players = 12,
                .scores = std::move(scores)};
    }

    // The world owns the panel. This reference is set before the constructor's body runs, although
    // it stands below it, so the body can fill in the panel's parts.
    LeaderboardPanel& panel = world.screenRoot().AddChild<LeaderboardPanel>(game, games);
};
}  // namespace

TEST_F(LeaderboardPanelTest, ThePageFillsTheRowsBestFirstAndTheFreePlacesStayEmpty) {
    // Four scores for five rows leave one place free. The last date is 0 ticks, the first day of
    // year 1, hence "1 Jan 1".
    panel.ShowLeaderboard(Page({{900, kDecember23}, {450, kMarch1}, {30, kMarch1}, {20, 0}}));
    ASSERT_TRUE(panel.leaderboardShown());
    EXPECT_EQ(panel.tPlayer->text, "Ada");
    EXPECT_EQ(panel.tRank->text, "Rank 3 of 12");
    EXPECT_FALSE(panel.emptyNote->activeSelf());
    // Each row as "plate medal | place | score | date", the medal in brackets when hidden.
    std::vector<std::string> seen;
    for (const LeaderboardPanel::Row& row : panel.rows) {
        EXPECT_TRUE(row.root->activeSelf());
        const std::string medal = row.medal->sprite->name();
        seen.push_back(row.plate->sprite->name() + " " +
                       (row.medal->activeSelf() ? medal : "(" + medal + ")") + " | " +
                       row.place->text + " | " + row.score->text + " | " + row.date->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "best gold | 1 | 900 | 23 Dec 2026",
                        "plate silver | 2 | 450 | 1 Mar 2026",
                        "plate bronze | 3 | 30 | 1 Mar 2026",
                        "plate plain | 4 | 20 | 1 Jan 1",
                        "free (plain) |  |  | ",
                    }));
}

TEST_F(LeaderboardPanelTest, APlayerWithNoScoreSeesTheNoteAndNoRows) {
    panel.ShowLeaderboard(Page({}));
    EXPECT_EQ(panel.tRank->text, "Not ranked yet");
    EXPECT_TRUE(panel.emptyNote->activeSelf());
    for (const LeaderboardPanel::Row& row : panel.rows) EXPECT_FALSE(row.root->activeSelf());
}

TEST_F(LeaderboardPanelTest, OverPlayItStopsPlayUntilClosedAndOverALostGameItLeavesItLost) {
    panel.ShowLeaderboard(Page({}));
    EXPECT_TRUE(game.isFailed);
    EXPECT_EQ(audio.played(), std::vector<AudioClipType>{AudioClipType::AC_Popup_Open_Close});
    // A second page while open only refreshes it.
    panel.ShowLeaderboard(Page({{5, 0}}));
    EXPECT_EQ(audio.played().size(), 1u);
    panel.CloseLeaderboard();
    EXPECT_FALSE(panel.leaderboardShown());
    // The refresh came when the opening had already set isFailed. Had it taken that as the value
    // to put back, closing would leave play stopped.
    EXPECT_FALSE(game.isFailed);
    EXPECT_EQ(audio.played().back(), AudioClipType::AC_BUTTON);

    game.isFailed = true;
    panel.ShowLeaderboard(Page({}));
    panel.CloseLeaderboard();
    EXPECT_TRUE(game.isFailed);
}

TEST_F(LeaderboardPanelTest, APageThatComesDuringADragOpensOnceThePieceIsLetGo) {
    moveBlock.SetActive(true);
    panel.ShowLeaderboard(Page({{5, 0}}));
    Frames(3);
    EXPECT_FALSE(panel.leaderboardShown());
    EXPECT_FALSE(game.isFailed);
    moveBlock.SetActive(false);
    Frames(1);
    EXPECT_TRUE(panel.leaderboardShown());
    EXPECT_TRUE(game.isFailed);
}

TEST_F(LeaderboardPanelTest, TheServiceShowsItsPagesHereWhileThePanelLives) {
    EXPECT_EQ(games.leaderboardView(), &panel);
    // The service outlives the panel, so a view left set would point at a destroyed node.
    panel.Destroy();
    Frames(1);
    EXPECT_EQ(games.leaderboardView(), nullptr);
}
