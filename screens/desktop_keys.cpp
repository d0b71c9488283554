#include "screens/desktop_keys.h"

#include <algorithm>
#include <cmath>

#include "art/palette.h"
#include "engine/core/focus.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/io/platform.h"
#include "playfield/gameplay_control.h"
#include "screens/ui_top_control.h"
#include "services/house_ad_view.h"

namespace {
// The digit keys that pick up the piece of each slot.
constexpr const char* kSlotKeys[] = {"1", "2", "3"};

// The name a script's `click` takes for the button an area belongs to.
nlohmann::ordered_json ButtonName(const Node* area) {
    if (area == nullptr) return nullptr;
    return area->parent() != nullptr ? area->parent()->name() : area->name();
}

// The lowest slot wins when several digits go down in the same frame; -1 means none did.
int PickKey(const Input& input) {
    for (int k = 0; k < 3; ++k) {
        if (input.GetKeyDown(kSlotKeys[k])) return k;
    }
    return -1;
}

bool MovesFocus(const NavCommands& c) {
    return c.dx != 0 || c.dy != 0 || c.next || c.previous || c.confirm;
}
}  // namespace

DesktopKeys::DesktopKeys(GameplayControl& play, UITopControl& bar, Platform& platform)
    : Node("DesktopKeys"), play_(play), bar_(bar), platform_(platform) {
    ring_ = &AddChild<FocusRing>(palette::kBarFillTop, palette::kBarTrackEdge);
}

// Only pointers are kept, so the panel and its button must outlive their use here.
void DesktopKeys::AddPanel(Node& panel, Button& close) {
    panels_.push_back({&panel, &close});
}

void DesktopKeys::AddPanel(Node& panel) {
    panels_.push_back({&panel, nullptr});
}

// Each change from hidden to shown takes the next number from openings_, so a later opening ranks
// higher, and a reopened panel starts with a cleared focus. A second call in the same frame does
// not count a panel twice, because its shown flag is already set.
void DesktopKeys::NoteOpenings() {
    for (Entry& e : panels_) {
        const bool shown = e.panel->activeInHierarchy();
        if (shown && !e.shown) {
            e.openedAt = ++openings_;
            e.focus = {};
        }
        e.shown = shown;
    }
}

// Goes by the flags NoteOpenings set, so that must run first. nullptr means the keys belong to the
// board.
DesktopKeys::Entry* DesktopKeys::LastOpened() {
    Entry* last = nullptr;
    for (Entry& e : panels_) {
        if (e.shown && (last == nullptr || e.openedAt > last->openedAt)) last = &e;
    }
    return last;
}

// Keeps the focus while its area is still listed. Otherwise it takes the area nearest the last
// position, then first if that is listed, then whatever Along gives without a start. The old
// pointer is only compared, not followed, until it is found in the list; focus.at stands in for
// it.
HitArea* DesktopKeys::Settle(const std::vector<HitArea*>& areas, Focus& focus, HitArea* first) {
    HitArea* area = focus.area;
    if (std::find(areas.begin(), areas.end(), area) == areas.end()) {
        area = focus.area != nullptr ? focus::Nearest(areas, focus.at) : nullptr;
        if (area == nullptr) {
            const bool firstThere = std::find(areas.begin(), areas.end(), first) != areas.end();
            area = firstThere ? first : focus::Along(areas, nullptr, 0);
        }
    }
    // Stored even when the area is unchanged, so the saved position follows an area that moves.
    if (area != nullptr) focus = {area, area->position()};
    return area;
}

void DesktopKeys::Update() {
    NoteOpenings();
    const Input& input = world()->input();
    if (input.GetKeyDown("F11")) platform_.ToggleFullscreen();
    // Asked before Read takes in this frame's keys, so a move or confirm made while no ring showed
    // does not act on a focus the player could not see.
    const bool ringShown = nav_.keysInUse();
    const NavCommands c = nav_.Read(input, Time::deltaTime());
    const int pick = PickKey(input);
    if (c.any() || pick >= 0) {
        // The digit is not passed on: slot keys do nothing while a panel is open.
        if (Entry* open = LastOpened()) {
            PanelKeys(*open, c, ringShown);
        } else {
            BoardKeys(c, pick, ringShown);
        }
    }
    UpdateRing();
}

void DesktopKeys::PanelKeys(Entry& open, const NavCommands& c, bool ringShown) {
    // Closing needs no ring. A panel added without a close button, or whose button is not
    // interactable, stays open and the key is used up.
    if (c.back || c.menu) {
        if (open.close != nullptr && open.close->interactable && open.close->onClick) {
            open.close->onClick();
        }
        return;
    }
    const std::vector<HitArea*> areas = focus::Pressables(*open.panel);
    HitArea* at = Settle(areas, open.focus, open.close != nullptr ? &open.close->area() : nullptr);
    if (at == nullptr || !ringShown) return;
    at = focus::Toward(areas, at, c.dx, c.dy);
    if (c.next) at = focus::Along(areas, at, 1);
    if (c.previous) at = focus::Along(areas, at, -1);
    // Stored before the press, since onPress may change or close the panel.
    open.focus = {at, at->position()};
    // As a tap on it: a greyed button takes it and does nothing.
    if (c.confirm && at->onPress) at->onPress();
}

void DesktopKeys::BoardKeys(const NavCommands& c, int pick, bool ringShown) {
    if (play_.heldByKeys()) {
        HeldKeys(c, pick);
        return;
    }
    // A piece under the pointer, or flying back to its slot: the keys wait for it, as the pause
    // button cannot be pressed during a drag either.
    if (play_.moveBlock != nullptr && play_.moveBlock->activeSelf()) return;
    // A digit comes before the other commands of the frame and works without a ring.
    if (pick >= 0) {
        Hold(pick);
        return;
    }
    if (c.next || c.previous) {
        // The piece focused, or else the first (or last) waiting one.
        const int focused = SlotOf(boardFocus_.area);
        const int n = static_cast<int>(play_.listStartBlock.size());
        // The search starts on the focused slot itself, so a waiting piece there is picked up
        // first. The -1 leaves no slot out.
        HoldNext(focused >= 0 ? focused : (c.next ? 0 : n - 1), c.next ? 1 : -1, -1);
        return;
    }
    if (c.menu) {
        bar_.ShowPauseMenu();
        return;
    }
    const std::vector<HitArea*> areas = BoardAreas();
    HitArea* at = Settle(areas, boardFocus_, SlotArea(0));
    if (at == nullptr || !ringShown || !MovesFocus(c)) return;
    at = focus::Toward(areas, at, c.dx, c.dy);
    boardFocus_ = {at, at->position()};
    if (!c.confirm) return;
    if (const int slot = SlotOf(at); slot >= 0) {
        Hold(slot);
    } else if (at->onPress) {
        at->onPress();
    }
}

// Carries out one action per frame: a digit first, then next or previous, cancel, drop and last a
// move.
void DesktopKeys::HeldKeys(const NavCommands& c, int pick) {
    const int held = HeldSlot();
    if (pick >= 0) {
        // Only for a piece that can be picked up: the one held stays held otherwise.
        if (pick != held && Waiting(pick)) Hold(pick);
    } else if (c.next || c.previous) {
        // Starts beside the held slot and leaves that one out: with slot 2 of three held, next
        // tries 0 and then 1.
        HoldNext(held + (c.next ? 1 : -1), c.next ? 1 : -1, held);
    } else if (c.back || c.menu) {
        play_.CancelHeld();
    } else if (c.confirm) {
        play_.DropHeld();
    } else if (c.dx != 0 || c.dy != 0) {
        play_.MoveHeld(c.dx, c.dy);
    }
}

HitArea* DesktopKeys::SlotArea(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= play_.listStartBlock.size()) return nullptr;
    return play_.listStartBlock[static_cast<size_t>(slot)]->hitArea;
}

int DesktopKeys::SlotOf(const HitArea* area) const {
    for (size_t k = 0; k < play_.listStartBlock.size(); ++k) {
        // Without the null test, an empty focus would match a slot whose hitArea is null.
        if (area != nullptr && play_.listStartBlock[k]->hitArea == area) return static_cast<int>(k);
    }
    return -1;
}

// Gives -1 unless the keys hold the piece, so a pointer drag does not count.
int DesktopKeys::HeldSlot() const {
    const auto& slots = play_.listStartBlock;
    const auto it = std::find(slots.begin(), slots.end(), play_.startBlock());
    return play_.heldByKeys() && it != slots.end() ? static_cast<int>(it - slots.begin()) : -1;
}

// Inactive pieces and buttons are left out, which makes Settle move the focus off them.
std::vector<HitArea*> DesktopKeys::BoardAreas() const {
    std::vector<HitArea*> areas;
    for (const Block* piece : play_.listStartBlock) {
        if (piece->hitArea != nullptr && piece->hitArea->activeInHierarchy()) {
            areas.push_back(piece->hitArea);
        }
    }
    for (Button* b : {bar_.ButtonSetting, bar_.ButtonChooseThem, bar_.ButtonChoseChar}) {
        if (b != nullptr && b->activeInHierarchy()) areas.push_back(&b->area());
    }
    return areas;
}

bool DesktopKeys::Waiting(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= play_.listStartBlock.size()) return false;
    const Block& piece = *play_.listStartBlock[static_cast<size_t>(slot)];
    return piece.activeSelf() && piece.haveMatchPos();
}

bool DesktopKeys::Hold(int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= play_.listStartBlock.size()) return false;
    // A refused hold leaves boardFocus_ where it was.
    if (!play_.HoldByKeys(*play_.listStartBlock[static_cast<size_t>(slot)])) return false;
    // Once it is let go, the focus lands on the waiting piece nearest its slot.
    if (HitArea* area = SlotArea(slot)) boardFocus_ = {area, area->position()};
    return true;
}

void DesktopKeys::HoldNext(int first, int by, int skip) {
    const int n = static_cast<int>(play_.listStartBlock.size());
    for (int i = 0; i < n; ++i) {
        // The second modulo brings negative sums back into range. With three slots, previous from
        // held slot 0 starts at -1 and gives 2, then 1, then 0, which is skipped. An empty list
        // never gets here, so n is not zero.
        const int k = ((first + by * i) % n + n) % n;
        if (k == skip) continue;
        if (Waiting(k) && Hold(k)) return;
    }
}

void DesktopKeys::UpdateRing() {
    // The keys just handled may have opened or closed a panel, so openings are noted again before
    // the ring is placed.
    NoteOpenings();
    focused_ = nullptr;
    focusPanel_ = nullptr;
    // A piece held by keys takes the ring before any panel or board focus.
    if (play_.heldByKeys()) {
        RingHeldPiece();
        return;
    }
    if (nav_.keysInUse()) {
        if (Entry* open = LastOpened()) {
            focused_ = Settle(focus::Pressables(*open->panel), open->focus,
                              open->close != nullptr ? &open->close->area() : nullptr);
            focusPanel_ = open->panel;
        } else {
            focused_ = Settle(BoardAreas(), boardFocus_, SlotArea(0));
        }
    }
    ring_->Around(focused_);
}

// The box is in the piece's own units, so its middle and half size are scaled before use. The
// added 0.5 reaches from the centre of the outer cells to their edge: x from 0 to 2 gives a middle
// of 1 and a half width of 1.5, times the scale.
void DesktopKeys::RingHeldPiece() {
    // Round the board cells its blocks cover.
    const Block& piece = *play_.moveBlock;
    const Block::Bounds box = piece.ShownCellBounds();
    // A minimum above the maximum is an empty box, with no cell to ring.
    if (box.min.x > box.max.x) {
        ring_->Around(nullptr);
        return;
    }
    const Vec3 at = piece.position(), scale = piece.lossyScale();
    const Vec3 middle{(box.min.x + box.max.x) / 2 * scale.x, (box.min.y + box.max.y) / 2 * scale.y,
                      0};
    ring_->Around(at + middle, ((box.max.x - box.min.x) / 2 + 0.5f) * std::fabs(scale.x),
                  ((box.max.y - box.min.y) / 2 + 0.5f) * std::fabs(scale.y));
}

nlohmann::ordered_json DesktopKeys::State(const HouseAdView& ad) const {
    const bool adHasKeys = ad.focused() != nullptr;
    const Node* focus = adHasKeys ? ad.focused() : focused_;
    const Node* panel = adHasKeys ? &ad : focusPanel_;
    nlohmann::ordered_json held = nullptr, cell = nullptr;
    if (play_.heldByKeys()) {
        const auto& slots = play_.listStartBlock;
        const auto slot = std::find(slots.begin(), slots.end(), play_.startBlock());
        if (slot != slots.end()) held = slot - slots.begin();
        cell = {play_.keyCell().x, play_.keyCell().y};
    }
    return {{"focus", ButtonName(focus)},
            {"panel", panel != nullptr ? nlohmann::ordered_json(panel->name()) : nullptr},
            {"held", std::move(held)},
            {"cell", std::move(cell)}};
}
