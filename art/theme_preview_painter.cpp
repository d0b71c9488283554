#include "art/theme_preview_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "art/backdrop_painter.h"
#include "art/block_mark.h"
#include "art/board_painter.h"
#include "art/jewel_painter.h"
#include "art/palette.h"
#include "art/panel_plate_painter.h"
#include "art/play_layout.h"
#include "art/round_button_painter.h"

namespace {
using namespace play_layout;

// Screen world units to the miniature's pixels.
struct Miniature {
    Pixmap& p;
    float s;  // pixels per world unit
    bool colourBlind;
    float X(float x) const { return (x + kBackgroundWidth / 2) * s; }
    float Y(float y) const { return (kBackgroundHeight / 2 - y) * s; }

    // Paints a part `w` x `h` world units centred on (x, y) with its own painter.
    void Part(float x, float y, float w, float h, const std::function<void(Pixmap&)>& paint) {
        Pixmap part(std::max(1, static_cast<int>(std::lround(w * s))),
                    std::max(1, static_cast<int>(std::lround(h * s))));
        paint(part);
        p.Blend(part, static_cast<int>(std::lround(X(x) - static_cast<float>(part.width()) / 2)),
                static_cast<int>(std::lround(Y(y) - static_cast<float>(part.height()) / 2)));
    }
    void Block(float x, float y, float size, int colour) {
        const auto c = static_cast<size_t>(colour);
        const palette::Jewel& j =
            colourBlind ? palette::kColourBlindJewels[c] : palette::kJewels[c];
        const float half = size * s * 0.46f, r = size * s * 0.14f;
        p.RoundedRect(X(x) - half, Y(y) - half, 2 * half, 2 * half, r, j.light, j.base);
        p.RoundedRect(X(x) - half, Y(y) + half * 0.55f, 2 * half, half * 0.45f, r, j.shadow);
        if (colourBlind)
            PaintBlockMark(p, j, kBlockMarks[c], X(x), Y(y) - half * 0.1f, half * 0.6f);
    }
};

// A few blocks on the board, as a game under way: [column, row, colour].
constexpr int kBlocks[][3] = {{0, 7, 0}, {1, 7, 0}, {2, 7, 3}, {5, 7, 2}, {6, 7, 2}, {7, 7, 2},
                              {0, 6, 0}, {7, 6, 4}, {7, 5, 4}, {3, 6, 3}, {3, 7, 3}, {6, 6, 2},
                              {0, 5, 1}, {1, 4, 5}, {5, 3, 1}, {6, 3, 1}, {2, 2, 5}};
// A small piece in each slot: [slot, dx, dy] of its cells, in slot cell units.
constexpr int kPieces[][3] = {{0, -1, 0}, {0, 0, 0}, {0, 1, 0},  {1, 0, 0}, {1, 1, 0},
                              {1, 0, 1},  {1, 1, 1}, {2, 0, -1}, {2, 0, 0}, {2, 0, 1}};
}  // namespace

void PaintThemePreview(Pixmap& p, const ThemeStyle& style, bool colourBlind) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    Miniature m{p, std::min(w / kBackgroundWidth, h / kBackgroundHeight), colourBlind};
    PaintThemeBackground(p, style.background, style.motif);

    m.Part(kTopPanel.x, kTopY + kTopPanel.y, kTopPanelWidth, kTopPanelHeight,
           [&style](Pixmap& part) { PaintTopPanel(part, style.topPanel, style.motif); });
    const std::pair<Vec3, ButtonGlyph> buttons[] = {{kThemeButton, ButtonGlyph::Palette},
                                                    {kCharacterButton, ButtonGlyph::Character},
                                                    {kPauseButton, ButtonGlyph::Pause}};
    for (const auto& [at, glyph] : buttons) {
        m.Part(at.x, kTopY + at.y, kRoundButtonSize, kRoundButtonSize,
               [&style, glyph = glyph](Pixmap& part) {
                   PaintRoundButton(part, style.buttons, glyph);
               });
    }

    m.Part(0, kBoardY, kBoardBaseSize, kBoardBaseSize,
           [&style](Pixmap& part) { PaintBoardBase(part, style.board, style.motif); });
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            const Color tint = (x + y) % 2 == 0 ? style.cellsEven : style.cellsOdd;
            const float cx = static_cast<float>(x) - 3.5f,
                        cy = kBoardY + 3.5f - static_cast<float>(y);
            const float half = 0.44f * m.s;
            p.RoundedRect(m.X(cx) - half, m.Y(cy) - half, 2 * half, 2 * half, 0.12f * m.s,
                          Color{tint.r * 0.8f, tint.g * 0.8f, tint.b * 0.8f, tint.a},
                          Color{tint.r * 0.94f, tint.g * 0.94f, tint.b * 0.94f, tint.a});
        }
    }
    for (const auto& b : kBlocks) {
        m.Block(static_cast<float>(b[0]) - 3.5f, kBoardY + 3.5f - static_cast<float>(b[1]), 1,
                b[2]);
    }

    m.Part(style.lowerAt.x, style.lowerAt.y, kLowerPanelWidth, kLowerPanelHeight,
           [&style](Pixmap& part) { PaintLowerPanel(part, style.lowerPanel, style.motif); });
    m.Part(0, kSlotsY, kSlotStripWidth, kSlotStripHeight,
           [&style](Pixmap& part) { PaintSlotBackground(part, style.slots); });
    constexpr float kPieceCell = 0.55f;
    for (const auto& c : kPieces) {
        m.Block(static_cast<float>(c[0] - 1) * 3.05f + static_cast<float>(c[1]) * kPieceCell,
                kSlotsY - static_cast<float>(c[2]) * kPieceCell, kPieceCell, c[0] + 1);
    }
}
