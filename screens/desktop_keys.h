#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/hit_area.h"
#include "engine/core/nav_input.h"
#include "engine/core/node.h"
#include "engine/gfx/button.h"
#include "engine/gfx/focus_ring.h"

class GameplayControl;
class HouseAdView;
class Platform;
class UITopControl;

// The keys and the gamepad of a desktop player (NavInput has the gamepad's side of each key).
//
// On the board, with no panel open: 1, 2 and 3 pick up the piece of that slot and Tab the next
// waiting one (with a piece held, either swaps it for that one); the arrows move the held piece
// over the board, Enter or Space drops it as a drag let go there would, and Escape sends it back.
// With none held, the arrows move a focus over the waiting pieces and the top bar's buttons and
// Enter presses the one focused (a piece: picks it up), and Escape presses the pause button
// (refused, as the button is, while play is stopped).
//
// With panels open, the one opened last has the keys: the arrows or Tab move the focus among its
// buttons, Enter presses the one focused, Escape closes it as its close button would (a panel
// registered without one stays). A panel opens with the focus on its close button, or else on its
// first button.
//
// The focus is ringed while keys or a pad are in use, and so is a piece held with them; after the
// pointer was used, the first move or press only shows where the focus is. F11 switches the window
// in and out of full screen.
class DesktopKeys : public Node {
public:
    DesktopKeys(GameplayControl& play, UITopControl& bar, Platform& platform);

    // A panel whose buttons the focus reaches, and Escape closes by pressing `close`.
    void AddPanel(Node& panel, Button& close);
    // A panel Escape leaves open (the game-over popup).
    void AddPanel(Node& panel);

    // What Enter would press now; none while a piece is held or the pointer was used last.
    const HitArea* focused() const { return focused_; }
    // The panel the focus is in; none on the board.
    const Node* focusedPanel() const { return focusPanel_; }
    // The ring round the focus; the wiring puts it above every panel.
    FocusRing& ring() { return *ring_; }

    // For the state dump: the button Enter would press, by the name a script's click takes, and
    // the panel it is in (a full-screen ad, which has the keys over everything, when `ad` holds
    // them); the slot and the cell of a piece held with keys.
    nlohmann::ordered_json State(const HouseAdView& ad) const;

protected:
    void Update() override;

private:
    // Where the focus of a panel, or of the board, is.
    struct Focus {
        HitArea* area = nullptr;
        Vec3 at;  // its last place, to land near it when it goes (a piece dropped)
    };
    struct Entry {
        Node* panel;
        Button* close;
        bool shown = false;
        uint64_t openedAt = 0;  // when it was last seen opening; the latest closes first
        Focus focus = {};
    };

    void NoteOpenings();
    Entry* LastOpened();
    // The focus made one of `areas`: kept, moved to the nearest when it went, or `first`.
    static HitArea* Settle(const std::vector<HitArea*>& areas, Focus& focus, HitArea* first);
    void PanelKeys(Entry& open, const NavCommands& c, bool ringShown);
    void BoardKeys(const NavCommands& c, int pick, bool ringShown);
    void HeldKeys(const NavCommands& c, int pick);
    // The waiting pieces' areas and the top bar's buttons.
    std::vector<HitArea*> BoardAreas() const;
    HitArea* SlotArea(int slot) const;
    int SlotOf(const HitArea* area) const;
    int HeldSlot() const;
    // A piece waits in `slot` that fits somewhere.
    bool Waiting(int slot) const;
    bool Hold(int slot);
    // Holds the first waiting piece of `first`, `first + by`, ... (round the end), but `skip`.
    void HoldNext(int first, int by, int skip);
    void UpdateRing();
    void RingHeldPiece();

    GameplayControl& play_;
    UITopControl& bar_;
    Platform& platform_;
    std::vector<Entry> panels_;
    uint64_t openings_ = 0;
    NavInput nav_;
    Focus boardFocus_;
    FocusRing* ring_;
    const HitArea* focused_ = nullptr;
    const Node* focusPanel_ = nullptr;
};
