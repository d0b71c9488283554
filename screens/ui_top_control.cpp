#include "screens/ui_top_control.h"

#include <string>

#include "playfield/gameplay_control.h"
#include "sound/audio_manager.h"

UITopControl::UITopControl(GameplayControl& play) : Node("UITopControl"), play_(play) {}

void UITopControl::Open(Node* panel) {
    if (play_.isFailed) return;
    play_.PlaySound(AudioClipType::AC_BUTTON);
    if (panel != nullptr) panel->SetActive(true);
}

void UITopControl::ShowScore(int score) {
    if (tScore != nullptr) tScore->text = std::to_string(score);
}

void UITopControl::ShowBest(int best) {
    if (tBest != nullptr) tBest->text = std::to_string(best);
}

void UITopControl::RestartAnimation() {
    if (ani == nullptr) return;
    ani->SetFloat("Speed", 1);
    ani->SetInteger("State", 0);
    ani->Play();
}

void UITopControl::StopAni() {
    if (ani != nullptr) ani->SetFloat("Speed", 0);
}

void UITopControl::ShowPauseMenu() {
    // Set by every press, refused or not: a later pick-up closes what the press may have opened.
    isShowingPauseMenu = true;
    Open(play_.PausePopup);
}

void UITopControl::ChooseTheme() {
    Open(play_.PanelChooseTheme);
}

void UITopControl::ChooseCharacter() {
    Open(play_.PanelChooseCharacter);
}

nlohmann::ordered_json UITopControl::State() const {
    auto text = [](const TextLabel* label) {
        return label != nullptr ? label->text : std::string();
    };
    return {
        {"score", text(tScore)}, {"best", text(tBest)}, {"isShowingPauseMenu", isShowingPauseMenu}};
}
