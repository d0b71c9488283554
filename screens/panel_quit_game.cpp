#include "screens/panel_quit_game.h"

#include "engine/io/platform.h"
#include "playfield/gameplay_control.h"
#include "sound/audio_manager.h"

namespace {
// Searches depth first, the node itself before its children, and gives null when the whole subtree
// has no animator.
Animator* FirstAnimator(Node& node) {
    if (auto* ani = dynamic_cast<Animator*>(&node)) return ani;
    for (const auto& child : node.children()) {
        if (Animator* ani = FirstAnimator(*child)) return ani;
    }
    return nullptr;
}
}  // namespace

PanelQuitGame::PanelQuitGame(GameplayControl& play, Platform& platform)
    : Node("PanelQuitGame"), play_(play), platform_(platform) {}

void PanelQuitGame::OnEnable() {
    // An animator already set is kept; a search that found none is repeated at the next showing.
    if (AnimatorPopup == nullptr) AnimatorPopup = FirstAnimator(*this);
    if (AnimatorPopup != nullptr) {
        AnimatorPopup->SetFloat("Speed", 1);
        AnimatorPopup->Play();
    }
    play_.PlaySound(AudioClipType::AC_Popup_Open_Close);
}

void PanelQuitGame::BYes() {
    play_.PlaySound(AudioClipType::AC_BUTTON);
    // The record is saved after every move, but a drop's snapshot waits for its follow-up: a
    // quit right after a drop takes it now. The run's end flushes the store.
    play_.SavePendingMove();
    platform_.Quit();
}

void PanelQuitGame::BNo() {
    play_.PlaySound(AudioClipType::AC_BUTTON);
    // Hiding the panel does not lift the input block, so it is cleared here.
    play_.isFailed = false;
    SetActive(false);
}
