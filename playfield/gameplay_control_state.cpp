// The play screen's part of the state dump (docs/scripting.md).
#include <nlohmann/json.hpp>

#include "playfield/gameplay_control.h"

namespace {
using nlohmann::ordered_json;

ordered_json Piece(const Block& b) {
    ordered_json fits = ordered_json::array();
    for (const Grid* g : b.listGridsCanMatch) fits.push_back({g->X, g->Y});
    return {{"id", b.id},
            {"blockColor", static_cast<int>(b.blockColor())},
            {"shown", b.activeSelf()},
            {"haveMatchPos", b.haveMatchPos()},
            {"listGridsCanMatch", std::move(fits)}};
}

bool Shown(const Node* n) {
    return n != nullptr && n->activeInHierarchy();
}
}  // namespace

ordered_json GameplayControl::State() const {
    // The board is built by the screen's start: before it there is no game to show.
    if (listAllGrids.size() != 64) return nullptr;
    ordered_json play;
    play["score"] = score();
    play["bestScore"] = bestScore();
    play["isFailed"] = isFailed;
    play["isLost"] = isLost();
    play["comboMatchCount"] = comboMatchCount;
    play["TimePlay"] = TimePlay;
    ordered_json cells = ordered_json::array();
    for (size_t x = 0; x < 8; ++x) {
        for (size_t y = 0; y < 8; ++y) {
            const Grid& g = *grids[x][y];
            cells.push_back({{"X", g.X},
                             {"Y", g.Y},
                             {"haveBlockCell", g.haveBlockCell()},
                             {"gridCol", static_cast<int>(g.gridCol())},
                             {"subGrid", g.subGrid->activeSelf()},
                             {"hintGrid", g.hintGrid->activeSelf()}});
        }
    }
    play["cells"] = std::move(cells);
    ordered_json slots = ordered_json::array();
    for (const Block* b : listStartBlock) slots.push_back(Piece(*b));
    play["listStartBlock"] = std::move(slots);
    play["moveBlock"] = Piece(*moveBlock);
    play["popups"] = {{"LosePopup", Shown(LosePopup)},
                      {"RatePopup", Shown(RatePopup)},
                      {"PausePopup", Shown(PausePopup)},
                      {"QuitGamePopup", Shown(QuitGamePopup)},
                      {"PanelChooseTheme", Shown(PanelChooseTheme)},
                      {"PanelChooseCharacter", Shown(PanelChooseCharacter)},
                      {"NotificationTheme", Shown(NotificationTheme)},
                      {"NotificationCharacter", Shown(NotificationCharacter)}};
    return play;
}
