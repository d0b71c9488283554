#pragma once

#include "engine/core/hit_area.h"
#include "engine/core/nav_input.h"
#include "engine/core/node.h"
#include "engine/gfx/button.h"
#include "engine/gfx/focus_ring.h"
#include "services/house_ads.h"

// The house ads on screen, above everything of the game: the banner strip at its screen edge, and
// a full-screen interstitial or rewarded video with its close button. While a full-screen ad is up
// it takes every press, so nothing of the game under it can be touched. It lives in the world's
// persistent part, since ads outlive screens. Keys and a gamepad reach its close button too
// (Escape, B or Start close it, and Enter or A once its ring shows), and nothing of the game
// under a full-screen ad hears them.
class HouseAdView : public Node {
public:
    explicit HouseAdView(HouseAds& ads);
    ~HouseAdView() override;

    // The close buttons, one for each kind of full-screen ad.
    void CloseInterstitial();
    void CloseRewarded();

    static constexpr int kSortingOrder = 1000;
    // The close button keys would press, once they are in use while a full-screen ad is up.
    const HitArea* focused() const { return ring_->area(); }

protected:
    void Update() override;
    void Draw(Canvas& canvas) override;

private:
    // Places the buttons and the press catchers where the ads are now.
    void Layout();
    void DrawBanner(Canvas& canvas, const HouseAds::BannerOnScreen& banner) const;
    void DrawFullScreen(Canvas& canvas, const HouseAds::FullScreen& ad) const;
    void KeysOnFullScreen();

    HouseAds& ads_;
    HitArea* blocker_;
    HitArea* bannerArea_;
    Button* closeInterstitial_;
    Button* closeRewarded_;
    NavInput nav_;
    FocusRing* ring_;
};
