#include "art/game_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "art/block_mark.h"
#include "art/jewel_painter.h"
#include "art/palette.h"
#include "art/panel_painter.h"
#include "engine/gfx/pixmap.h"
#include "tests/support/temp_dir.h"

namespace {
const std::string kFonts = TESSARO_CONTENT_DIR "/fonts";

struct Named {
    const char* name;
    SpriteRef sprite;
};

std::vector<Named> Everything(const GameArt& a) {
    std::vector<Named> all = {
        {"cellBackground", a.cellBackground},
        {"hintMarker", a.hintMarker},
        {"handPress", a.handPress},
        {"handRelease", a.handRelease},
        {"praiseCool", a.praiseCool},
        {"praiseGood", a.praiseGood},
        {"praiseExcellent", a.praiseExcellent},
        {"unlockTheme", a.unlockTheme},
        {"unlockCharacter", a.unlockCharacter},
        {"newBest", a.newBest},
        {"buttonReplay", a.buttonReplay},
        {"buttonShare", a.buttonShare},
        {"panel", a.panel},
        {"quitPanel", a.panels.quitPanel},
        {"buttonContinue", a.panels.buttonContinue},
        {"buttonRestart", a.panels.buttonRestart},
        {"buttonQuit", a.panels.buttonQuit},
        {"buttonYes", a.panels.buttonYes},
        {"buttonNo", a.panels.buttonNo},
        {"switchOff", a.panels.switchOff},
        {"switchOn", a.panels.switchOn},
        {"switchKnob", a.panels.switchKnob},
        {"colourBlindOff", a.panels.colourBlindOff},
        {"colourBlindOn", a.panels.colourBlindOn},
        {"chooser.card", a.chooser.card},
        {"chooser.cardBonus", a.chooser.cardBonus},
        {"chooser.stage", a.chooser.stage},
        {"chooser.selectFrame", a.chooser.selectFrame},
        {"chooser.selectMark", a.chooser.selectMark},
        {"chooser.lock", a.chooser.lock},
        {"chooser.statusUsing", a.chooser.statusUsing},
        {"chooser.statusUsed", a.chooser.statusUsed},
        {"chooser.buttonOk", a.chooser.buttonOk},
        {"promoCard", a.crossPromo.card},
        {"buttonClose", a.buttonClose},
        {"buttonLeaderboard", a.social.buttonLeaderboard},
        {"buttonRate", a.social.buttonRate},
        {"ratePanel", a.social.ratePanel},
        {"leaderboardPanel", a.social.leaderboardPanel},
        {"starRow", a.social.starRow},
        {"buttonRateNow", a.social.buttonRateNow},
        {"buttonLater", a.social.buttonLater},
        {"trophy", a.social.trophy},
        {"playerCard", a.social.playerCard},
        {"scorePlate", a.social.scorePlate},
        {"bestScorePlate", a.social.bestScorePlate},
        {"freePlate", a.social.freePlate},
    };
    for (const SpriteRef& icon : a.crossPromo.icons) all.push_back({"gameIcon", icon});
    for (const SpriteRef& medal : a.social.medals) all.push_back({"medal", medal});
    for (size_t c = 0; c < a.block.size(); ++c) {
        all.push_back({"block", a.block[c]});
        all.push_back({"particle", a.particle[c]});
        all.push_back({"colourBlindBlock", a.colourBlindBlock[c]});
        all.push_back({"colourBlindParticle", a.colourBlindParticle[c]});
    }
    return all;
}

Pixmap PaintAt(const Sprite& s, float pixelsPerUnit) {
    Pixmap p(static_cast<int>(std::lround(s.width() * pixelsPerUnit)),
             static_cast<int>(std::lround(s.height() * pixelsPerUnit)));
    s.Paint(p);
    return p;
}

float Coverage(const Pixmap& p) {
    float sum = 0;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) sum += p.Pixel(x, y).a;
    }
    return sum / static_cast<float>(p.width() * p.height());
}

float Distance(Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

class GameArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { art = new GameArt(BuildGameArt(kFonts)); }
    static void TearDownTestSuite() { delete art; }
    static GameArt* art;
};
GameArt* GameArtTest::art = nullptr;
}  // namespace

TEST_F(GameArtTest, EverySpritePaintsAtAnySizeAndKeepsClearOfItsCorners) {
    EXPECT_EQ(art->fontError, "");
    for (const Named& n : Everything(*art)) {
        ASSERT_NE(n.sprite, nullptr) << n.name;
        for (float ppu : {30.f, 79.f, 150.f}) {
            const Pixmap p = PaintAt(*n.sprite, ppu);
            EXPECT_GT(Coverage(p), 0.05f) << n.name << " at " << ppu;
            // Rounded, round or soft-edged: nothing is painted up to a texture's very corner,
            // where a neighbour's or the screen's edge would show it cut off.
            EXPECT_LT(p.Pixel(0, 0).a, 0.1f) << n.name << " at " << ppu;
            EXPECT_LT(p.Pixel(p.width() - 1, p.height() - 1).a, 0.1f) << n.name << " at " << ppu;
        }
        for (int side : {1, 3}) {
            Pixmap tiny(side, side + 2);
            n.sprite->Paint(tiny);  // must not crash or write outside
        }
    }
}

TEST_F(GameArtTest, SpritesHaveTheWorldSizesTheBoardIsLaidOutFor) {
    struct Size {
        const char* name;
        const SpriteRef& sprite;
        float width, height;
    };
    const Size sizes[] = {
        {"block", art->block[0], 1, 1},
        {"colourBlindBlock", art->colourBlindBlock[5], 1, 1},
        {"colourBlindParticle", art->colourBlindParticle[5], 0.4f, 0.4f},
        {"cellBackground", art->cellBackground, 1, 1},
        {"hintMarker", art->hintMarker, 0.5f, 0.5f},
        {"panel", art->panel, 7, 8},
        {"buttonReplay", art->buttonReplay, 1.6f, 1.6f},
        {"buttonShare", art->buttonShare, 1.6f, 1.6f},
        {"handPress", art->handPress, 1.3f, 1.6f},
        {"quitPanel", art->panels.quitPanel, 7, 5.6f},
        {"buttonContinue", art->panels.buttonContinue, 4.8f, 1.15f},
        {"buttonYes", art->panels.buttonYes, 2.7f, 1.15f},
        {"switchOn", art->panels.switchOn, 2.1f, 0.96f},
        {"switchKnob", art->panels.switchKnob, 0.82f, 0.82f},
        {"promoCard", art->crossPromo.card, 6.2f, 1.6f},
        {"buttonClose", art->buttonClose, 0.95f, 0.95f},
        {"gameIcon", art->crossPromo.icons[0], 1.25f, 1.25f},
        {"buttonLeaderboard", art->social.buttonLeaderboard, 1.6f, 1.6f},
        {"buttonRate", art->social.buttonRate, 1.6f, 1.6f},
        {"ratePanel", art->social.ratePanel, 7, 6.2f},
        {"leaderboardPanel", art->social.leaderboardPanel, 7, 9.8f},
        {"buttonRateNow", art->social.buttonRateNow, 2.7f, 1.15f},
        {"scorePlate", art->social.scorePlate, 6, 0.68f},
        {"medal", art->social.medals[0], 0.6f, 0.6f},
    };
    for (const Size& s : sizes) {
        EXPECT_FLOAT_EQ(s.sprite->width(), s.width) << s.name;
        EXPECT_FLOAT_EQ(s.sprite->height(), s.height) << s.name;
    }
    for (const SpriteRef* word : {&art->praiseCool, &art->praiseGood, &art->praiseExcellent,
                                  &art->unlockTheme, &art->unlockCharacter}) {
        EXPECT_FLOAT_EQ((*word)->width(), 6) << (*word)->name();
        EXPECT_FLOAT_EQ((*word)->height(), 1.3f) << (*word)->name();
    }
}

// A short word is as tall as its sprite allows; a long one as wide, and so not as tall.
TEST_F(GameArtTest, WordsFillTheirSpriteByHeightOrByWidth) {
    auto inkBox = [](const Pixmap& p) {
        int x0 = p.width(), x1 = 0, y0 = p.height(), y1 = 0;
        for (int y = 0; y < p.height(); ++y) {
            for (int x = 0; x < p.width(); ++x) {
                if (p.Pixel(x, y).a < 0.5f) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                y1 = std::max(y1, y);
            }
        }
        return std::make_pair(x1 - x0, y1 - y0);
    };
    const auto [coolWidth, coolHeight] = inkBox(PaintAt(*art->praiseCool, 80));
    const auto [longWidth, longHeight] = inkBox(PaintAt(*art->unlockCharacter, 80));
    EXPECT_GT(coolHeight, 0.85f * 1.3f * 80) << "Cool! fills the height";
    EXPECT_LT(coolWidth, 0.8f * 6 * 80) << "and leaves room at its sides";
    EXPECT_GT(longWidth, 0.95f * 6 * 80) << "New character! fills the width";
    EXPECT_LT(longHeight, coolHeight);
}

// A mix-up of the colour order would put a red tile where the board expects a green one. The face
// is read beside the colour-blind look's mark, which covers its middle.
TEST_F(GameArtTest, EachBlockWearsItsOwnColour) {
    struct Look {
        const char* name;
        const std::array<SpriteRef, 6>& blocks;
        const std::array<palette::Jewel, 6>& jewels;
        float x, y;  // where the face is read, in parts of the tile
    };
    const Look looks[] = {
        {"jewels", art->block, palette::kJewels, 0.5f, 0.67f},
        {"colour-blind", art->colourBlindBlock, palette::kColourBlindJewels, 0.16f, 0.6f}};
    for (const Look& look : looks) {
        for (size_t c = 0; c < look.blocks.size(); ++c) {
            const Pixmap p = PaintAt(*look.blocks[c], 79);
            const Color face = p.Pixel(static_cast<int>(look.x * static_cast<float>(p.width())),
                                       static_cast<int>(look.y * static_cast<float>(p.height())));
            EXPECT_EQ(face.a, 1) << look.name << " " << c;
            for (size_t other = 0; other < look.jewels.size(); ++other) {
                if (other == c) continue;
                EXPECT_LT(Distance(face, look.jewels[c].base),
                          Distance(face, look.jewels[other].base))
                    << look.name << ": block " << c << " looks like colour " << other;
            }
        }
    }
}

namespace {
// The pixels a colour-blind block's mark changes: where the tile differs from the same tile
// painted without it.
std::vector<bool> MarkMask(const Pixmap& marked, const Pixmap& plain) {
    std::vector<bool> mask;
    for (int y = 0; y < marked.height(); ++y) {
        for (int x = 0; x < marked.width(); ++x) {
            mask.push_back(Distance(marked.Pixel(x, y), plain.Pixel(x, y)) > 0.3f);
        }
    }
    return mask;
}
}  // namespace

// From a waiting piece on a small window (16 pixels a tile) to the board of a large screen: at
// every size each mark covers a fair part of its tile, and no two marks share their outline.
TEST_F(GameArtTest, TheSixMarksAreToldApartAtEveryBlockSize) {
    for (const int pixels : {16, 24, 36, 72, 160}) {
        SCOPED_TRACE(std::to_string(pixels) + " pixels");
        std::vector<std::vector<bool>> masks;
        for (size_t c = 0; c < art->colourBlindBlock.size(); ++c) {
            Pixmap marked(pixels, pixels), plain(pixels, pixels);
            art->colourBlindBlock[c]->Paint(marked);
            PaintJewelBlock(plain, palette::kColourBlindJewels[c]);
            masks.push_back(MarkMask(marked, plain));
            const auto covered = std::count(masks.back().begin(), masks.back().end(), true);
            EXPECT_GT(static_cast<float>(covered) / static_cast<float>(pixels * pixels), 0.1f)
                << BlockMarkName(kBlockMarks[c]);
        }
        for (size_t i = 0; i < masks.size(); ++i) {
            for (size_t j = i + 1; j < masks.size(); ++j) {
                float both = 0, either = 0;
                for (size_t k = 0; k < masks[i].size(); ++k) {
                    both += masks[i][k] && masks[j][k] ? 1.f : 0.f;
                    either += masks[i][k] || masks[j][k] ? 1.f : 0.f;
                }
                EXPECT_GT(1 - both / either, 0.25f)
                    << BlockMarkName(kBlockMarks[i]) << " and " << BlockMarkName(kBlockMarks[j]);
            }
        }
    }
}

// Each tile of the cross-promotion panel must show its own game: no two icons alike.
TEST_F(GameArtTest, TheFourGameIconsAreToldApart) {
    std::vector<Pixmap> icons;
    for (const SpriteRef& icon : art->crossPromo.icons) icons.push_back(PaintAt(*icon, 80));
    for (size_t i = 0; i < icons.size(); ++i) {
        for (size_t j = i + 1; j < icons.size(); ++j) {
            float differing = 0;
            for (int y = 0; y < icons[i].height(); ++y) {
                for (int x = 0; x < icons[i].width(); ++x) {
                    if (Distance(icons[i].Pixel(x, y), icons[j].Pixel(x, y)) > 0.3f) ++differing;
                }
            }
            EXPECT_GT(differing / static_cast<float>(icons[i].width() * icons[i].height()), 0.4f)
                << "icons " << i << " and " << j;
        }
    }
}

TEST_F(GameArtTest, TheCellSquareIsGreySoTheCheckerTintsColourIt) {
    const Pixmap p = PaintAt(*art->cellBackground, 79);
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const Color c = p.Pixel(x, y);
            if (c.a == 0) continue;
            ASSERT_NEAR(c.r, c.g, 1.5f / 255) << x << "," << y;
            ASSERT_NEAR(c.g, c.b, 1.5f / 255) << x << "," << y;
        }
    }
}

TEST_F(GameArtTest, TheHandsFingertipIsWhereItSays) {
    const float ppu = 100;
    for (const SpriteRef* hand : {&art->handRelease, &art->handPress}) {
        const Pixmap p = PaintAt(**hand, ppu);
        const float tipX = (*hand)->width() / 2 * ppu + art->handTip.x * ppu;
        const float tipY = (*hand)->height() / 2 * ppu - art->handTip.y * ppu;
        const int x = static_cast<int>(tipX), y = static_cast<int>(tipY);
        EXPECT_EQ(p.Pixel(x, y + 12).a, 1) << (*hand)->name() << ": the finger just below the tip";
        EXPECT_LT(p.Pixel(x - 40, y + 12).a, 0.5f)
            << (*hand)->name() << ": nothing left of the finger";
    }
    const Pixmap released = PaintAt(*art->handRelease, ppu);
    const Pixmap pressed = PaintAt(*art->handPress, ppu);
    EXPECT_LT(Coverage(pressed), Coverage(released) * 1.05f) << "pressed, the hand is smaller";
}

TEST(GameArtWithoutFont, SaysWhichFontFailedAndPaintsTheWordsEmpty) {
    TempDir noFonts;
    const GameArt art = BuildGameArt(noFonts.path());
    EXPECT_NE(art.fontError.find("DejaVuSans-Bold.ttf"), std::string::npos) << art.fontError;
    for (const SpriteRef* word : {&art.praiseCool, &art.praiseExcellent, &art.unlockCharacter}) {
        ASSERT_NE(*word, nullptr);
        EXPECT_EQ(Coverage(PaintAt(**word, 79)), 0) << (*word)->name();
    }
    EXPECT_GT(Coverage(PaintAt(*art.newBest, 79)), 0.2f) << "the ribbon itself still shows";
    EXPECT_GT(Coverage(PaintAt(*art.panels.buttonQuit, 79)), 0.6f) << "so does a panel's button";
    EXPECT_GT(Coverage(PaintAt(*art.block[2], 79)), 0.8f) << "art without letters is untouched";
}

// The switch's knob covers one end of its track: the glyph (the speaker, the marks) must be at the
// other.
TEST_F(GameArtTest, TheSwitchTracksAreGreenWhenOnAndShowTheirGlyphClearOfTheKnob) {
    const float ppu = 100;
    const float knobRadius = art->panels.switchKnob->width() / 2 * ppu;
    const std::pair<const SpriteRef*, const SpriteRef*> switches[] = {
        {&art->panels.switchOff, &art->panels.switchOn},
        {&art->panels.colourBlindOff, &art->panels.colourBlindOn}};
    for (const auto& [offTrack, onTrack] : switches) {
        for (const bool on : {false, true}) {
            const SpriteRef& track = on ? *onTrack : *offTrack;
            SCOPED_TRACE(track->name());
            const Pixmap p = PaintAt(*track, ppu);
            const float centre = static_cast<float>(p.width()) / 2;
            // Where the knob rests in this setting, and the speaker's end opposite it.
            const float knobX = centre + (on ? 1.f : -1.f) * kSwitchTravel * ppu;
            auto whiteIn = [&p](float from, float to) {
                int white = 0;
                for (int x = static_cast<int>(from); x < static_cast<int>(to); ++x) {
                    for (int y = 0; y < p.height(); ++y) {
                        const Color c = p.Pixel(x, y);
                        if (c.a > 0.9f && c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
                    }
                }
                return white;
            };
            EXPECT_EQ(whiteIn(knobX - knobRadius, knobX + knobRadius), 0) << "under the knob";
            const float glyphX = 2 * centre - knobX;
            EXPECT_GT(whiteIn(glyphX - knobRadius, glyphX + knobRadius), 100) << "the glyph";
            const Color body = p.Pixel(static_cast<int>(centre), p.height() / 2);
            EXPECT_EQ(body.g > body.r + 0.2f && body.g > body.b + 0.2f, on) << "green only when on";
        }
    }
}
