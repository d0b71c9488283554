#include "engine/core/input.h"

#include "engine/core/input_feeds.h"

void Input::PointerDown(Vec3 screen) {
    Tell<&Input::PointerDown>(screen);
    position_ = screen;
    held_ = true;
    pressedThisFrame_ = true;
}

void Input::PointerMove(Vec3 screen) {
    Tell<&Input::PointerMove>(screen);
    position_ = screen;
}

void Input::PointerUp() {
    Tell<&Input::PointerUp>();
    if (!held_) return;
    held_ = false;
    releasedThisFrame_ = true;
}

void Input::KeyDown(const std::string& name) {
    Tell<&Input::KeyDown>(name);
    keys_.insert(name);
}

void Input::EndFrame() {
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    keys_.clear();
}
