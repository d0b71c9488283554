#include "screens/desktop_keys.h"

#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/io/platform.h"
#include "playfield/gameplay_control.h"
#include "screens/ui_top_control.h"

DesktopKeys::DesktopKeys(GameplayControl& play, UITopControl& bar, Platform& platform)
    : Node("DesktopKeys"), play_(play), bar_(bar), platform_(platform) {}

void DesktopKeys::AddPanel(Node& panel, Button& close) {
    panels_.push_back({&panel, &close});
}

void DesktopKeys::NoteOpenings() {
    for (Entry& e : panels_) {
        const bool shown = e.panel->activeInHierarchy();
        if (shown && !e.shown) e.openedAt = ++openings_;
        e.shown = shown;
    }
}

DesktopKeys::Entry* DesktopKeys::LastOpened() {
    Entry* last = nullptr;
    for (Entry& e : panels_) {
        if (e.shown && (last == nullptr || e.openedAt > last->openedAt)) last = &e;
    }
    return last;
}

void DesktopKeys::Update() {
    NoteOpenings();
    const Input& input = world()->input();
    if (input.GetKeyDown("F11")) platform_.ToggleFullscreen();
    if (!input.GetKeyDown("Escape")) return;
    if (Entry* open = LastOpened()) {
        if (open->close->interactable && open->close->onClick) open->close->onClick();
        return;
    }
    // A piece held under the pointer would stay there with play stopped: the pause button cannot
    // be pressed during a drag either.
    if (play_.moveBlock != nullptr && play_.moveBlock->activeSelf()) return;
    bar_.ShowPauseMenu();
}
