#pragma once

// What the play-without-a-mouse scenarios share: the buttons each way of playing presses, and the
// moves made with them.
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <string>

#include "playfield/gameplay_control.h"
#include "tests/support/game_harness.h"

namespace key_play {
using nlohmann::ordered_json;

// The buttons a way of playing presses for each command.
struct Controls {
    const char* name;
    bool pad;
    std::string left, right, up, down, confirm, back, menu, next;
    friend void PrintTo(const Controls& c, std::ostream* os) { *os << c.name; }
};

inline const Controls kKeyboard{"Keyboard", false,    "Left",   "Right",  "Up",
                                "Down",     "Return", "Escape", "Escape", "Tab"};
inline const Controls kGamepad{"Gamepad", true, "dpleft", "dpright", "dpup",
                               "dpdown",  "a",  "b",      "start",   "rightshoulder"};

inline void Press(GameHarness& h, const Controls& c, const std::string& button) {
    if (c.pad) {
        h.Pad(button);
    } else {
        h.Key(button);
    }
}

inline ordered_json Keys(GameHarness& h) {
    return h.Dump()["keys"];
}

inline ordered_json Focus(GameHarness& h) {
    return Keys(h)["focus"];
}

inline bool Shown(const Node* n) {
    return n != nullptr && n->activeInHierarchy();
}

// Picks up the piece of `slot`: the keyboard by its digit, the pad by moving the focus onto it and
// pressing A.
inline void Pick(GameHarness& h, const Controls& c, int slot) {
    if (!c.pad) {
        h.Key(std::to_string(slot + 1));
        return;
    }
    const std::string wanted = "StartBlock" + std::to_string(slot);
    for (int steps = 0; steps < 4 && Focus(h) != wanted; ++steps) {
        // The first press only shows where the focus is.
        const ordered_json f = Focus(h);
        Press(h, c, f.is_string() && f.get<std::string>() > wanted ? c.left : c.right);
    }
    Press(h, c, c.confirm);
    if (Keys(h)["held"] != slot) throw HarnessFailure("the pad could not pick up that piece");
}

// Moves the held piece until its cell is (x, y), one step at a time.
inline void MoveTo(GameHarness& h, const Controls& c, int x, int y) {
    for (int steps = 0; steps < 16; ++steps) {
        const ordered_json cell = Keys(h)["cell"];
        if (cell.is_null()) throw HarnessFailure("no piece is held");
        const int cx = cell[0], cy = cell[1];
        if (cx == x && cy == y) return;
        if (cx != x) {
            Press(h, c, cx < x ? c.right : c.left);
        } else {
            Press(h, c, cy < y ? c.down : c.up);
        }
    }
    throw HarnessFailure("the held piece does not get there");
}

// A whole move: pick up, move, drop, and the drop's follow-up.
inline void KeyMove(GameHarness& h, const Controls& c, int slot, int x, int y) {
    Pick(h, c, slot);
    MoveTo(h, c, x, y);
    Press(h, c, c.confirm);
    h.Wait(0.8);
}

// Row 7 lacks its first cell; three single blocks wait.
inline const PlantedGame kRowGap{.rows = {"........", "........", "........", "........",
                                          "........", "........", "........", ".2345012"},
                                 .ids = {shipped::kSingle, shipped::kSingle, shipped::kSingle}};
}  // namespace key_play
