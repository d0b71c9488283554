#pragma once

#include <string>
#include <vector>

#include "engine/gfx/cached_layer.h"
#include "engine/gfx/sprite_view.h"

class GameplayControl;

// A picture stretched over the whole view, whatever its shape: the play screen's background.
class ViewFill : public SpriteView {
public:
    explicit ViewFill(std::string name) : SpriteView(std::move(name)) {}

protected:
    void Draw(Canvas& canvas) override;
};

// The parts of the play screen that seldom change, drawn once into one picture: its own sprite
// views (the background first), the plates under the cells, the 64 cell squares and the slots'
// strip. The plates and the cells live where the layout puts them, with their own drawing
// switched off; the backdrop draws them at their places. It repaints when any of them moves,
// scales, shows, hides or changes sprite or tint, as in the board's entry effect or a change of
// theme.
class Backdrop : public CachedLayer {
public:
    explicit Backdrop(const GameplayControl& gc);

    // The background, "ImageBg", drawn first.
    ViewFill& background() { return *background_; }
    // Drawn over the background and under the cells, in the order added.
    void AddPlate(SpriteView& plate);

protected:
    void DescribeContent(Content& content) const override;

private:
    class Squares;

    const GameplayControl& gc_;
    ViewFill* background_;
    std::vector<const SpriteView*> plates_;
};
