#include "art/theme_art.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "art/theme_content.h"
#include "engine/gfx/pixmap.h"

namespace {
struct Sized {
    SpriteRef sprite;
    float width, height;
};

Pixmap PaintAt(const Sprite& s, float pixelsPerUnit) {
    Pixmap p(static_cast<int>(std::lround(s.width() * pixelsPerUnit)),
             static_cast<int>(std::lround(s.height() * pixelsPerUnit)));
    s.Paint(p);
    return p;
}

// Mean colour, weighted by alpha, and the share of the picture covered.
struct Look {
    Color mean;
    float coverage;
};
Look LookOf(const Pixmap& p) {
    double r = 0, g = 0, b = 0, a = 0;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const Color c = p.Pixel(x, y);
            r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
    }
    const auto n = static_cast<double>(p.width() * p.height());
    if (a == 0) return {{0, 0, 0, 0}, 0};
    return {{static_cast<float>(r / a), static_cast<float>(g / a), static_cast<float>(b / a), 1},
            static_cast<float>(a / n)};
}

float Distance(Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

class ThemeArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        art = new ThemeArt(BuildThemeArt(LoadThemeContent(TESSARO_CONTENT_DIR)));
    }
    static void TearDownTestSuite() { delete art; }
    static ThemeArt* art;

    // Every picture of a theme but its background, with the world size the screen is laid out
    // for.
    static std::vector<Sized> Parts(const Theme& t) {
        return {{t.Base_arena, 8.5f, 8.5f},        {t.Down_popup_Show_block, 9, 3},
                {t.PopupLower, 9.6f, 3.8f},        {t.Popup_game_play_03, 6.3f, 1.85f},
                {t.ButtonSetting, 0.95f, 0.95f},   {t.ButtonChooseThem, 0.95f, 0.95f},
                {t.ButtonChooseChar, 0.95f, 0.95f}};
    }
};
ThemeArt* ThemeArtTest::art = nullptr;
}  // namespace

TEST_F(ThemeArtTest, EveryPartOfEveryThemePaintsAtAnySizeWithinItsCorners) {
    ASSERT_EQ(art->themes.size(), 5u);
    for (const Theme& t : art->themes) {
        for (const Sized& part : Parts(t)) {
            ASSERT_NE(part.sprite, nullptr);
            const std::string& name = part.sprite->name();
            EXPECT_FLOAT_EQ(part.sprite->width(), part.width) << name;
            EXPECT_FLOAT_EQ(part.sprite->height(), part.height) << name;
            for (float ppu : {30.f, 79.f}) {
                const Pixmap p = PaintAt(*part.sprite, ppu);
                EXPECT_GT(LookOf(p).coverage, 0.05f) << name << " at " << ppu;
                // Rounded or soft-edged: a texture's very corner stays clear, where the screen's
                // edge or a neighbour would show it cut off.
                EXPECT_LT(p.Pixel(0, 0).a, 0.1f) << name << " at " << ppu;
                EXPECT_LT(p.Pixel(p.width() - 1, p.height() - 1).a, 0.1f) << name << " at " << ppu;
            }
            for (int side : {1, 3}) {
                Pixmap tiny(side, side + 2);
                part.sprite->Paint(tiny);  // must not crash or write outside
            }
        }
    }
}

// The background is copied without blending: a pixel it left see-through would show whatever
// the screen held before.
TEST_F(ThemeArtTest, EveryBackgroundCoversTheWholeViewOfAnyShape) {
    for (const Theme& t : art->themes) {
        ASSERT_TRUE(t.Bg->opaque()) << t.Bg->name();
        for (auto [w, h] : {std::pair{72, 128}, std::pair{108, 240}, std::pair{160, 90}}) {
            Pixmap p(w, h);
            t.Bg->Paint(p);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) ASSERT_EQ(p.Pixel(x, y).a, 1) << t.Bg->name();
            }
        }
    }
}

TEST_F(ThemeArtTest, TheStartingThemeKeepsTheNightLook) {
    const Theme& night = art->themes[0];
    Pixmap p(90, 160);
    night.Bg->Paint(p);
    EXPECT_LT(Distance(p.Pixel(45, 0), Color::Hex(0x27306b)), 0.02f);
    EXPECT_LT(Distance(p.Pixel(45, 159), Color::Hex(0x141a3d)), 0.02f);
    EXPECT_LT(Distance(p.Pixel(5, 80), p.Pixel(85, 80)), 0.001f) << "a plain gradient";
    EXPECT_LT(Distance(night.ColorSprGrid1, Color::Hex(0x3b4690)), 0.001f);
    EXPECT_LT(Distance(night.ColorSprGrid2, Color::Hex(0x333d80)), 0.001f);
}

TEST_F(ThemeArtTest, NoTwoThemesLookAlike) {
    for (size_t a = 0; a < art->themes.size(); ++a) {
        for (size_t b = a + 1; b < art->themes.size(); ++b) {
            const Theme& x = art->themes[a];
            const Theme& y = art->themes[b];
            for (auto part : {&Theme::Bg, &Theme::Base_arena, &Theme::PopupLower,
                              &Theme::Popup_game_play_03, &Theme::ButtonSetting}) {
                const Look lx = LookOf(PaintAt(*(x.*part), 30));
                const Look ly = LookOf(PaintAt(*(y.*part), 30));
                EXPECT_GT(Distance(lx.mean, ly.mean), 0.1f)
                    << (x.*part)->name() << " and " << (y.*part)->name();
            }
            EXPECT_GT(Distance(x.ColorSprGrid1, y.ColorSprGrid1), 0.1f) << a << " and " << b;
        }
    }
}

TEST_F(ThemeArtTest, TheChoosersPicturesPaintAndEachThemeHasAMiniature) {
    ASSERT_EQ(art->previews.size(), 5u);
    std::vector<SpriteRef> all = {art->panel, art->card, art->select,  art->Using,
                                  art->Used,  art->lock, art->buttonOk};
    all.insert(all.end(), art->previews.begin(), art->previews.end());
    for (const SpriteRef& s : all) {
        ASSERT_NE(s, nullptr);
        EXPECT_GT(LookOf(PaintAt(*s, 60)).coverage, 0.05f) << s->name();
    }
    // A miniature shows its theme: above its top bar, its own background, nearer its theme's
    // colour there than any other theme's.
    for (size_t id = 0; id < art->previews.size(); ++id) {
        const Color corner = PaintAt(*art->previews[id], 40).Pixel(2, 2);
        for (size_t other = 0; other < art->styles.size(); ++other) {
            if (other == id) continue;
            EXPECT_LT(Distance(corner, art->styles[id].background.top),
                      Distance(corner, art->styles[other].background.top))
                << art->previews[id]->name() << " looks like " << art->styles[other].name;
        }
    }
}
