#include "screens/lose_popup_control.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "boot/game_manager.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/platform.h"
#include "playfield/gameplay_control.h"
#include "screens/count_up.h"
#include "services/api.h"
#include "services/gpg_leaderboard_manager.h"
#include "services/store_page.h"
#include "sound/audio_manager.h"

LosePopupControl* LosePopupControl::instance = nullptr;

namespace {
constexpr float kCountUpDelay = 1;
constexpr float kShareCheckSeconds = 0.05f;

// Clears the way for a new picture, so that the share waits for it instead of attaching the last
// one. Only a file (or a link, itself) goes: a folder of that name is the player's, and is kept.
void DeleteOldPicture(const std::filesystem::path& path, Log& log) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return;
    if (status.type() == std::filesystem::file_type::directory) {
        log.Write("share: " + path.string() +
                  " is a folder, so no picture can be written there; it is left as it is");
        return;
    }
    if (!std::filesystem::remove(path, ec) && ec) {
        log.Write("share: cannot delete the old picture " + path.string() + ": " + ec.message());
    }
}

// A folder or anything else of the picture's name is not the picture.
bool PictureWritten(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

DataSaveModule& Record() {
    return *GameManager::instance->dataSave;
}
}  // namespace

LosePopupControl::LosePopupControl(GameplayControl& play) : Node("LosePopupControl"), play_(play) {
    instance = this;
}

LosePopupControl::~LosePopupControl() {
    if (instance == this) instance = nullptr;
}

void LosePopupControl::OnEnable() {
    ImgNewScore->SetActive(false);
    score_ = 0;
    canReplay_ = false;
    ani->SetFloat("Speed", 1);
    ani->Play();
    // A literal assigned straight to the string trips a false -Wrestrict in g++ 12.
    tScore->text = std::string("0");
    bestAtOpening_ = play_.bestScore();
    tBest->text = std::to_string(bestAtOpening_);
    StartRoutine(IncreaseScore());
    // The count-up's first pass has saved the finished game, so the record's best includes it.
    play_.setBestScore(Record().bestScore);
    GPG_LeaderboardManager* leaderboard = GPG_LeaderboardManager::instance;
    if (leaderboard != nullptr && leaderboard->isLoginSuccess) {
        leaderboard->OnAddScoreToLeaderBoard(int64_t{Record().bestScore}, false);
    }
}

Routine LosePopupControl::IncreaseScore() {
    const int finalScore = play_.score();
    API::Instance->LogEvent("Score", "Turn", int64_t{finalScore});
    ClearGameData();
    co_await WaitSeconds{kCountUpDelay};
    for (bool last = RoundHalfEven(score_) >= finalScore; !last;) {
        const CountUpFrame frame = NextCountUpFrame(score_, finalScore);
        score_ = frame.shown;
        tScore->text = std::to_string(frame.label);
        last = frame.last;
        co_await NextFrame{};
    }
    canReplay_ = true;
    // The record's best already holds this game; beating the best shown at opening is what makes
    // it a new one.
    if (finalScore > bestAtOpening_ && finalScore >= Record().bestScore) {
        UpdateNewBestFromLeaderboard(finalScore);
    }
}

void LosePopupControl::ClearGameData() {
    for (size_t k = 0; k < play_.listStartBlock.size(); ++k) {
        Block& piece = *play_.listStartBlock[k];
        piece.InitBlock(GameManager::instance->GetRandomBlockId());
        piece.setBlockColor(play_.ListColorBlock[k]);
        play_.state().SetSlot(k, piece.id, piece.blockColor(), true, *GameManager::instance);
        piece.setHaveMatchPos(true);
        piece.SetActive(true);
        piece.NewBlockEffect();
    }
    for (auto& column : play_.grids) {
        for (Grid* cell : column) cell->Empty();
    }
    play_.InitDataAndSave();
}

void LosePopupControl::UpdateNewBestFromLeaderboard(int newBest) {
    DataSaveModule& record = Record();
    ImgNewScore->SetActive(true);
    record.bestScore = std::max(record.bestScore, newBest);
    play_.setBestScore(record.bestScore);
    tBest->text = std::to_string(record.bestScore);
    GameManager::instance->SaveData();
}

void LosePopupControl::bPlayClick() {
    if (!canReplay_) return;
    AudioManager::instance->PlaySound(AudioClipType::AC_BUTTON);
    play_.StartNewGame();
    SetActive(false);
}

void LosePopupControl::bLeaderboardClick() {
    if (GPG_LeaderboardManager::instance != nullptr) {
        GPG_LeaderboardManager::instance->OnShowLeaderBoard();
    }
}

void LosePopupControl::bRateClick() {
    AudioManager::instance->PlaySound(AudioClipType::AC_BUTTON);
    Record().isRate = true;
    GameManager::instance->SaveData();
    play_.runtime().platform.OpenURL(store_page::Url(store_page::kApplicationIdentifier));
}

void LosePopupControl::bShareClick() {
    AudioManager::instance->PlaySound(AudioClipType::AC_BUTTON);
    Runtime& runtime = play_.runtime();
    const std::filesystem::path folder = runtime.platform.DataFolder();
    // Without a folder the path would be the root's or the working folder's: never touch those.
    if (folder.empty()) {
        runtime.log.Write(
            "share: there is no data folder to keep the picture in; nothing is shared");
        return;
    }
    const std::string path = (folder / kScreenShotFile).string();
    DeleteOldPicture(path, runtime.log);
    runtime.platform.RequestScreenshot(kScreenShotFile);
    StartRoutine(delayedShare(path, "Tessaro"));
}

Routine LosePopupControl::delayedShare(std::string screenShotPath, std::string text) {
    // A picture that is never written keeps this waiting until the popup is hidden.
    while (!PictureWritten(screenShotPath)) co_await WaitRealtime{kShareCheckSeconds};
    Runtime& runtime = play_.runtime();
    const ShareRequest request{.text = text,
                               .file = screenShotPath,
                               .mimeType = "image/png",
                               .subject = "",
                               .chooser = true};
    std::string error;
    if (!runtime.platform.Share(request, error)) {
        runtime.log.Write("share: the picture was not shared: " + error);
    }
}

void LosePopupControl::StopAni() {
    ani->SetFloat("Speed", 0);
}
