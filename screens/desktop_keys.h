#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/node.h"
#include "engine/gfx/button.h"

class GameplayControl;
class Platform;
class UITopControl;

// The keys a desktop player reaches for. Escape closes the panel opened last, as its close button
// would, and with none open it presses the pause button (refused, as the button is, while play is
// stopped). F11 switches the window in and out of full screen.
class DesktopKeys : public Node {
public:
    DesktopKeys(GameplayControl& play, UITopControl& bar, Platform& platform);

    // A panel Escape closes by pressing `close`.
    void AddPanel(Node& panel, Button& close);

protected:
    void Update() override;

private:
    struct Entry {
        Node* panel;
        Button* close;
        bool shown = false;
        uint64_t openedAt = 0;  // when it was last seen opening; the latest closes first
    };

    void NoteOpenings();
    Entry* LastOpened();

    GameplayControl& play_;
    UITopControl& bar_;
    Platform& platform_;
    std::vector<Entry> panels_;
    uint64_t openings_ = 0;
};
