#pragma once

#include "engine/core/hit_area.h"
#include "engine/core/node.h"
#include "engine/gfx/button.h"
#include "services/house_ads.h"

// The house ads on screen, above everything of the game: the banner strip at its screen edge, and
// a full-screen interstitial or rewarded video with its close button. While a full-screen ad is up
// it takes every press, so nothing of the game under it can be touched. It lives in the world's
// persistent part, since ads outlive screens.
class HouseAdView : public Node {
public:
    explicit HouseAdView(HouseAds& ads);
    ~HouseAdView() override;

    // The close buttons, one for each kind of full-screen ad.
    void CloseInterstitial();
    void CloseRewarded();

    static constexpr int kSortingOrder = 1000;

protected:
    void Update() override;
    void Draw(Canvas& canvas) override;

private:
    // Places the buttons and the press catchers where the ads are now.
    void Layout();
    void DrawBanner(Canvas& canvas, const HouseAds::BannerOnScreen& banner) const;
    void DrawFullScreen(Canvas& canvas, const HouseAds::FullScreen& ad) const;

    HouseAds& ads_;
    HitArea* blocker_;
    HitArea* bannerArea_;
    Button* closeInterstitial_;
    Button* closeRewarded_;
};
