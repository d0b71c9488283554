/*
 * Puts a page from the games service on screen and holds play still meanwhile. ShowLeaderboard
 * writes the page into the labels first, then opens the popup at once or, while a piece is held,
 * sets a flag that Update checks until the piece is let go. Open and CloseLeaderboard work as a
 * pair around play_.isFailed, which serves here as the mark of stopped play.
 */
#include "screens/leaderboard_panel.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/clock.h"
#include "playfield/gameplay_control.h"
#include "services/local_games_service.h"
#include "sound/audio_manager.h"

namespace {
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "23 Dec 2026" for a local time in ticks.
std::string ShortDate(int64_t ticks) {
    using namespace std::chrono;
    // Ticks count from 1 January of year 1, so 0 gives "1 Jan 1", and negative values are raised
    // to 0 first. The integer divisions drop the time of day.
    const int64_t day = std::max<int64_t>(ticks, 0) / kTicksPerSecond / 86400;
    const year_month_day date{sys_days{year{1} / January / 1} + days{day}};
    return std::to_string(static_cast<unsigned>(date.day())) + " " +
           kMonths[static_cast<unsigned>(date.month()) - 1] + " " +
           std::to_string(static_cast<int>(date.year()));
}
}  // namespace

LeaderboardPanel::LeaderboardPanel(GameplayControl& play, LocalGamesService& games)
    : Node("LeaderboardPanel"), play_(play), games_(games) {
    games_.SetLeaderboardView(this);
}

LeaderboardPanel::~LeaderboardPanel() {
    // A view registered after this one keeps its place.
    if (games_.leaderboardView() == this) games_.SetLeaderboardView(nullptr);
}

bool LeaderboardPanel::leaderboardShown() const {
    return popup != nullptr && popup->activeInHierarchy();
}

void LeaderboardPanel::ShowLeaderboard(const LeaderboardPage& page) {
    Fill(page);
    // A piece held under the pointer would be left in the air by a panel that stops play.
    if (play_.moveBlock != nullptr && play_.moveBlock->activeSelf()) {
        waiting_ = true;
        return;
    }
    Open();
}

void LeaderboardPanel::Update() {
    if (!waiting_ || (play_.moveBlock != nullptr && play_.moveBlock->activeSelf())) return;
    waiting_ = false;
    Open();
}

void LeaderboardPanel::Open() {
    // A page that comes while the popup is open only refreshes the text. Going on would read the
    // isFailed set by the first opening, and closing would then leave play stopped.
    if (leaderboardShown()) return;
    stoppedPlay_ = !play_.isFailed;
    play_.isFailed = true;
    popup->SetActive(true);
    if (ani != nullptr) {
        ani->SetFloat("Speed", 1);
        ani->Play();
    }
    play_.PlaySound(AudioClipType::AC_Popup_Open_Close);
}

void LeaderboardPanel::CloseLeaderboard() {
    play_.PlaySound(AudioClipType::AC_BUTTON);
    popup->SetActive(false);
    // If isFailed was already true before the opening, it stays true.
    if (stoppedPlay_) play_.isFailed = false;
    stoppedPlay_ = false;
}

void LeaderboardPanel::Fill(const LeaderboardPage& page) {
    if (tPlayer != nullptr) tPlayer->text = page.playerName;
    if (tRank != nullptr) {
        tRank->text = page.rank > 0 ? "Rank " + std::to_string(page.rank) + " of " +
                                          std::to_string(page.players)
                                    : std::string("Not ranked yet");
    }
    const bool any = !page.scores.empty();
    if (emptyNote != nullptr) emptyNote->SetActive(!any);
    // With 2 scores and 5 rows, rows 0 and 1 are filled and rows 2 to 4 get the free plate; scores
    // beyond the last row are not shown.
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        row.root->SetActive(any);
        const bool used = i < page.scores.size();
        row.plate->sprite = !used ? freePlate : i == 0 ? bestPlate : plate;
        row.medal->SetActive(used);
        // Places past the third share the last medal: index 5 gives medals[3].
        row.medal->sprite = medals[std::min(i, medals.size() - 1)];
        row.place->text = used ? std::to_string(i + 1) : std::string();
        row.score->text = used ? std::to_string(page.scores[i].score) : std::string();
        row.date->text = used ? ShortDate(page.scores[i].postedAt) : std::string();
    }
}
