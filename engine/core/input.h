#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>

#include "engine/core/vec3.h"

// The pointer and the keys as the game reads them each frame. The frame loop feeds it from SDL's
// mouse and touch events; a script feeds it the same way, so both play through one path.
class Input {
public:
    // Fed before a frame. Each feed method first tells the listener of its call, under the name
    // kInputFeeds gives it (engine/core/input_feeds.h), so a run can be recorded and replayed.
    void PointerDown(Vec3 screen);
    void PointerMove(Vec3 screen);
    void PointerUp();
    void KeyDown(const std::string& name);

    // Hears every feed call as [name, arguments...]; none by default.
    using Listener = std::function<void(const nlohmann::json& call)>;
    void SetListener(Listener listener) { listener_ = std::move(listener); }

    // Read during a frame.
    bool GetMouseButton() const { return held_; }
    bool GetMouseButtonDown() const { return pressedThisFrame_; }
    bool GetMouseButtonUp() const { return releasedThisFrame_; }
    // In screen pixels, y growing downwards.
    Vec3 mousePosition() const { return position_; }
    bool GetKeyDown(const std::string& name) const { return keys_.contains(name); }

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
    std::set<std::string> keys_;
    Listener listener_;
};
