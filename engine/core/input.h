#pragma once

#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>

#include "engine/core/vec3.h"

// The pointer, the keys and the gamepads as the game reads them each frame. The frame loop feeds
// it from SDL's mouse, touch, key and game controller events; a script feeds it the same way, so
// both play through one path.
class Input {
public:
    // Fed before a frame. Each feed method first tells the listener of its call, under the name
    // kInputFeeds gives it (engine/core/input_feeds.h), so a run can be recorded and replayed.
    void PointerDown(Vec3 screen);
    void PointerMove(Vec3 screen);
    void PointerUp();
    void KeyDown(const std::string& name);
    // A gamepad button by SDL's name ("a", "b", "start", "dpup", "leftshoulder", ...). Every pad
    // plugged in plays as one.
    void PadButtonDown(const std::string& name);
    void PadButtonUp(const std::string& name);
    // A gamepad axis by SDL's name ("leftx", "lefty", ...), from -1 to 1; y grows downwards.
    void PadAxis(const std::string& name, float value);

    // Hears every feed call as [name, arguments...]; none by default.
    using Listener = std::function<void(const nlohmann::json& call)>;
    void SetListener(Listener listener) { listener_ = std::move(listener); }

    // Read during a frame.
    bool GetMouseButton() const { return held_; }
    bool GetMouseButtonDown() const { return pressedThisFrame_; }
    bool GetMouseButtonUp() const { return releasedThisFrame_; }
    // In screen pixels, y growing downwards.
    Vec3 mousePosition() const { return position_; }
    bool GetKeyDown(const std::string& name) const;
    // Pressed since the last frame (a press and a release before one frame is a tap).
    bool GetPadButtonDown(const std::string& name) const;
    bool GetPadButton(const std::string& name) const;
    float padAxis(const std::string& name) const;

    // Takes this frame's keys and gamepad for whoever reads first: a part of the screen above the
    // rest (a full-screen ad) keeps the parts beneath from acting on them too. Until the frame
    // ends, nothing reads as pressed or held and the sticks read centred.
    void Consume() { consumed_ = true; }

    // Called by the world at the end of each frame.
    void EndFrame();

private:
    // Defined with the list of feeds, which it checks `Feed` is in.
    template <auto Feed, class... A>
    void Tell(const A&... args);

    Vec3 position_;
    bool held_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    bool consumed_ = false;
    std::set<std::string> keys_;
    std::set<std::string> padPressed_;
    std::set<std::string> padHeld_;
    std::map<std::string, float> padAxes_;
    Listener listener_;
};
