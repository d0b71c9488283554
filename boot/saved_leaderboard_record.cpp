/*
 * Reaches the saved game through the GameManager instance, looked up anew on each call, so the
 * record may be loaded or replaced between calls.
 */
#include "boot/saved_leaderboard_record.h"

#include "boot/game_manager.h"

int SavedLeaderboardRecord::bestScore() const {
    const GameManager* gm = GameManager::instance;
    return gm != nullptr && gm->dataSave ? gm->dataSave->bestScore : 0;
}

void SavedLeaderboardRecord::SetLoginedGoogle(bool signedIn, bool save) {
    GameManager* gm = GameManager::instance;
    if (gm == nullptr || !gm->dataSave) return;
    gm->dataSave->isLoginedGoogle = signedIn;
    if (save) gm->SaveData();
}
