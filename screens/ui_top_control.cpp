#include "screens/ui_top_control.h"

#include <string>

UITopControl* UITopControl::instance = nullptr;

UITopControl::UITopControl() : Node("UITopControl") {
    instance = this;
}

UITopControl::~UITopControl() {
    if (instance == this) instance = nullptr;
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
