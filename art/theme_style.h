#pragma once

#include <memory>
#include <string>

#include "art/round_button_painter.h"
#include "engine/core/vec3.h"
#include "engine/gfx/color.h"
#include "engine/gfx/skeleton_data.h"

// What the authors tune of one theme (content/themes.json): the colours each painter takes, the
// motif that decorates them, the board's two tints, where the labels and the lower panel sit, and
// the skeleton of the animated top background.
struct ThemeStyle {
    // The decoration every part of the theme shares: none (the starting night look), rising
    // bubbles and light from above, candy sprinkles and polka dots, neon tubes and a glowing grid,
    // wooden planks and their grain.
    enum class Motif { Plain, Bubbles, Sprinkles, Neon, Grain };

    // A gradient body with an edge and the colour its motif decorates it in.
    struct Plate {
        Color top, bottom;
        Color rim;
        Color accent;
    };
    // The board's plate: its drop shadow, its frame (lit rim over a body), and the sunken well
    // the cells sit in (a shaded edge round a floor).
    struct Board {
        Color shadow;
        Color rimTop, rimBottom;
        Color frameTop, frameBottom;
        Color wellEdgeTop, wellEdgeBottom;
        Color wellTop, wellBottom;
        Color accent;
    };
    // The strip behind the three start slots and its three wells.
    struct Slots {
        Color top, bottom;
        Color outline;
        Color wellTop, wellBottom;
    };

    std::string name;
    Motif motif = Motif::Plain;
    // Opaque: the background covers the whole screen.
    Plate background;
    Board board;
    Slots slots;
    Plate lowerPanel;
    Plate topPanel;
    RoundButtonStyle buttons;
    // Board cells whose X and Y have the same parity, and the others.
    Color cellsEven, cellsOdd;
    // Reference points: the score and best labels in the top bar, the lower panel in the layout.
    Vec3 scoreAt, bestAt, lowerAt;
    // The animated top background; it has an animation named "animation".
    std::shared_ptr<const SkeletonData> top;
};
