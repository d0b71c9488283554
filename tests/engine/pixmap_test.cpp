/*
 * Paints small pictures and compares single pixels with coverage and colours worked out by hand.
 * The tests take in shapes, gradients, blending, blur, dilation, resizing, recolouring and
 * masking, and end with input that must paint nothing. A pixel (x, y) is the square from x to x +
 * 1 and y to y + 1, so an edge at a half coordinate gives it half coverage, and gradients are read
 * at its centre. Colours are straight, not multiplied by alpha, which is why faint pixels are
 * still expected in full colour.
 */
#include "engine/gfx/pixmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
// One step of 8-bit storage, and a little more for the rounding of blends.
constexpr float kByte = 1.5f / 255.f;

// Sums alpha over the whole picture, a measure of covered area that does not depend on where the
// paint lies.
float TotalAlpha(const Pixmap& p) {
    float sum = 0;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) sum += p.Pixel(x, y).a;
    }
    return sum;
}

// Compares channel by channel within a tolerance; the label tells which case of a table failed.
void ExpectColor(Color actual, Color expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << what;
}

struct CoverageCase {
    const char* where;
    int x, y;
    float alpha;
    float tolerance;
};
}  // namespace

// The rectangle's left edge runs through the middle of column 10, so that column is half covered.
TEST(PixmapTest, RoundedRectCoversItsInsideAndSoftensOnlyItsEdge) {
    Pixmap p(64, 48);
    // Covers x from 10.5 to 50.5 and y from 8 to 38, so row 37 is the last one inside.
    p.RoundedRect(10.5f, 8, 40, 30, 8, kWhite);
    // The arc's value comes from distance. The corner circle has its centre at (18.5, 16) and
    // radius 8; the middle of pixel (12, 10) is about 8.14 away, so 0.5 - 0.14 = 0.36 of it is
    // covered.
    const CoverageCase cases[] = {
        {"centre", 30, 23, 1, 0},
        {"inside, along the straight left edge", 11, 23, 1, 0},
        {"the left edge's own column", 10, 23, 0.5f, 0.05f},
        {"left of the edge", 9, 23, 0, 0},
        {"the cut-off top-left corner", 11, 8, 0, 0},
        {"on the corner's arc", 12, 10, 0.36f, 0.1f},
        {"inside the corner's arc", 16, 13, 1, 0},
        {"the last row inside", 30, 37, 1, 0},
        {"below", 30, 38, 0, 0},
        {"far away", 60, 45, 0, 0},
    };
    for (const CoverageCase& c : cases)
        EXPECT_NEAR(p.Pixel(c.x, c.y).a, c.alpha, c.tolerance) << c.where;
    ExpectColor(p.Pixel(10, 23), {1, 1, 1, 0.5f}, 0.05f, "an edge keeps its colour, not darkened");
}

TEST(PixmapTest, EllipseIsRoundNotItsBoundingBox) {
    Pixmap p(40, 40);
    // Reaches from x = 5.5 to 34.5, so the long axis ends in the middle of column 34.
    p.Ellipse(20, 20, 14.5f, 10, kWhite);
    const CoverageCase cases[] = {
        {"centre", 20, 20, 1, 0},
        {"inside the long axis", 33, 19, 1, 0.01f},
        {"the end of the long axis", 34, 19, 0.5f, 0.1f},
        {"beyond the long axis", 35, 19, 0, 0},
        {"corner of the bounding box", 33, 28, 0, 0},
        {"beyond the short axis", 19, 31, 0, 0},
    };
    for (const CoverageCase& c : cases)
        EXPECT_NEAR(p.Pixel(c.x, c.y).a, c.alpha, c.tolerance) << c.where;
}

TEST(PixmapTest, OutlineIsARingOfTheGivenThickness) {
    Pixmap p(40, 40);
    // The whole thickness lies inside the rectangle: the left side of the ring fills columns 4 to
    // 6.
    p.RoundedRectOutline(4, 4, 32, 32, 6, 3, kRed);
    EXPECT_EQ(p.Pixel(20, 20).a, 0) << "the middle stays empty";
    EXPECT_NEAR(p.Pixel(5, 20).a, 1, kByte) << "inside the ring";
    EXPECT_NEAR(p.Pixel(6, 20).a, 1, kByte) << "still inside the ring";
    EXPECT_EQ(p.Pixel(8, 20).a, 0) << "inside the ring's inner edge";
    EXPECT_EQ(p.Pixel(3, 20).a, 0) << "outside the shape";
}

TEST(PixmapTest, GradientRunsFromTheTopColourToTheBottomColour) {
    Pixmap p(8, 100);
    p.RoundedRect(0, 0, 8, 100, 0, kRed, kBlue);
    // Row 0 has its centre at 0.5 of 100 rows, so it is already 0.005 of the way to blue. Row 50
    // is at 0.505.
    ExpectColor(p.Pixel(4, 0), {0.995f, 0, 0.005f, 1}, kByte, "top row");
    ExpectColor(p.Pixel(4, 99), {0.005f, 0, 0.995f, 1}, kByte, "bottom row");
    ExpectColor(p.Pixel(4, 50), {0.495f, 0, 0.505f, 1}, kByte, "halfway");

    Pixmap e(20, 20);
    e.Ellipse(10, 10, 10, 10, kRed, kBlue);
    // Row 1 is 1.5 / 20 = 0.075 of the way down, which leaves red at about 0.925.
    EXPECT_GT(e.Pixel(10, 1).r, 0.85f) << "an ellipse's gradient spans its own height";
    EXPECT_GT(e.Pixel(10, 18).b, 0.85f);
}

TEST(PixmapTest, BlendingFollowsSourceOverWithStraightAlpha) {
    struct Case {
        const char* what;
        Color below, above;
        Color expected;
    };
    // For half red over half blue, alpha is 0.5 + 0.5 * 0.5 = 0.75. Red gives 0.5 of that and blue
    // 0.25, and dividing by 0.75 turns them back into straight colours of 2/3 and 1/3.
    const Case cases[] = {
        {"half red over opaque blue", kBlue, {1, 0, 0, 0.5f}, {0.5f, 0, 0.5f, 1}},
        {"half red over nothing stays fully red, half seen",
         {0, 0, 0, 0},
         {1, 0, 0, 0.5f},
         {1, 0, 0, 0.5f}},
        {"half red over half blue", {0, 0, 1, 0.5f}, {1, 0, 0, 0.5f}, {2.f / 3, 0, 1.f / 3, 0.75f}},
        {"opaque replaces", {0, 1, 0, 0.3f}, kRed, kRed},
        {"transparent changes nothing", {0, 1, 0, 0.3f}, {1, 0, 0, 0}, {0, 1, 0, 0.3f}},
    };
    for (const Case& c : cases) {
        Pixmap below(2, 2);
        below.Fill(c.below);
        Pixmap above(1, 1);
        above.Fill(c.above);
        // The single pixel lands on (1, 1), so (0, 0) shows whether the blend kept to its place.
        below.Blend(above, 1, 1);
        // Twice the usual tolerance, as both the inputs and the result are rounded to 8 bits.
        ExpectColor(below.Pixel(1, 1), c.expected, 2 * kByte, c.what);
        ExpectColor(below.Pixel(0, 0), c.below, kByte, "outside the blended picture");

        // A shape blends the same way as a picture does.
        Pixmap shaped(2, 2);
        shaped.Fill(c.below);
        shaped.RoundedRect(0, 0, 2, 2, 0, c.above);
        ExpectColor(shaped.Pixel(1, 1), c.expected, 2 * kByte, c.what);
    }
}

TEST(PixmapTest, BlendClipsAPictureThatHangsOverTheEdge) {
    Pixmap below(4, 4);
    Pixmap above(3, 3);
    above.Fill(kRed);
    // Placed at columns -2 to 0 and rows 2 to 4, so just column 0 of rows 2 and 3 falls on the
    // picture.
    below.Blend(above, -2, 2);
    EXPECT_EQ(below.Pixel(0, 3).a, 1);
    EXPECT_EQ(below.Pixel(1, 3).a, 0);
    EXPECT_EQ(below.Pixel(0, 1).a, 0);
}

TEST(PixmapTest, BlurSpreadsAlphaButKeepsItsTotalAndItsColour) {
    Pixmap p(60, 60);
    // Leaves 20 clear pixels on every side, so the blur does not push alpha off the picture and
    // the total can be compared.
    p.RoundedRect(20, 20, 20, 20, 4, kRed);
    const float before = TotalAlpha(p);
    p.BlurAlpha(5);
    EXPECT_NEAR(TotalAlpha(p), before, before * 0.01f);
    EXPECT_LT(p.Pixel(20, 30).a, 0.8f) << "the edge went soft";
    EXPECT_GT(p.Pixel(16, 30).a, 0.05f) << "alpha spread beyond the edge";
    EXPECT_EQ(p.Pixel(5, 30).a, 0) << "but no further than the radius";
    // Four pixels outside the square there was no red before the blur, so the colour has to spread
    // along with the alpha.
    const Color faint = p.Pixel(16, 30);
    EXPECT_NEAR(faint.r, 1, kByte) << "a glow's faint edge keeps its colour";
    EXPECT_NEAR(faint.g + faint.b, 0, kByte);
}

TEST(PixmapTest, PolygonFillsByNonZeroWinding) {
    // A five-pointed star drawn in one stroke: its middle is wound twice, which even-odd would
    // leave empty.
    std::vector<float> star;
    for (int i = 0; i < 5; ++i) {
        const float a = -1.5707963f + static_cast<float>(i) * 2 * 2.5132741f;
        star.push_back(50 + 45 * std::cos(a));
        star.push_back(50 + 45 * std::sin(a));
    }
    Pixmap p(100, 100);
    p.Polygon(star, kWhite);
    EXPECT_EQ(p.Pixel(50, 52).a, 1) << "the twice-wound middle";
    EXPECT_EQ(p.Pixel(50, 15).a, 1) << "the top point";
    EXPECT_EQ(p.Pixel(20, 20).a, 0) << "between two points";
    EXPECT_EQ(p.Pixel(50, 98).a, 0) << "below the bottom edge";

    Pixmap half(10, 10);
    // Points are a flat list of x and y pairs. The right edge at 4.5 cuts column 4 in half.
    half.Polygon({0, 0, 4.5f, 0, 4.5f, 10, 0, 10}, kWhite);
    EXPECT_NEAR(half.Pixel(4, 5).a, 0.5f, 0.02f) << "an edge through a pixel's middle";
}

TEST(PixmapTest, ResizingAveragesAreasWithoutDarkeningTransparentParts) {
    Pixmap p(2, 2);
    p.RoundedRect(0, 0, 1, 2, 0, kRed);  // left half red, right half transparent
    const Pixmap one = p.Resized(1, 1);
    // Colour is weighted by alpha: the transparent half counts towards the alpha of 0.5 but does
    // not pull red below 1.
    ExpectColor(one.Pixel(0, 0), {1, 0, 0, 0.5f}, kByte, "half red, not dark red");

    Pixmap flat(3, 3);
    flat.Fill({0.2f, 0.4f, 0.6f, 0.8f});
    // Neither 10 / 3 nor 7 / 3 is whole, so target pixels straddle source pixels; a flat colour
    // must come through unchanged.
    const Pixmap big = flat.Resized(10, 7);
    ASSERT_EQ(big.width(), 10);
    ASSERT_EQ(big.height(), 7);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 10; ++x)
            ExpectColor(big.Pixel(x, y), {0.2f, 0.4f, 0.6f, 0.8f}, kByte, "flat");
    }
    Pixmap wide(200, 20);
    wide.RoundedRect(0, 0, 100, 20, 0, kWhite);
    // The left half is opaque, so the mean alpha is 0.5 before and after shrinking.
    EXPECT_NEAR(TotalAlpha(wide.Resized(50, 5)) / (50 * 5), 0.5f, 0.01f)
        << "shrinking keeps coverage";
}

TEST(PixmapTest, DilationGrowsAShapeByItsRadius) {
    Pixmap p(40, 40);
    p.RoundedRect(15, 15, 10, 10, 0, kBlue);  // columns and rows 15 to 24
    // The left edge moves from 15 to 11.5 and the right one from 25 to 28.5, so columns 11 and 28
    // are half covered. The middle of pixel (11, 11) is about 4.95 from the old corner, too far
    // for a round corner of radius 3.5 to touch.
    p.DilateAlpha(3.5f);
    const CoverageCase cases[] = {
        {"inside", 20, 20, 1, 0},
        {"three pixels out", 12, 20, 1, 0},
        {"the new edge, half a pixel further", 11, 20, 0.5f, kByte},
        {"beyond the radius", 10, 20, 0, 0},
        {"the same on the right", 28, 20, 0.5f, kByte},
        {"and below", 20, 28, 0.5f, kByte},
        {"corners grow round, not square", 11, 11, 0, 0},
        {"along the corner's arc", 13, 13, 1, 0},
    };
    for (const CoverageCase& c : cases)
        EXPECT_NEAR(p.Pixel(c.x, c.y).a, c.alpha, c.tolerance) << c.where;
    EXPECT_NEAR(p.Pixel(12, 20).b, 1, kByte) << "the grown part takes the shape's colour";

    Pixmap faint(10, 10);
    // An alpha of 0.3 is below the half that counts as part of a shape, so dilation must leave it
    // alone.
    faint.Fill({1, 1, 1, 0.3f});
    faint.DilateAlpha(2);
    EXPECT_NEAR(faint.Pixel(5, 5).a, 0.3f, kByte) << "nothing half opaque, nothing to grow";
}

TEST(PixmapTest, ColorizeRepaintsAShapeKeepingItsAlpha) {
    Pixmap p(10, 20);
    p.RoundedRect(0, 0, 10, 20, 0, {0, 1, 0, 0.5f});
    // The gradient runs from row 5 to row 15 and holds its end colours beyond them. The centre of
    // row 10 is 5.5 / 10 = 0.55 of the way, where the gradient's alpha is 1 - 0.5 * 0.55 = 0.725;
    // that multiplies the shape's own 0.5.
    p.Colorize(kRed, {0, 0, 1, 0.5f}, 5, 15);
    ExpectColor(p.Pixel(3, 2), {1, 0, 0, 0.5f}, kByte, "above the gradient: the top colour");
    ExpectColor(p.Pixel(3, 18), {0, 0, 1, 0.25f}, kByte,
                "below it: the bottom colour, alpha multiplied");
    ExpectColor(p.Pixel(3, 10), {0.45f, 0, 0.55f, 0.5f * 0.725f}, 2 * kByte, "in between");
}

TEST(PixmapTest, MaskKeepsOnlyWhatTheMaskCoversAndKeepsTheColour) {
    Pixmap p(20, 10);
    p.Fill({1, 0, 0, 0.8f});
    Pixmap mask(10, 10);
    // The mask is blue to show that its alpha counts and its colour does not: 0.8 * 0.5 = 0.4
    // under the half part, still red.
    mask.RoundedRect(0, 0, 5, 10, 0, {0, 0, 1, 1});
    mask.RoundedRect(5, 0, 5, 10, 0, {0, 0, 1, 0.5f});
    p.Mask(mask);
    ExpectColor(p.Pixel(2, 5), {1, 0, 0, 0.8f}, kByte, "under the opaque part: as it was");
    ExpectColor(p.Pixel(7, 5), {1, 0, 0, 0.4f}, kByte, "under the half part: half as opaque");
    EXPECT_EQ(p.Pixel(15, 5).a, 0) << "beyond the mask: nothing";
}

TEST(PixmapTest, DegenerateShapesPaintNothingAndDoNotCrash) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Pixmap p(16, 16);
    p.RoundedRect(nan, 0, 10, 10, 2, kWhite);
    p.RoundedRect(0, 0, -5, 10, 2, kWhite);
    p.RoundedRect(0, 0, inf, 10, 2, kWhite);
    p.RoundedRectOutline(0, 0, 10, 10, 2, 0, kWhite);
    p.Ellipse(8, 8, 0, 4, kWhite);
    p.Ellipse(8, 8, nan, 4, kWhite);
    p.Polygon({1, 1, 5, 5}, kWhite);
    p.Polygon({nan, 1, 5, 5, 1, 9}, kWhite);
    // Compared exactly, since even one faint pixel from these calls would count as paint.
    EXPECT_EQ(TotalAlpha(p), 0);

    // A negative width is taken as zero, which leaves no pixels to store.
    const Pixmap empty(-4, 3);
    EXPECT_EQ(empty.width(), 0);
    EXPECT_TRUE(empty.bytes().empty());
    EXPECT_EQ(empty.Resized(5, 5).Pixel(2, 2).a, 0);
    EXPECT_EQ(p.Resized(0, 7).width(), 0);
}
