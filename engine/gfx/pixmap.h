#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/color.h"

// An RGBA picture in memory that art code paints into, pixel by pixel, before it becomes a
// texture. Coordinates are pixels, (0, 0) the top-left corner; every shape is anti-aliased and
// blended over what is already there.
class Pixmap {
public:
    // Transparent; a negative size counts as 0.
    Pixmap(int width, int height);
    // A copy of `width` x `height` straight RGBA pixels, rows `pitch` bytes apart.
    static Pixmap FromRgba(int width, int height, const uint8_t* rgba, int pitch);

    int width() const { return width_; }
    int height() const { return height_; }
    // Straight (not premultiplied) RGBA, 4 bytes a pixel, rows top to bottom.
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    // The pixel at (x, y); transparent outside the picture.
    Color Pixel(int x, int y) const;

    void Fill(Color c);
    // A rectangle with corners rounded by `radius`, shaded from `top` to `bottom`.
    void RoundedRect(float x, float y, float w, float h, float radius, Color top, Color bottom);
    void RoundedRect(float x, float y, float w, float h, float radius, Color c) {
        RoundedRect(x, y, w, h, radius, c, c);
    }
    // The same shape with an edge that fades out over `softness` pixels: a shadow or a glow
    // without the cost of blurring a whole picture.
    void SoftRoundedRect(float x, float y, float w, float h, float radius, float softness, Color c);
    // The outline of the same shape, `thickness` pixels wide, inside its edge.
    void RoundedRectOutline(float x, float y, float w, float h, float radius, float thickness,
                            Color c);
    void Ellipse(float cx, float cy, float rx, float ry, Color c) { Ellipse(cx, cy, rx, ry, c, c); }
    // An ellipse shaded from `top` (at cy - ry) to `bottom` (at cy + ry).
    void Ellipse(float cx, float cy, float rx, float ry, Color top, Color bottom);
    // A filled polygon given as (x, y) pairs; non-zero winding.
    void Polygon(const std::vector<float>& xy, Color c);
    // Softens the alpha channel by a box blur of `radius` pixels (for shadows and glows). Colour
    // is blurred with it, weighted by alpha, so a glow keeps its colour out to its faint edge.
    void BlurAlpha(int radius);
    // Draws `other` over this one with its top-left corner at (x, y).
    void Blend(const Pixmap& other, int x, int y);

    // The picture scaled to `width` x `height`, each new pixel the area average of what it covers.
    Pixmap Resized(int width, int height) const;
    // Grows the shape (its pixels at least half opaque) by `radius` pixels, anti-aliased at the
    // new edge; a grown pixel takes the colour of the nearest pixel of the shape. For outlines.
    void DilateAlpha(float radius);
    // Repaints every pixel in a vertical gradient from `top` at row `fromY` to `bottom` at row
    // `toY` (held beyond them), keeping its shape: alpha is multiplied by the gradient's alpha.
    void Colorize(Color top, Color bottom, float fromY, float toY);
    void Colorize(Color top, Color bottom) {
        Colorize(top, bottom, 0, static_cast<float>(height_));
    }
    // Keeps each pixel only as far as `mask` covers it: its alpha is multiplied by the alpha of
    // the mask's pixel at the same place (none beyond the mask). For pictures cut to a shape.
    void Mask(const Pixmap& mask);

private:
    int width_;
    int height_;
    std::vector<uint8_t> bytes_;
};
