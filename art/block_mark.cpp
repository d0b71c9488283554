#include "art/block_mark.h"

#include <cmath>
#include <vector>

#include "art/shape_paths.h"

const char* BlockMarkName(BlockMark mark) {
    switch (mark) {
        case BlockMark::Ring:
            return "ring";
        case BlockMark::Triangle:
            return "triangle";
        case BlockMark::Square:
            return "square";
        case BlockMark::Diamond:
            return "diamond";
        case BlockMark::Star:
            return "star";
        case BlockMark::Plus:
            return "plus";
    }
    return "";
}

namespace {
// The outline of every mark but the ring, as (x, y) points for Pixmap::Polygon.
std::vector<float> MarkOutline(BlockMark mark, float cx, float cy, float r) {
    switch (mark) {
        case BlockMark::Ring:
            break;  // FillMark paints it
        case BlockMark::Triangle: {
            // Pointing up, lowered so that its weight, not its box, sits on the centre.
            const float y = cy + 0.14f * r;
            return {cx,           y - 1.05f * r, cx + 0.98f * r, y + 0.62f * r, cx - 0.98f * r,
                    y + 0.62f * r};
        }
        case BlockMark::Square: {
            const float h = 0.68f * r;
            return shape_paths::RoundedRect(cx - h, cy - h, 2 * h, 2 * h, 0.12f * r);
        }
        case BlockMark::Diamond:
            return {cx, cy - 1.02f * r, cx + 0.8f * r, cy, cx, cy + 1.02f * r, cx - 0.8f * r, cy};
        case BlockMark::Star:
            return shape_paths::Star(cx, cy + 0.06f * r, 1.08f * r, 0.47f * r);
        case BlockMark::Plus: {
            const float a = 0.98f * r, t = 0.33f * r;
            return {cx - t, cy - a, cx + t, cy - a, cx + t, cy - t, cx + a, cy - t,
                    cx + a, cy + t, cx + t, cy + t, cx + t, cy + a, cx - t, cy + a,
                    cx - t, cy + t, cx - a, cy + t, cx - a, cy - t, cx - t, cy - t};
        }
    }
    return {};
}
}  // namespace

void FillMark(Pixmap& p, BlockMark mark, float cx, float cy, float r, Color c) {
    if (mark != BlockMark::Ring) {
        p.Polygon(MarkOutline(mark, cx, cy, r), c);
        return;
    }
    // Open in the middle, so that it is never taken for the square. A band closed on itself would
    // show a seam where its ends meet, so it is two overlapping halves, painted opaque on a
    // picture of their own and laid on in `c` at once (a see-through colour would be twice as
    // strong where they overlap).
    constexpr Color kOpaque{1, 1, 1, 1};
    const float inner = 0.44f * r, outer = 0.88f * r;
    const int left = static_cast<int>(std::floor(cx - outer)) - 1;
    const int top = static_cast<int>(std::floor(cy - outer)) - 1;
    const int side = static_cast<int>(std::ceil(2 * outer)) + 3;
    Pixmap ring(side, side);
    const float x = cx - static_cast<float>(left), y = cy - static_cast<float>(top);
    ring.Polygon(shape_paths::ArcBand(x, y, inner, outer, -100, 100), kOpaque);
    ring.Polygon(shape_paths::ArcBand(x, y, inner, outer, 80, 280), kOpaque);
    ring.Colorize(c, c);
    p.Blend(ring, left, top);
}
