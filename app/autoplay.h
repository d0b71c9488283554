#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>

#include "engine/core/vec3.h"

class GameplayControl;
class Node;
class World;

// A built-in player. It plays through the same pointer input a person uses — press on a waiting
// piece, drag it, let go, press replay, close an ad, a panel or the rating prompt — and chooses its
// drops by a plain heuristic on the rules (ChooseMove): clear as many lines as it can, then keep
// the board open. It is the demo of a windowed run and the soak test of a headless one; the
// balance tool plays by the same heuristic without the screen.
class Autoplay {
public:
    // `games`: how many games to finish before asking the run to end; none for no limit.
    Autoplay(std::optional<uint64_t> games, std::FILE* report) : games_(games), report_(report) {}

    // Called before every frame: feeds the input for that frame. `play` is the play screen's
    // controller, none before there is a play screen.
    void BeforeFrame(World& world, GameplayControl* play);
    bool done() const { return games_ && finished_ >= *games_; }
    uint64_t finished() const { return finished_; }

private:
    // Tapping: a button (replay, or the close of an ad, a panel or the rating prompt) is pressed,
    // and is let go next.
    enum class State { Waiting, Dragging, Settling, Tapping };

    // Presses the close button of a full-screen ad when one is up; false when none is.
    bool CloseAd(World& world);
    void StartMove(World& world, GameplayControl& play);
    // Presses `button`, to let go of it in the next frame; false, pressing nothing, when it is
    // missing or hidden.
    bool Press(World& world, const Node* button);
    void NoteGameEnd(World& world, const GameplayControl& play);

    std::optional<uint64_t> games_;
    std::FILE* report_;
    State state_ = State::Waiting;
    int framesLeft_ = 0;
    int dragFrame_ = 0;
    Vec3 from_;
    Vec3 to_;
    uint64_t finished_ = 0;
    int moves_ = 0;
    double gameStartedAt_ = 0;
};
