#include "art/cross_promo_painter.h"

#include <algorithm>
#include <vector>

#include "art/popup_painter.h"
#include "art/round_button_painter.h"
#include "art/shape_paths.h"

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kShadow = Color::Hex(0x05071a, 0.3f);
}  // namespace

void PaintPromoCard(Pixmap& p, WordArt& play) {
    const float u = static_cast<float>(p.height()) / kPromoCardHeight;
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    // A white card lifted off the panel: a lit rim and a body a shade cooler at its foot.
    PaintLiftedCard(p, u,
                    {0.07f, 0.32f, 0.06f, 0.08f, kShadow, 0.04f, Color::Hex(0xc3c9ea), 0.04f, 0.05f,
                     kWhite, Color::Hex(0xeceffb)});

    // The pill at the right end, as the panels' buttons are drawn, only smaller.
    const float pw = 1.2f * u, ph = 0.6f * u, pr = ph / 2;
    const float px = w - kPromoPillInset * u - pw / 2, py = h / 2 - ph / 2 - 0.02f * u;
    p.SoftRoundedRect(px, py + 0.05f * u, pw, ph, pr, 0.05f * u, Color::Hex(0x14602a, 0.45f));
    p.RoundedRect(px, py, pw, ph, pr, Color::Hex(0x9df27a), Color::Hex(0x1f7a2a));
    const float pb = 0.04f * u;
    p.RoundedRect(px + pb, py + pb, pw - 2 * pb, ph - 2 * pb - 0.03f * u, pr - pb,
                  Color::Hex(0x6fdc52), Color::Hex(0x2a9d36));
    p.RoundedRect(px + 2.5f * pb, py + 1.5f * pb, pw - 5 * pb, 0.18f * u, 0.09f * u,
                  kWhite.WithAlpha(0.5f), kWhite.WithAlpha(0.06f));
    const float letters = 0.3f * u;
    play.Paint(p, px + 0.16f * u, py + ph / 2 - letters / 2 - 0.01f * u, pw - 0.32f * u, letters);
}
