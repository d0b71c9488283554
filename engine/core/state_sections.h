#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a run's state dump shows of the parts of the game: each part describes itself, and the
// wiring that makes a part hands its description here, under the name the dump gives it. A part of
// a screen is shown while that screen is the open one: a screen made in the background has not
// started, and is no part of what the player sees, until it replaces the one before. A part of
// the run (or one a screen leaves to the rest of the run) is shown from when it is handed in.
//
// The parts must outlive this, or the world they belong to must go first: a screen of this game
// is never left once open, and what outlives screens lives with the world. Main thread only.
class StateSections {
public:
    using Describer = std::function<nlohmann::ordered_json()>;

    // Where one maker's parts are handed in: those of the run, or of one screen.
    class Scope {
    public:
        void Add(std::string name, Describer describe) const;

    private:
        friend class StateSections;
        Scope(StateSections& sections, std::string screen)
            : sections_(&sections), screen_(std::move(screen)) {}

        StateSections* sections_;
        std::string screen_;  // empty for the run's
    };

    Scope OfRun() { return {*this, {}}; }
    Scope OfScreen(std::string screen) { return {*this, std::move(screen)}; }

    // The part named `name` as it is now, while `openScreen` is open; none when no such part is
    // shown.
    std::optional<nlohmann::ordered_json> Describe(std::string_view name,
                                                   std::string_view openScreen) const;

private:
    struct Part {
        std::string name;
        std::string screen;
        Describer describe;
    };
    std::vector<Part> parts_;
};
