/*
 * Turns the icon's shapes into SVG text, built in two strings: gradient definitions and drawn
 * elements. IconSvg walks the shapes in order, so later ones paint over earlier ones, and Fill
 * adds to the definitions as a side effect when a shape is shaded. The two are joined at the end,
 * definitions first.
 */
#include "tools/icon/icon_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// Three decimals with the trailing zeros cut: 12.500 gives 12.5, and 3.000 gives "3." and then 3.
// The decimal point stops the trimming, so 100.000 keeps its own zeros. A tiny negative such as
// -0.0001 shrinks to -0 and comes out as 0.
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
    std::string s(text);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// Each channel is rounded to the nearest step: 0.5 becomes 127.5, then 128, written 80. Clamping
// first holds it to two digits, so the text and its terminator just fill the eight characters.
// Alpha is left to the callers, who write it as an opacity.
std::string Hex(Color c) {
    auto byte = [](float v) {
        return static_cast<unsigned>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
    };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

std::string Stop(const char* offset, Color c) {
    return "<stop offset=\"" + std::string(offset) + "\" stop-color=\"" + Hex(c) +
           "\" stop-opacity=\"" + Number(c.a) + "\"/>";
}

bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The fill attributes of a shape: a plain colour, or a gradient defined in `defs`.
std::string Fill(const IconShape& s, size_t index, std::string& defs) {
    if (Same(s.top, s.bottom)) {
        return "fill=\"" + Hex(s.top) + "\" fill-opacity=\"" + Number(s.top.a) + "\"";
    }
    // The index keeps the id unique within the document.
    const std::string id = "shade" + std::to_string(index);
    defs += "<linearGradient id=\"" + id + "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">" +
            Stop("0", s.top) + Stop("1", s.bottom) + "</linearGradient>\n";
    return "fill=\"url(#" + id + ")\"";
}

std::string Rect(float x, float y, float w, float h, float radius) {
    const float r = std::clamp(radius, 0.f, std::min(w, h) / 2);
    return "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(w) +
           "\" height=\"" + Number(h) + "\" rx=\"" + Number(r) + "\"";
}
}  // namespace

std::string IconSvg(const std::vector<IconShape>& shapes, int side) {
    std::string defs, body;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const IconShape& s = shapes[i];
        switch (s.kind) {
            case IconShape::Kind::Box:
                body += Rect(s.x, s.y, s.w, s.h, s.radius) + " " + Fill(s, i, defs) + "/>\n";
                break;
            case IconShape::Kind::Outline: {
                // A stroke is centred on its path; the Pixmap's edge lies inside the box.
                const float t = s.thickness, half = t / 2;
                // With t = 2, a box from 0 to 100 gets a path from 1 to 99, whose stroke covers 0
                // to 2 and 98 to 100.
                body +=
                    Rect(s.x + half, s.y + half, s.w - t, s.h - t, std::max(s.radius - half, 0.f)) +
                    " fill=\"none\" stroke=\"" + Hex(s.top) + "\" stroke-opacity=\"" +
                    Number(s.top.a) + "\" stroke-width=\"" + Number(t) + "\"/>\n";
                break;
            }
            case IconShape::Kind::Ellipse:
                body += "<ellipse cx=\"" + Number(s.x + s.w / 2) + "\" cy=\"" +
                        Number(s.y + s.h / 2) + "\" rx=\"" + Number(s.w / 2) + "\" ry=\"" +
                        Number(s.h / 2) + "\" " + Fill(s, i, defs) + "/>\n";
                break;
        }
    }
    const std::string n = std::to_string(side);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           n + "\" height=\"" + n + "\" viewBox=\"0 0 " + n + " " + n + "\">\n<defs>\n" + defs +
           "</defs>\n" + body + "</svg>\n";
}
