#pragma once

#include <ostream>

#include "save/data_save_module.h"

// Pieces in the catalogue the tests load against.
inline constexpr int kSamplePieceCount = 30;

// A game well under way: half the board filled, one slot used, a few unlocks, and the second copy
// of the best score consistent with it.
inline DataSaveModule MidGameRecord() {
    DataSaveModule r;
    r.openGameCount = 4;
    r.currentScore = 56;
    r.bestScore = 1234;
    for (size_t i = 0; i < DataSaveModule::kBoardCells; i += 2) {
        r.board[i] = 1;
        r.boardColor[i] = static_cast<int32_t>(i % 6);
    }
    r.startIds = {3, 7, -1};
    r.startBlockColor = {2, 4, -1};
    r.startBlockVisible = {1, 0, 1};
    r.isSoundOn = false;
    r.date = 638000000000000000;
    r.todayDate = 638100000000000000;
    r.numBlockInDayCount = r.todayDate + r.bestScore;
    r.IsNotToturial = true;
    r.IdTheme = 1;
    r.ActiveTheme1 = true;
    r.ActiveCharacter2 = true;
    r.ActiveCharacter10 = true;
    return r;
}

// Failures show the record as its JSON rather than as raw bytes.
inline void PrintTo(const DataSaveModule& record, std::ostream* out) {
    *out << record.ToJson();
}
