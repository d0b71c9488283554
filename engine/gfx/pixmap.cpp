/*
 * Paints anti-aliased shapes and runs whole-picture filters on a buffer of straight-alpha RGBA
 * bytes. A shape method turns its geometry into a clipped box, a coverage function and a colour
 * for each row; PaintShape walks the box and BlendOver composites the pixels. Filters that average
 * pixels work on premultiplied floats and convert back at the end, so transparent pixels lend no
 * colour to their neighbours. The low-level helpers index raw memory without bounds checks and
 * depend on their callers having clipped first. Operations change the bytes at once, so the order
 * of calls decides the picture.
 */
#include "engine/gfx/pixmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// NaN (from a degenerate shape) counts as nothing rather than reaching an integer conversion.
float Clamp01(float v) {
    // Negated on purpose: NaN fails every comparison, so it takes this branch, whereas `v <= 0`
    // would let it through.
    if (!(v > 0)) return 0;
    return v < 1 ? v : 1;
}

// Rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128, and 1 becomes 255.5, which truncates
// to 255, so the cast stays in range.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(Clamp01(v) * 255.f + 0.5f);
}

float FromByte(uint8_t v) {
    return static_cast<float>(v) / 255.f;
}

// The index of pixel (x, y) in a picture `width` pixels wide; 4 bytes (or floats) a pixel follow.
size_t Index(int x, int y, int width) {
    // Both factors are widened before multiplying, so the product is not formed in int.
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}

// Straight-alpha source-over of `c` at opacity `alpha` onto one pixel.
void BlendOver(uint8_t* px, Color c, float alpha) {
    if (alpha <= 0) return;
    if (alpha >= 1) {
        px[0] = ToByte(c.r);
        px[1] = ToByte(c.g);
        px[2] = ToByte(c.b);
        px[3] = 255;
        return;
    }
    // `keep` is the weight left to the old pixel. Half-opaque white over half-opaque black gives
    // keep of about 0.25 and out of about 0.75, so each channel becomes 0.5 / 0.75, about 170 as a
    // byte. `out` is at least `alpha`, which is above 0 here, so the division never meets zero.
    const float keep = FromByte(px[3]) * (1 - alpha);
    const float out = alpha + keep;
    px[0] = ToByte((c.r * alpha + FromByte(px[0]) * keep) / out);
    px[1] = ToByte((c.g * alpha + FromByte(px[1]) * keep) / out);
    px[2] = ToByte((c.b * alpha + FromByte(px[2]) * keep) / out);
    px[3] = ToByte(out);
}

// `count` pixels in a row covered fully by `c`: an opaque colour is copied, not blended.
void FillRun(uint8_t* px, int count, Color c) {
    // A translucent colour depends on what lies under each pixel, so it cannot be copied as one
    // fixed value.
    if (c.a < 1) {
        for (int i = 0; i < count; ++i) BlendOver(px + static_cast<size_t>(i) * 4, c, c.a);
        return;
    }
    const uint8_t solid[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), 255};
    for (int i = 0; i < count; ++i) std::memcpy(px + static_cast<size_t>(i) * 4, solid, 4);
}

// The pixels a shape may touch, clipped to the picture; half-open.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Box ClipBox(float left, float top, float right, float bottom, int width, int height) {
    // An empty box makes PaintShape's loops do nothing, and keeps NaN and infinity away from the
    // integer casts below.
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) ||
        !std::isfinite(bottom)) {
        return {};
    }
    // Clamps while still in float, so a shape far outside the picture cannot overflow the
    // conversion. With the slack, a span from 2.3 to 5.2 covers columns 1 to 6 in a wide enough
    // picture.
    auto clampTo = [](float v, int hi) {
        return static_cast<int>(std::clamp(v, 0.f, static_cast<float>(hi)));
    };
    // One pixel of slack on every side for the anti-aliased fringe.
    return {clampTo(std::floor(left) - 1, width), clampTo(std::floor(top) - 1, height),
            clampTo(std::ceil(right) + 1, width), clampTo(std::ceil(bottom) + 1, height)};
}

// Blends `color(py)` over every pixel of `box` at the coverage `coverage(px, py)` of its centre.
// A convex shape's fully covered pixels form one run per row, which is filled without asking.
template <class Coverage, class ColorAt>
void PaintShape(std::vector<uint8_t>& bytes, int width, Box box, bool convex, Coverage coverage,
                ColorAt color) {
    // The colour is asked for once a row, at the row's centre, so a gradient can only run
    // vertically.
    for (int y = box.y0; y < box.y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        const Color c = color(py);
        uint8_t* row = bytes.data() + Index(0, y, width) * 4;
        auto paint = [&](int x) {
            const float cover = coverage(static_cast<float>(x) + 0.5f, py);
            if (cover > 0) BlendOver(row + static_cast<size_t>(x) * 4, c, c.a * cover);
            return cover;
        };
        // An outline or a concave polygon can have gaps within a row, so each pixel has to be
        // asked.
        if (!convex) {
            for (int x = box.x0; x < box.x1; ++x) paint(x);
            continue;
        }
        // Both scans paint as they go and stop on a fully covered pixel, which is then already
        // painted. If columns 3 to 6 of 0 to 9 are full, the first paints 0 to 3 and the second 9
        // down to 6.
        int left = box.x0, right = box.x1 - 1;
        while (left <= right && paint(left) < 1) ++left;
        while (right > left && paint(right) < 1) --right;
        // Only the pixels strictly between the two stops remain, 4 and 5 in that case. Including
        // either stop would blend it twice, which shows with a translucent colour.
        if (right > left + 1) FillRun(row + static_cast<size_t>(left + 1) * 4, right - left - 1, c);
    }
}

// A vertical gradient over [from, to], held beyond both ends.
auto VerticalShade(Color top, Color bottom, float from, float to) {
    return [=](float py) {
        // An empty span has no slope to interpolate, so it becomes a hard step at `from` instead
        // of a division by zero.
        if (!(to > from)) return py < from ? top : bottom;
        return Color::Lerp(top, bottom, Clamp01((py - from) / (to - from)));
    };
}

// Signed distance from (px, py) to a rectangle of half extents (hx, hy) about (cx, cy) with
// corners of radius r; negative inside.
float RoundedBoxDistance(float px, float py, float cx, float cy, float hx, float hy, float r) {
    // (qx, qy) is the offset from the box shrunk by r, whose distance is then reduced by r to
    // round the corners. For half extents 10 and 5 with r = 2, a point 12 to the right of the
    // centre has qx = 4 and qy = -3, giving 4 + 0 - 2 = 2. The centre itself gives 0 - 3 - 2 = -5,
    // the distance to the nearer side.
    const float qx = std::fabs(px - cx) - (hx - r);
    const float qy = std::fabs(py - cy) - (hy - r);
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// An estimate of the signed distance to an ellipse about the origin, exact on its edge, which is
// all the anti-aliasing needs.
float EllipseDistance(float px, float py, float rx, float ry) {
    // k0 is 1 on the edge and k1 scales the result to pixels: for a circle of radius 10, a point
    // 12 out has k0 = 1.2 and k1 = 0.12, so 1.2 * 0.2 / 0.12 = 2. Both radii must be above 0,
    // which Ellipse checks.
    const float k0 = std::hypot(px / rx, py / ry);
    const float k1 = std::hypot(px / (rx * rx), py / (ry * ry));
    // Both terms vanish at the very centre, where the formula would be 0 / 0.
    if (k1 <= 0) return -std::min(rx, ry);
    return k0 * (k0 - 1) / k1;
}

// Stays squared so that a caller comparing many segments takes a single root at the end.
float SegmentDistanceSquared(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    // Clamping the projection to the segment makes its end points the nearest spots beyond them; a
    // segment of zero length is treated as its point a.
    const float t = len2 > 0 ? Clamp01(((px - ax) * dx + (py - ay) * dy) / len2) : 0;
    const float ex = ax + dx * t - px, ey = ay + dy * t - py;
    return ex * ex + ey * ey;
}

// Premultiplied float copy of the picture, for filters that average pixels.
std::vector<float> Premultiplied(const std::vector<uint8_t>& bytes) {
    std::vector<float> out(bytes.size());
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const float a = FromByte(bytes[i + 3]);
        out[i] = FromByte(bytes[i]) * a;
        out[i + 1] = FromByte(bytes[i + 1]) * a;
        out[i + 2] = FromByte(bytes[i + 2]) * a;
        out[i + 3] = a;
    }
    return out;
}

void StoreUnpremultiplied(const std::vector<float>& in, std::vector<uint8_t>& bytes) {
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const float a = in[i + 3];
        // Avoids dividing by almost nothing. An alpha this small rounds to byte 0, so the black
        // stored with it is not visible.
        const float inv = a > 1e-6f ? 1 / a : 0;
        bytes[i] = ToByte(in[i] * inv);
        bytes[i + 1] = ToByte(in[i + 1] * inv);
        bytes[i + 2] = ToByte(in[i + 2] * inv);
        bytes[i + 3] = ToByte(a);
    }
}

// One pass of a box blur along lines of `count` pixels, `stride` floats apart, zero beyond the
// ends so no alpha is invented at the border.
void BoxBlurLine(float* line, int count, size_t stride, int radius, std::vector<float>& scratch) {
    // Results go to `scratch` because the sliding window still subtracts original values after it
    // has passed them.
    scratch.assign(static_cast<size_t>(count) * 4, 0);
    const float scale = 1.f / static_cast<float>(2 * radius + 1);
    float sum[4] = {0, 0, 0, 0};
    auto at = [&](int i) { return line + static_cast<size_t>(i) * stride; };
    // Primes the window with pixels 0 to radius - 1, so the first step of the main loop completes
    // it by adding pixel `radius`.
    for (int i = 0; i < std::min(radius, count); ++i) {
        for (int k = 0; k < 4; ++k) sum[k] += at(i)[k];
    }
    // The window gains one pixel and loses one at each step, so the cost does not grow with the
    // radius. The divisor stays the full width even at the ends: with radius 1, alphas 0 1 0
    // become 1/3 each.
    for (int i = 0; i < count; ++i) {
        if (i + radius < count) {
            for (int k = 0; k < 4; ++k) sum[k] += at(i + radius)[k];
        }
        if (i - radius - 1 >= 0) {
            for (int k = 0; k < 4; ++k) sum[k] -= at(i - radius - 1)[k];
        }
        for (int k = 0; k < 4; ++k)
            scratch[static_cast<size_t>(i) * 4 + static_cast<size_t>(k)] = sum[k] * scale;
    }
    for (int i = 0; i < count; ++i)
        std::memcpy(at(i), &scratch[static_cast<size_t>(i) * 4], 4 * sizeof(float));
}

// Weights of the source pixels that make up each target pixel when a line of `from` pixels is
// resampled to `to`: a tent as wide as one target pixel (or one source pixel when enlarging).
struct Tap {
    int source;
    float weight;
};
std::vector<std::vector<Tap>> ResampleTaps(int from, int to) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(to));
    // Source pixels per target pixel; above 1 when shrinking. Both sizes must be above 0, which
    // Resized ensures.
    const float step = static_cast<float>(from) / static_cast<float>(to);
    const float reach = std::max(step, 1.f);
    for (int t = 0; t < to; ++t) {
        // The target pixel's centre in source indices. Going from 4 to 2, target 0 has step 2 and
        // centre 0.5, so sources -1 to 2 get weights 0.25, 0.75, 0.75, 0.25.
        const float centre = (static_cast<float>(t) + 0.5f) * step - 0.5f;
        const int first = static_cast<int>(std::floor(centre - reach)) + 1;
        const int last = static_cast<int>(std::ceil(centre + reach)) - 1;
        float total = 0;
        auto& list = taps[static_cast<size_t>(t)];
        for (int s = first; s <= last; ++s) {
            const float w = 1 - std::fabs(static_cast<float>(s) - centre) / reach;
            if (w <= 0) continue;
            // A tap beyond the end reads the border pixel, so one source may appear in several
            // taps.
            list.push_back({std::clamp(s, 0, from - 1), w});
            total += w;
        }
        // Makes the weights sum to 1 so that a flat area keeps its value; in the 4 to 2 case they
        // are divided by 2.
        for (Tap& tap : list) tap.weight /= total;
    }
    return taps;
}
}  // namespace

// The buffer is sized from the clamped members, so width_ and height_ must stay declared before
// bytes_.
Pixmap::Pixmap(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      bytes_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

Pixmap Pixmap::FromRgba(int width, int height, const uint8_t* rgba, int pitch) {
    Pixmap p(width, height);
    const size_t rowBytes = static_cast<size_t>(p.width_) * 4;
    for (int y = 0; y < p.height_; ++y) {
        // Copied row by row because the source may pad its rows: 3 pixels take 12 bytes, and a
        // pitch of 16 skips 4 after each row.
        std::memcpy(p.bytes_.data() + static_cast<size_t>(y) * rowBytes,
                    rgba + static_cast<size_t>(y) * static_cast<size_t>(pitch), rowBytes);
    }
    return p;
}

Color Pixmap::Pixel(int x, int y) const {
    // Mask relies on this answer for places its mask does not reach.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* px = bytes_.data() + Index(x, y, width_) * 4;
    return {FromByte(px[0]), FromByte(px[1]), FromByte(px[2]), FromByte(px[3])};
}

// Overwrites the pixels, alpha included, rather than blending, so filling with a transparent
// colour clears the picture.
void Pixmap::Fill(Color c) {
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i < bytes_.size(); i += 4) std::memcpy(&bytes_[i], px, 4);
}

void Pixmap::RoundedRect(float x, float y, float w, float h, float radius, Color top,
                         Color bottom) {
    // Written this way round so that a NaN size is refused too.
    if (!(w > 0 && h > 0)) return;
    const float hx = w / 2, hy = h / 2, cx = x + hx, cy = y + hy;
    // A radius beyond half the shorter side would turn the inner box inside out. A 100 x 20
    // rectangle asked for radius 50 gets 10 and ends in half circles.
    const float r = std::clamp(radius, 0.f, std::min(hx, hy));
    PaintShape(
        bytes_, width_, ClipBox(x, y, x + w, y + h, width_, height_), true,
        [=](float px, float py) {
            // Distance becomes coverage over one pixel: a centre on the edge is half covered, one
            // half a pixel inside is full and one half a pixel outside gets nothing.
            return Clamp01(0.5f - RoundedBoxDistance(px, py, cx, cy, hx, hy, r));
        },
        VerticalShade(top, bottom, y, y + h));
}

void Pixmap::SoftRoundedRect(float x, float y, float w, float h, float radius, float softness,
                             Color c) {
    if (!(w > 0 && h > 0)) return;
    const float hx = w / 2, hy = h / 2, cx = x + hx, cy = y + hy;
    const float r = std::clamp(radius, 0.f, std::min(hx, hy));
    // The fade straddles the edge, half inside and half outside, so the box has to grow by
    // `reach`. The floor of 1 pixel avoids a division by zero and leaves ordinary anti-aliasing.
    const float s = std::max(softness, 1.f), reach = s / 2;
    PaintShape(
        bytes_, width_,
        ClipBox(x - reach, y - reach, x + w + reach, y + h + reach, width_, height_), true,
        [=](float px, float py) {
            const float t = Clamp01(0.5f - RoundedBoxDistance(px, py, cx, cy, hx, hy, r) / s);
            // Smoothstep, which flattens both ends of the fade so that no line shows where it
            // starts: 0.25 becomes about 0.16, while 0.5 stays 0.5.
            return t * t * (3 - 2 * t);
        },
        [c](float) { return c; });
}

void Pixmap::RoundedRectOutline(float x, float y, float w, float h, float radius, float thickness,
                                Color c) {
    if (!(w > 0 && h > 0 && thickness > 0)) return;
    const float hx = w / 2, hy = h / 2, cx = x + hx, cy = y + hy;
    const float r = std::clamp(radius, 0.f, std::min(hx, hy));
    // Passed as not convex because a row through the middle crosses the hollow inside, which the
    // run filling would paint over.
    PaintShape(
        bytes_, width_, ClipBox(x, y, x + w, y + h, width_, height_), false,
        [=](float px, float py) {
            // Inside the edge and outside the same edge moved `thickness` inwards.
            const float d = RoundedBoxDistance(px, py, cx, cy, hx, hy, r);
            // With thickness 3, a centre 1.5 inside the edge gets 1 * 1, one 3 inside gets 1 * 0.5
            // and one 4 inside gets 0.
            return Clamp01(0.5f - d) * Clamp01(0.5f + d + thickness);
        },
        [c](float) { return c; });
}

void Pixmap::Ellipse(float cx, float cy, float rx, float ry, Color top, Color bottom) {
    // EllipseDistance divides by both radii, so an ellipse without area is dropped here.
    if (!(rx > 0 && ry > 0)) return;
    PaintShape(
        bytes_, width_, ClipBox(cx - rx, cy - ry, cx + rx, cy + ry, width_, height_), true,
        [=](float px, float py) {
            return Clamp01(0.5f - EllipseDistance(px - cx, py - cy, rx, ry));
        },
        VerticalShade(top, bottom, cy - ry, cy + ry));
}

void Pixmap::Polygon(const std::vector<float>& xy, Color c) {
    // An odd trailing value is ignored.
    const size_t n = xy.size() / 2;
    if (n < 3) return;
    struct Edge {
        float ax, ay, bx, by;
        float left, top, right, bottom;  // its box, one pixel larger: beyond it no pixel is touched
    };
    std::vector<Edge> edges;
    edges.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // The last point joins back to the first, so callers need not repeat it.
        const size_t j = (i + 1) % n;
        const float ax = xy[2 * i], ay = xy[2 * i + 1], bx = xy[2 * j], by = xy[2 * j + 1];
        edges.push_back({ax, ay, bx, by, std::min(ax, bx) - 1, std::min(ay, by) - 1,
                         std::max(ax, bx) + 1, std::max(ay, by) + 1});
    }
    float left = xy[0], right = xy[0], top = xy[1], bottom = xy[1];
    for (const Edge& e : edges) {
        // Takes back the pixel added to each edge's box, since ClipBox adds slack of its own.
        left = std::min(left, e.left + 1);
        right = std::max(right, e.right - 1);
        top = std::min(top, e.top + 1);
        bottom = std::max(bottom, e.bottom - 1);
    }
    PaintShape(
        bytes_, width_, ClipBox(left, top, right, bottom, width_, height_), false,
        [&edges](float px, float py) {
            int winding = 0;
            float nearest = 1;  // only distances under a pixel change the coverage
            for (const Edge& e : edges) {
                // "Upwards" means growing y, which runs down the picture. Each test includes one
                // end of the edge and excludes the other, so a corner shared by two edges is not
                // counted twice; horizontal edges never count.
                const bool upwards = e.ay <= py && e.by > py, downwards = e.ay > py && e.by <= py;
                if (upwards || downwards) {
                    // The sign tells whether the edge crosses this row to the right of the point;
                    // only those crossings change the winding. In a square from (0, 0) to (10, 10)
                    // listed clockwise on screen, the point (5, 5) gets +1 from the right side and
                    // nothing from the left.
                    const float side = (e.bx - e.ax) * (py - e.ay) - (px - e.ax) * (e.by - e.ay);
                    if (upwards && side > 0) ++winding;
                    if (downwards && side < 0) --winding;
                }
                // Must come after the winding count: an edge too far away to affect the fringe
                // still decides inside or outside.
                if (px < e.left || px > e.right || py < e.top || py > e.bottom) continue;
                nearest = std::min(nearest, SegmentDistanceSquared(px, py, e.ax, e.ay, e.bx, e.by));
            }
            const float d = std::sqrt(nearest);
            // The distance has no sign, so the winding supplies it; from half a pixel away on, the
            // result is plain 1 or 0.
            return winding != 0 ? Clamp01(0.5f + d) : Clamp01(0.5f - d);
        },
        [c](float) { return c; });
}

void Pixmap::BlurAlpha(int radius) {
    if (radius <= 0 || bytes_.empty()) return;
    std::vector<float> p = Premultiplied(bytes_);
    std::vector<float> scratch;
    const size_t rowFloats = static_cast<size_t>(width_) * 4;
    // A square box average splits into a pass along rows and a pass down columns, the second
    // reading the first's output.
    for (int y = 0; y < height_; ++y) {
        BoxBlurLine(p.data() + static_cast<size_t>(y) * rowFloats, width_, 4, radius, scratch);
    }
    for (int x = 0; x < width_; ++x) {
        BoxBlurLine(p.data() + static_cast<size_t>(x) * 4, height_, rowFloats, radius, scratch);
    }
    StoreUnpremultiplied(p, bytes_);
}

void Pixmap::Blend(const Pixmap& other, int x, int y) {
    // Clipped in this picture's coordinates, so the offset may be negative: with x = -3, column 0
    // reads the other picture's column 3.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + other.width_), y1 = std::min(height_, y + other.height_);
    for (int ty = y0; ty < y1; ++ty) {
        for (int tx = x0; tx < x1; ++tx) {
            const uint8_t* s = other.bytes_.data() + Index(tx - x, ty - y, other.width_) * 4;
            if (s[3] == 0) continue;
            // An opaque pixel replaces the old one byte for byte, skipping the float round trip.
            if (s[3] == 255) {
                std::memcpy(bytes_.data() + Index(tx, ty, width_) * 4, s, 4);
                continue;
            }
            BlendOver(bytes_.data() + Index(tx, ty, width_) * 4,
                      {FromByte(s[0]), FromByte(s[1]), FromByte(s[2]), 1}, FromByte(s[3]));
        }
    }
}

Pixmap Pixmap::Resized(int width, int height) const {
    Pixmap out(width, height);
    // Returns before the taps are built, as they divide by the sizes.
    if (out.bytes_.empty() || bytes_.empty()) return out;
    const std::vector<float> src = Premultiplied(bytes_);
    const auto across = ResampleTaps(width_, out.width_);
    const auto down = ResampleTaps(height_, out.height_);
    // Rows first into a picture of the new width and the old height, then columns.
    std::vector<float> mid(static_cast<size_t>(out.width_) * static_cast<size_t>(height_) * 4, 0);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < out.width_; ++x) {
            float* o = &mid[Index(x, y, out.width_) * 4];
            for (const Tap& t : across[static_cast<size_t>(x)]) {
                const float* s = &src[Index(t.source, y, width_) * 4];
                for (int k = 0; k < 4; ++k) o[k] += s[k] * t.weight;
            }
        }
    }
    std::vector<float> result(out.bytes_.size(), 0);
    for (int y = 0; y < out.height_; ++y) {
        for (const Tap& t : down[static_cast<size_t>(y)]) {
            const float* s = &mid[Index(0, t.source, out.width_) * 4];
            float* o = &result[Index(0, y, out.width_) * 4];
            for (size_t i = 0; i < static_cast<size_t>(out.width_) * 4; ++i)
                o[i] += s[i] * t.weight;
        }
    }
    StoreUnpremultiplied(result, out.bytes_);
    return out;
}

void Pixmap::DilateAlpha(float radius) {
    if (!(radius > 0) || bytes_.empty()) return;
    // The exact Euclidean distance from every pixel to the nearest solid (at least half opaque)
    // one: first along rows, then down columns as the lower envelope of parabolas. Linear in the
    // pixels whatever the radius.
    constexpr double kFar = 1e20;
    const size_t count = bytes_.size() / 4;
    std::vector<double> rowDistance(count, kFar);
    std::vector<int> rowNearest(count, 0);
    for (int y = 0; y < height_; ++y) {
        // Column of the last solid pixel met in this sweep, -1 while there is none.
        int last = -1;
        for (int x = 0; x < width_; ++x) {
            if (bytes_[Index(x, y, width_) * 4 + 3] >= 128) last = x;
            if (last < 0) continue;
            rowDistance[Index(x, y, width_)] = static_cast<double>(x - last) * (x - last);
            rowNearest[Index(x, y, width_)] = last;
        }
        last = -1;
        // The sweep from the right replaces an entry only when strictly closer, so a tie keeps the
        // solid pixel on the left.
        for (int x = width_ - 1; x >= 0; --x) {
            if (bytes_[Index(x, y, width_) * 4 + 3] >= 128) last = x;
            if (last < 0) continue;
            const double d = static_cast<double>(last - x) * (last - x);
            if (d < rowDistance[Index(x, y, width_)]) {
                rowDistance[Index(x, y, width_)] = d;
                rowNearest[Index(x, y, width_)] = last;
            }
        }
    }
    // The loop below writes into bytes_ while later pixels still need the old alpha and colours,
    // so it reads those from this copy.
    const std::vector<uint8_t> src = bytes_;
    std::vector<int> apex(static_cast<size_t>(height_));
    std::vector<double> bound(static_cast<size_t>(height_) + 1);
    for (int x = 0; x < width_; ++x) {
        // The squared distance at row y by way of row a is (y - a)² plus a's row distance. Two
        // such curves differ only by a line, so they cross once: rows 0 and 4, both solid in this
        // column, have lifts 0 and 16 and meet at 16 / 8 = 2.
        auto lift = [&](int y) {
            return rowDistance[Index(x, y, width_)] + static_cast<double>(y) * y;
        };
        // Where the parabolas from rows a and b < a cross.
        auto meet = [&](int a, int b) { return (lift(a) - lift(b)) / (2.0 * (a - b)); };
        // apex[0..k] lists the rows whose parabolas form the envelope, and apex[i] is lowest
        // between bound[i] and bound[i + 1].
        size_t k = 0;
        apex[0] = 0;
        bound[0] = -kFar;
        bound[1] = kFar;
        for (int q = 1; q < height_; ++q) {
            // A new row that overtakes the last one before that one's own stretch begins hides it
            // completely, so it is popped and the crossing is worked out again with the row below.
            double s = meet(q, apex[k]);
            while (k > 0 && s <= bound[k]) s = meet(q, apex[--k]);
            apex[++k] = q;
            bound[k] = s;
            bound[k + 1] = kFar;
        }
        // Rows are read in growing order and the bounds ascend, so k only moves forward.
        k = 0;
        for (int y = 0; y < height_; ++y) {
            while (bound[k + 1] < y) ++k;
            const int ny = apex[k];
            const double d2 =
                static_cast<double>(y - ny) * (y - ny) + rowDistance[Index(x, ny, width_)];
            // Reached only when the picture has no solid pixel at all, which leaves it unchanged.
            if (d2 >= kFar) continue;
            // A solid pixel's edge is half a pixel beyond its centre; the grown edge `radius`
            // further.
            const float cover = Clamp01(radius + 1 - static_cast<float>(std::sqrt(d2)));
            const size_t at = Index(x, y, width_) * 4;
            // With radius 2, a pixel 2 away from a solid one gets cover 1, one 2.5 away 0.5 and
            // one 3 away 0. Where the old alpha is at least that, the pixel stays, so growing
            // never lowers alpha.
            if (cover * 255 <= static_cast<float>(src[at + 3])) continue;
            // The envelope gives the nearest row, and the first pass recorded the nearest solid
            // column within that row.
            std::memcpy(&bytes_[at], &src[Index(rowNearest[Index(x, ny, width_)], ny, width_) * 4],
                        3);
            bytes_[at + 3] = ToByte(cover);
        }
    }
}

void Pixmap::Colorize(Color top, Color bottom, float fromY, float toY) {
    const auto shade = VerticalShade(top, bottom, fromY, toY);
    for (int y = 0; y < height_; ++y) {
        const Color c = shade(static_cast<float>(y) + 0.5f);
        const uint8_t rgb[3] = {ToByte(c.r), ToByte(c.g), ToByte(c.b)};
        uint8_t* row = bytes_.data() + Index(0, y, width_) * 4;
        for (int x = 0; x < width_; ++x) {
            uint8_t* px = row + static_cast<size_t>(x) * 4;
            // The colour is replaced even where alpha is 0; only the alpha below depends on the
            // old pixel.
            std::memcpy(px, rgb, 3);
            px[3] = ToByte(FromByte(px[3]) * c.a);
        }
    }
}

void Pixmap::Mask(const Pixmap& mask) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            uint8_t& alpha = bytes_[Index(x, y, width_) * 4 + 3];
            // The mask is matched pixel for pixel from the top-left corner without scaling, and
            // its colours play no part.
            alpha = ToByte(FromByte(alpha) * mask.Pixel(x, y).a);
        }
    }
}
