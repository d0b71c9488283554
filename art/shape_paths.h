#pragma once

#include <vector>

// Outlines of shapes as (x, y) point lists for Pixmap::Polygon, for shapes that must turn, scale
// or bend, which the pixmap's own rectangles and ellipses cannot.
namespace shape_paths {
std::vector<float> RoundedRect(float x, float y, float w, float h, float radius);
// A band between two circles about (cx, cy) from angle `from` to `to` (degrees, clockwise on a
// picture whose y grows down).
std::vector<float> ArcBand(float cx, float cy, float inner, float outer, float from, float to);
// A five-pointed star about (cx, cy), one point straight up, its points `outer` from the centre and
// the notches between them `inner`.
std::vector<float> Star(float cx, float cy, float outer, float inner);
// Turns the points `degrees` clockwise about (px, py) and scales them by `scale` about it.
void TurnAndScale(std::vector<float>& xy, float px, float py, float degrees, float scale);
// Multiplies every coordinate by `factor` (design units to pixels).
void Scale(std::vector<float>& xy, float factor);
}  // namespace shape_paths
