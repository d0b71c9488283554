#include "playfield/art/block_mark.h"

#include "playfield/art/shape_paths.h"

const char* BlockMarkName(BlockMark mark) {
    switch (mark) {
        case BlockMark::Ring: return "ring";
        case BlockMark::Triangle: return "triangle";
        case BlockMark::Square: return "square";
        case BlockMark::Diamond: return "diamond";
        case BlockMark::Star: return "star";
        case BlockMark::Plus: return "plus";
    }
    return "";
}

std::vector<float> MarkOutline(BlockMark mark, float cx, float cy, float r) {
    switch (mark) {
        case BlockMark::Ring:
            // Open in the middle, so that it is never taken for the square.
            return shape_paths::ArcBand(cx, cy, 0.44f * r, 0.88f * r, 0, 360);
        case BlockMark::Triangle: {
            // Pointing up, lowered so that its weight, not its box, sits on the centre.
            const float y = cy + 0.14f * r;
            return {cx, y - 1.05f * r, cx + 0.98f * r, y + 0.62f * r, cx - 0.98f * r, y + 0.62f * r};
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
