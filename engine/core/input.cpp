/*
 * Turns feed calls into the state a frame reads. Each feed tells the listener first, then updates
 * what lasts (position, held buttons, axes) or what EndFrame clears (presses, releases, keys).
 * Consume hides keys and pads until EndFrame but leaves the pointer readable.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <cmath>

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
    // A release with nothing held is told to the listener but leaves no mark for the frame.
    if (!held_) return;
    held_ = false;
    releasedThisFrame_ = true;
}

void Input::KeyDown(const std::string& name) {
    Tell<&Input::KeyDown>(name);
    keys_.insert(name);
}

void Input::PadButtonDown(const std::string& name) {
    Tell<&Input::PadButtonDown>(name);
    // The press lasts until EndFrame and the hold until PadButtonUp, so a quick tap still shows as
    // pressed.
    padPressed_.insert(name);
    padHeld_.insert(name);
}

void Input::PadButtonUp(const std::string& name) {
    Tell<&Input::PadButtonUp>(name);
    padHeld_.erase(name);
}

void Input::PadAxis(const std::string& name, float value) {
    Tell<&Input::PadAxis>(name, value);
    // A driver's value past the ends, or no number at all, reads as the nearest end or centred.
    padAxes_[name] = std::isfinite(value) ? std::clamp(value, -1.f, 1.f) : 0.f;
}

bool Input::GetKeyDown(const std::string& name) const {
    return !consumed_ && keys_.contains(name);
}

bool Input::GetPadButtonDown(const std::string& name) const {
    return !consumed_ && padPressed_.contains(name);
}

bool Input::GetPadButton(const std::string& name) const {
    return !consumed_ && padHeld_.contains(name);
}

float Input::padAxis(const std::string& name) const {
    const auto it = padAxes_.find(name);
    // An axis that was never fed reads as centred.
    return consumed_ || it == padAxes_.end() ? 0.f : it->second;
}

void Input::EndFrame() {
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    consumed_ = false;
    // Held pad buttons and axes stay, since only a later feed changes them.
    keys_.clear();
    padPressed_.clear();
}
