#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "art/chooser_art.h"
#include "art/cross_promo_art.h"
#include "art/panel_art.h"
#include "art/social_art.h"
#include "engine/core/camera.h"
#include "engine/core/vec3.h"
#include "engine/gfx/sprite.h"

// The game's pictures, painted by code. Building them costs next to nothing: each sprite is
// painted when it is first drawn, at the size it is drawn (and kept by the canvas), so every
// screen gets crisp art. World sizes at scale 1 are given with each.
struct GameArt {
    std::array<SpriteRef, 6> block;     // 1 x 1, one glossy tile per block colour 0..5
    SpriteRef cellBackground;           // 1 x 1, white and greys, to be tinted by the checker tints
    SpriteRef hintMarker;               // 0.5 x 0.5, the only-move marker
    SpriteRef handPress, handRelease;   // 1.3 x 1.6; the fingertip is at `handTip`
    std::array<SpriteRef, 6> particle;  // 0.4 x 0.4, a shard per block colour
    // The colour-blind look of the same: its own palette, and each colour's mark on the tile and
    // in the shape of the shard.
    std::array<SpriteRef, 6> colourBlindBlock, colourBlindParticle;
    // The words, 6 x 1.3, each as large as fits and centred.
    SpriteRef praiseCool, praiseGood, praiseExcellent, unlockTheme, unlockCharacter;
    SpriteRef newBest;       // 5 x 1.4, a ribbon reading "New best!"
    SpriteRef buttonReplay;  // 1.6 x 1.6
    SpriteRef buttonShare;   // 1.6 x 1.6
    SpriteRef panel;         // 7 x 8, the game-over popup
    SpriteRef badge;         // 0.42 x 0.42, the dot on a button with something new behind it
    SpriteRef buttonClose;   // 0.95 x 0.95, the close button in a panel's corner
    PanelArt panels;         // the pause and quit panels
    ChooserArt chooser;      // the character chooser
    // The cross-promotion panel: the game icons and the tile card.
    CrossPromoArt crossPromo;
    SocialArt social;  // the leaderboard and the rating prompt

    // Where the hand's fingertip is from the hand sprite's centre (world units at scale 1, y up).
    Vec3 handTip;
    // Empty when the words' font opened; otherwise what went wrong (the words then paint nothing).
    std::string fontError;
};

// The game's art; the words use DejaVuSans-Bold.ttf from `fontFolder`.
GameArt BuildGameArt(const std::filesystem::path& fontFolder);

// A sprite and the scale the play screen draws it at; one that `fillsView` is stretched over the
// whole view, at the scale ViewFillScale gives.
struct SpriteUse {
    SpriteRef sprite;
    Vec3 scale{1, 1, 1};
    bool fillsView = false;
};
// The scale that stretches `sprite` over the whole view of `camera`.
Vec3 ViewFillScale(const Sprite& sprite, const Camera& camera);
// The character beside the board is drawn at this scale of its skeleton.
inline constexpr float kCharacterScale = 0.55f;
