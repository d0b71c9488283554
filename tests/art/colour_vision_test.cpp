// Whether the block colours stay apart for players with the common colour deficiencies.
//
// Each colour is simulated as a dichromat sees it with the model of Machado, Oliveira and
// Fernandes, "A Physiologically-based Model for Simulation of Color Vision Deficiency", IEEE
// Transactions on Visualization and Computer Graphics 15(6), 2009, pp. 1291-1298, at severity 1.0
// (the full deficiency): its matrices apply to linear RGB, so sRGB is decoded first, and the
// result clamped to the displayable range. Two simulated colours are compared in CIELAB (D65) by
// CIEDE2000 (Sharma, Wu and Dalal, "The CIEDE2000 Color-Difference Formula: Implementation Notes,
// Supplementary Test Data, and Mathematical Observations", Color Research and Application 30(1),
// 2005), where about 1 is the least difference one notices side by side and 10 or more reads as
// another colour at a glance.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "art/palette.h"
#include "art/theme_content.h"

namespace {
using Matrix = std::array<std::array<double, 3>, 3>;
using Triple = std::array<double, 3>;

struct Vision {
    const char* name;
    Matrix m;
};

// Machado et al. 2009, table of simulation matrices, severity 1.0.
constexpr Vision kNormal{"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}};
constexpr Vision kProtanopia{"protanopia",
                             {{{0.152286, 1.052583, -0.204868},
                               {0.114503, 0.786281, 0.099216},
                               {-0.003882, -0.048116, 1.051998}}}};
constexpr Vision kDeuteranopia{"deuteranopia",
                               {{{0.367322, 0.860646, -0.227968},
                                 {0.280085, 0.672501, 0.047413},
                                 {-0.011820, 0.042940, 0.968881}}}};
constexpr Vision kTritanopia{"tritanopia",
                             {{{1.255528, -0.076749, -0.178779},
                               {-0.078411, 0.930809, 0.147602},
                               {0.004733, 0.691367, 0.303900}}}};
constexpr std::array<Vision, 3> kDeficiencies = {kProtanopia, kDeuteranopia, kTritanopia};

// Every pair of block colours of the colour-blind look, under every deficiency, is at least this
// far apart: well beyond "another colour at a glance".
constexpr double kBetweenBlocks = 18;
// A block and the cell it lies on differ at least this much; the block's bevel and dark edge
// set it off as well.
constexpr double kBlockFromCell = 8;

double Linear(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// CIELAB (D65) of an sRGB colour as `vision` sees it.
Triple Lab(Color c, const Vision& vision) {
    const Triple rgb = {Linear(c.r), Linear(c.g), Linear(c.b)};
    Triple seen{};
    for (size_t i = 0; i < 3; ++i) {
        double v = 0;
        for (size_t j = 0; j < 3; ++j) v += vision.m[i][j] * rgb[j];
        seen[i] = std::clamp(v, 0.0, 1.0);
    }
    const double x = 0.4124564 * seen[0] + 0.3575761 * seen[1] + 0.1804375 * seen[2];
    const double y = 0.2126729 * seen[0] + 0.7151522 * seen[1] + 0.0721750 * seen[2];
    const double z = 0.0193339 * seen[0] + 0.1191920 * seen[1] + 0.9503041 * seen[2];
    auto f = [](double t) {
        constexpr double d = 6.0 / 29;
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29;
    };
    const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}
double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// CIEDE2000, as Sharma et al. give it.
double DeltaE2000(const Triple& lab1, const Triple& lab2) {
    const auto [l1, a1, b1] = lab1;
    const auto [l2, a2, b2] = lab2;
    const double cBar = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2;
    const double c7 = std::pow(cBar, 7);
    const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1p = (1 + g) * a1, a2p = (1 + g) * a2;
    const double c1p = std::hypot(a1p, b1), c2p = std::hypot(a2p, b2);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = Degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1p = hue(b1, a1p), h2p = hue(b2, a2p);
    const double dLp = l2 - l1, dCp = c2p - c1p;
    double dhp = 0;
    if (c1p * c2p != 0) {
        dhp = h2p - h1p;
        if (dhp > 180) dhp -= 360;
        if (dhp < -180) dhp += 360;
    }
    const double dHp = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dhp / 2));
    const double lBarP = (l1 + l2) / 2, cBarP = (c1p + c2p) / 2;
    double hBarP = h1p + h2p;
    if (c1p * c2p != 0) {
        if (std::fabs(h1p - h2p) <= 180) {
            hBarP = (h1p + h2p) / 2;
        } else {
            hBarP = (h1p + h2p + (h1p + h2p < 360 ? 360 : -360)) / 2;
        }
    }
    const double t = 1 - 0.17 * std::cos(Radians(hBarP - 30)) +
                     0.24 * std::cos(Radians(2 * hBarP)) + 0.32 * std::cos(Radians(3 * hBarP + 6)) -
                     0.20 * std::cos(Radians(4 * hBarP - 63));
    const double dTheta = 30 * std::exp(-std::pow((hBarP - 275) / 25, 2));
    const double cBarP7 = std::pow(cBarP, 7);
    const double rc = 2 * std::sqrt(cBarP7 / (cBarP7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lBarP - 50, 2) / std::sqrt(20 + std::pow(lBarP - 50, 2));
    const double sc = 1 + 0.045 * cBarP, sh = 1 + 0.015 * cBarP * t;
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dLp / sl, 2) + std::pow(dCp / sc, 2) + std::pow(dHp / sh, 2) +
                     rt * (dCp / sc) * (dHp / sh));
}

double Difference(Color a, Color b, const Vision& vision) {
    return DeltaE2000(Lab(a, vision), Lab(b, vision));
}

struct Closest {
    double distance = 1e9;
    size_t first = 0, second = 0;
};

// The closest two of the jewels' body colours as `vision` sees them.
Closest ClosestPair(const std::array<palette::Jewel, 6>& jewels, const Vision& vision) {
    Closest closest;
    for (size_t i = 0; i < jewels.size(); ++i) {
        for (size_t j = i + 1; j < jewels.size(); ++j) {
            const double d = Difference(jewels[i].base, jewels[j].base, vision);
            if (d < closest.distance) closest = {d, i, j};
        }
    }
    return closest;
}

std::string Describe(const Closest& c) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << c.distance << " (colours " << c.first << " and "
         << c.second << ")";
    return text.str();
}
}  // namespace

// Sharma et al.'s test pairs, with their published differences, and the matrices' own property
// that a grey stays the same grey: the simulation and the measure are checked before they judge.
TEST(ColourVisionTest, TheMeasureAndTheSimulationGiveThePublishedResults) {
    struct Pair {
        Triple lab1, lab2;
        double expected;
    };
    const Pair pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    };
    for (const Pair& p : pairs) {
        EXPECT_NEAR(DeltaE2000(p.lab1, p.lab2), p.expected, 1e-4);
        EXPECT_NEAR(DeltaE2000(p.lab2, p.lab1), p.expected, 1e-4) << "the measure is symmetric";
    }
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    for (const Vision& v : kDeficiencies) {
        EXPECT_LT(Difference(grey, grey, v), 1e-9) << v.name;
        EXPECT_LT(DeltaE2000(Lab(grey, kNormal), Lab(grey, v)), 0.01) << v.name << " keeps grey";
    }
    // The confusion each deficiency is known for: red and green for the first two, blue and
    // green for tritanopia.
    const Color red = Color::Hex(0xd03030), green = Color::Hex(0x30a030),
                blue = Color::Hex(0x3070e0);
    EXPECT_LT(Difference(red, green, kProtanopia), 0.5 * Difference(red, green, kNormal));
    EXPECT_LT(Difference(red, green, kDeuteranopia), 0.5 * Difference(red, green, kNormal));
    EXPECT_LT(Difference(blue, green, kTritanopia), 0.75 * Difference(blue, green, kNormal));
}

TEST(ColourVisionTest, TheColourBlindBlocksStayApartUnderEveryDeficiency) {
    for (const Vision& v : {kNormal, kProtanopia, kDeuteranopia, kTritanopia}) {
        const Closest closest = ClosestPair(palette::kColourBlindJewels, v);
        std::cout << "colour-blind look, " << v.name << ": closest pair " << Describe(closest)
                  << "\n";
        EXPECT_GE(closest.distance, kBetweenBlocks) << v.name << ": " << Describe(closest);
    }
}

TEST(ColourVisionTest, TheColourBlindBlocksStandOutOnEveryThemesCells) {
    const std::vector<ThemeStyle> themes = LoadThemeContent(TESSARO_CONTENT_DIR);
    ASSERT_EQ(themes.size(), static_cast<size_t>(kThemeCount));
    for (const ThemeStyle& theme : themes) {
        for (const Color cell : {theme.cellsEven, theme.cellsOdd}) {
            for (size_t c = 0; c < palette::kColourBlindJewels.size(); ++c) {
                for (const Vision& v : kDeficiencies) {
                    EXPECT_GE(Difference(palette::kColourBlindJewels[c].base, cell, v),
                              kBlockFromCell)
                        << "colour " << c << " on the cells of " << theme.name << ", " << v.name;
                }
            }
        }
    }
}

// The game's own jewels are chosen for normal vision; under the deficiencies they only get a
// report (some pairs come close: that is what the colour-blind look is for).
TEST(ColourVisionTest, TheJewelsAreApartForNormalVisionAndTheirDeficientDistancesAreReported) {
    const Closest normal = ClosestPair(palette::kJewels, kNormal);
    EXPECT_GE(normal.distance, kBetweenBlocks) << Describe(normal);
    for (const Vision& v : kDeficiencies) {
        const Closest closest = ClosestPair(palette::kJewels, v);
        std::cout << "jewels, " << v.name << ": closest pair " << Describe(closest) << "\n";
        RecordProperty(std::string("jewels_") + v.name, Describe(closest));
    }
}
