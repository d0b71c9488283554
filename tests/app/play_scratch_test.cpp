/*
 * Prints positions and distances from a running game while one piece is held beside column 0 and
 * then midway between two rows; it asserts nothing.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "playfield/gameplay_control.h"
#include "tests/support/game_harness.h"

TEST(Scratch, Numbers) {
    GameHarness h;
    h.PlayFrom({.ids = {0, 0, 0}});
    auto& gc = *GameplayControl::instance;
    for (int k = 0; k < 3; ++k) {
        auto p = gc.listStartBlock[k]->position();
        // Nine significant digits tell any two floats apart, so rounding differences show.
        printf("slot %d at %.9g %.9g pc %.9g %.9g\n", k, p.x, p.y, gc.listStartBlock[k]->PossCenter.x, gc.listStartBlock[k]->PossCenter.y);
    }
    for (int y = 0; y < 8; ++y) printf("cell y %d %.9g\n", y, h.CellPosition(0, y).y);
    Vec3 c = h.CellPosition(0, 3);
    h.Press(gc.listStartBlock[0]->position());
    printf("press anchor %d %d\n", gc.nearlestGrid()->X, gc.nearlestGrid()->Y);
    // Offsets of 1, just under 1 and 1.2 fall on either side of one unit from column 0.
    for (float dx : {1.0f, 0.999f, 1.2f}) {
        h.Move(h.PointerFor(0, {c.x - dx, c.y, 0}));
        Vec3 m = gc.moveBlock->position();
        printf("dx %g moveBlock %.9g %.9g %.9g d=%.9g\n", dx, m.x, m.y, m.z, gc.GetNearlestGrid());
    }
    Vec3 mid{0, (h.CellPosition(3,3).y + h.CellPosition(3,4).y)/2, 0};
    h.Move(h.PointerFor(0, mid));
    Vec3 m = gc.moveBlock->position();
    // Both cells are in column 3, so the two lengths differ only through y.
    auto d3 = m - h.CellPosition(3,3), d4 = m - h.CellPosition(3,4);
    printf("mid %.9g vs %.9g: %.9g %.9g\n", mid.y, m.y, std::sqrt(d3.x*d3.x+d3.y*d3.y), std::sqrt(d4.x*d4.x+d4.y*d4.y));
}
