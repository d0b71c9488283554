/*
 * Draws the current house ads and takes the presses and keys meant for them. It keeps no ad state
 * of its own: Layout and the drawing code ask HouseAds afresh for the banner and the full-screen
 * ad. Layout runs on each update and whenever HouseAds reports a change, switching the hit areas
 * and close buttons on or off and placing them by the camera. Closing goes back to HouseAds by
 * pointer or by key alike.
 */
#include "services/house_ad_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/pixmap.h"

namespace {
constexpr float kCloseSize = 0.8f;
constexpr float kCloseInset = 0.75f;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk = Color::Hex(0x262a40);
constexpr Color kMuted = Color::Hex(0x5b6078);
constexpr Color kAdTag = Color::Hex(0xffc83d);
constexpr Color kStar = Color::Hex(0xffd25e);
constexpr Color kBannerTop = Color::Hex(0xfbfbff);
constexpr Color kBannerBottom = Color::Hex(0xe6e9f7);

// A dark disc with a white cross: the close button every ad carries.
SpriteRef CloseSprite() {
    return std::make_shared<Sprite>("HouseAdClose", kCloseSize, kCloseSize, [](Pixmap& p) {
        const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
        p.Ellipse(w / 2, h / 2, w / 2, h / 2, Color::Hex(0x000000, 0.45f));
        // The smaller disc leaves a fainter rim, 6% of the size wide, from the one drawn before
        // it.
        p.Ellipse(w / 2, h / 2, w / 2 - w * 0.06f, h / 2 - h * 0.06f, Color::Hex(0x1c1f33, 0.85f));
        const float arm = w * 0.22f, half = w * 0.055f;
        for (float sign : {1.f, -1.f}) {
            // A bar from one corner of the cross to the other, `half` thick either side.
            const float dx = arm, dy = arm * sign, nx = -dy / arm * half, ny = dx / arm * half;
            // (nx, ny) is the arm turned by a right angle and shortened. For a 100-pixel square
            // and sign 1, arm is 22 and the offset (-5.5, 5.5), so the corners are (22.5, 33.5),
            // (66.5, 77.5), (77.5, 66.5) and (33.5, 22.5).
            p.Polygon({w / 2 - dx + nx, h / 2 - dy + ny, w / 2 + dx + nx, h / 2 + dy + ny,
                       w / 2 + dx - nx, h / 2 + dy - ny, w / 2 - dx - nx, h / 2 - dy - ny},
                      kWhite);
        }
    });
}

// Blends all four channels, alpha included: t = 0 gives `a` and t = 1 gives `b`. t is not clamped.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// The first character of a name, whole even when it takes several bytes.
std::string Initial(const std::string& name) {
    // The first byte of a UTF-8 character tells its length: 0x41 gives 1, 0xc3 gives 2 and 0xe2
    // gives 3. An empty name counts as byte 0 and yields an empty string.
    const auto lead = static_cast<unsigned char>(name.empty() ? 0 : name[0]);
    const size_t bytes = lead < 0xc0 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    return name.substr(0, bytes);
}

// The game's icon: a glossy tile in its colours with its initial.
void DrawIcon(Canvas& canvas, const HouseAdCard& card, Vec3 at, float size) {
    // Every measure is a fraction of `size`, so the icon looks the same on the banner and on the
    // full-screen card. Shadow, tile, gloss and letter are drawn in that order, each over the
    // last.
    const float r = size * 0.24f;
    canvas.RoundedRect({at.x, at.y - size * 0.05f, 0}, size, size, r, Color::Hex(0x000000, 0.25f));
    canvas.RoundedRect(at, size, size, r, card.light, card.deep);
    canvas.RoundedRect({at.x, at.y + size * 0.26f, 0}, size * 0.76f, size * 0.22f, size * 0.11f,
                       Color::Hex(0xffffff, 0.22f));
    canvas.Text(Initial(card.name), {at.x, at.y - size * 0.02f, 0}, size * 0.46f, kWhite,
                Canvas::Align::Center, FontCache::Face::Bold);
}

// The small yellow "Ad" tag that marks an advertisement.
void DrawAdTag(Canvas& canvas, Vec3 at, float height) {
    canvas.RoundedRect(at, height * 1.7f, height, height * 0.3f, kAdTag);
    canvas.Text("Ad", at, height * 0.5f, kInk, Canvas::Align::Center, FontCache::Face::Bold);
}
}  // namespace

HouseAdView::HouseAdView(HouseAds& ads) : Node("HouseAdView"), ads_(ads) {
    setSortingOrder(kSortingOrder);
    // Takes the presses a full-screen ad covers; the close buttons sit above it.
    blocker_ = &AddChild<HitArea>("HouseAdBlocker", 1e6f, 1e6f, [] {});
    // Starts with no extent; Layout gives it the banner's size.
    bannerArea_ = &AddChild<HitArea>("HouseBanner", 0, 0, [] {});
    const SpriteRef close = CloseSprite();
    closeInterstitial_ =
        &AddChild<Button>("CloseInterstitial", close, [this] { CloseInterstitial(); });
    closeRewarded_ = &AddChild<Button>("CloseRewarded", close, [this] { CloseRewarded(); });
    for (Button* b : {closeInterstitial_, closeRewarded_}) b->setSortingOrder(kSortingOrder + 1);
    ring_ = &AddChild<FocusRing>(kAdTag, kInk);
    ring_->setSortingOrder(kSortingOrder + 2);
    // The hook captures `this`, so the destructor must clear it, or HouseAds would call into a
    // destroyed view.
    ads_.onScreenChange = [this] { Layout(); };
    Layout();
}

HouseAdView::~HouseAdView() {
    ads_.onScreenChange = nullptr;
}

void HouseAdView::CloseInterstitial() {
    ads_.CloseFullScreen();
}

void HouseAdView::CloseRewarded() {
    ads_.CloseFullScreen();
}

void HouseAdView::Update() {
    // The camera follows the screen, and a screen change may move it.
    Layout();
    KeysOnFullScreen();
}

void HouseAdView::KeysOnFullScreen() {
    Input& input = world()->input();
    // Taken before Read, which may bring the keys into use. An Enter that first brings up the ring
    // therefore does not also close the ad; the next one does.
    const bool ringShown = nav_.keysInUse();
    // Read every frame, so an ad that comes up after a game played with keys shows its ring.
    const NavCommands c = nav_.Read(input, Time::deltaTime());
    Button* close = closeInterstitial_->activeSelf() ? closeInterstitial_
                    : closeRewarded_->activeSelf()   ? closeRewarded_
                                                     : nullptr;
    // The ring is taken off first and put back only in the last branch, so no other path leaves it
    // around a button.
    ring_->Around(nullptr);
    if (close == nullptr) return;
    // Must follow Read, which needs the input; consuming it keeps the game under the ad from
    // hearing the same keys.
    input.Consume();
    if (c.back || c.menu || (c.confirm && ringShown)) {
        // Runs the button's own press action, so keys and pointer close the ad by the same path.
        close->area().onPress();
    } else if (nav_.keysInUse()) {
        ring_->Around(&close->area());
    }
}

void HouseAdView::Layout() {
    const HouseAds::FullScreen full = ads_.fullScreen();
    const bool interstitial = full.kind == HouseAds::FullScreen::Kind::Interstitial;
    const bool rewarded = full.kind == HouseAds::FullScreen::Kind::Rewarded;
    blocker_->SetActive(interstitial || rewarded);
    closeInterstitial_->SetActive(interstitial);
    closeRewarded_->SetActive(rewarded);
    const HouseAds::BannerOnScreen banner = ads_.banner();
    bannerArea_->SetActive(banner.card != nullptr);
    // Visibility is already settled above, so it is right even without a world; the placing below
    // needs the world's camera.
    if (world() == nullptr) return;
    const Camera& camera = world()->camera();
    // With the camera at the origin, a half width of 5 and an orthographicSize of 10, the corner
    // is (4.25, 9.25).
    const Vec3 corner{camera.position.x + camera.halfWidth() - kCloseInset,
                      camera.position.y + camera.orthographicSize - kCloseInset, 0};
    closeInterstitial_->setPosition(corner);
    closeRewarded_->setPosition(corner);
    if (banner.card != nullptr) {
        // The banner is measured in pixels and the world in units. At 100 pixels per unit a
        // 200-pixel banner is 2 units high, so with an orthographicSize of 10 its centre lies at
        // -9 at the bottom or 9 at the top.
        const float ppu = camera.pixelsPerUnit();
        const float h = banner.heightPixels / ppu;
        const float edge = banner.position == AdSdk::AdPosition::Bottom
                               ? camera.position.y - camera.orthographicSize + h / 2
                               : camera.position.y + camera.orthographicSize - h / 2;
        bannerArea_->setPosition({camera.position.x, edge, 0});
        bannerArea_->halfWidth = banner.widthPixels / ppu / 2;
        bannerArea_->halfHeight = h / 2;
    }
}

void HouseAdView::Draw(Canvas& canvas) {
    const HouseAds::BannerOnScreen banner = ads_.banner();
    // The banner is drawn first, so a full-screen ad covers it.
    if (banner.card != nullptr) DrawBanner(canvas, banner);
    const HouseAds::FullScreen full = ads_.fullScreen();
    if (full.kind != HouseAds::FullScreen::Kind::None) DrawFullScreen(canvas, full);
}

void HouseAdView::DrawBanner(Canvas& canvas, const HouseAds::BannerOnScreen& banner) const {
    const Camera& camera = canvas.camera();
    const float ppu = camera.pixelsPerUnit();
    const float w = banner.widthPixels / ppu, h = banner.heightPixels / ppu;
    // The centre comes from the hit area Layout placed, which keeps the drawn strip and the area
    // that takes presses together.
    const Vec3 c = bannerArea_->position();
    const HouseAdCard& card = *banner.card;
    canvas.RoundedRect(c, w, h, 0, kBannerTop, kBannerBottom);
    canvas.RoundedRect({c.x, c.y + h / 2 - h * 0.02f, 0}, w, h * 0.04f, 0,
                       card.light.WithAlpha(0.9f));
    const float left = c.x - w / 2, right = c.x + w / 2;
    const float icon = h * 0.7f;
    DrawIcon(canvas, card, {left + h * 0.55f, c.y, 0}, icon);
    // The text starts past the icon and a gap: for h = 1 that is 0.55 + 0.35 + 0.22 = 1.12 from
    // the left edge.
    const float textX = left + h * 0.55f + icon / 2 + h * 0.22f;
    canvas.Text(card.name, {textX, c.y + h * 0.16f, 0}, h * 0.2f, kInk, Canvas::Align::Left,
                FontCache::Face::Bold);
    const float tag = h * 0.17f;
    // The tag is 1.7 times as wide as high, so a centre 0.85 heights in lines its left edge up
    // with the name. The tagline starts at 2.1, leaving a gap of 0.4 heights.
    DrawAdTag(canvas, {textX + tag * 0.85f, c.y - h * 0.2f, 0}, tag);
    canvas.Text(card.tagline, {textX + tag * 2.1f, c.y - h * 0.2f, 0}, h * 0.13f, kMuted,
                Canvas::Align::Left);
    // The button is 1.3h wide, so its right edge stays 0.3h inside the banner.
    const Vec3 play{right - h * 0.95f, c.y, 0};
    canvas.RoundedRect(play, h * 1.3f, h * 0.5f, h * 0.25f, card.light, card.deep);
    canvas.Text("PLAY", play, h * 0.17f, kWhite, Canvas::Align::Center, FontCache::Face::Bold);
}

void HouseAdView::DrawFullScreen(Canvas& canvas, const HouseAds::FullScreen& ad) const {
    const Camera& camera = canvas.camera();
    const HouseAdCard& card = *ad.card;
    const float hw = camera.halfWidth(), hh = camera.orthographicSize;
    const Vec3 c{camera.position.x, camera.position.y, 0};
    const Color deepest = Mix(card.deep, Color::Hex(0x05060f), 0.55f);
    // The extra unit carries the background half a unit past each screen edge, so no line of the
    // game shows there.
    canvas.RoundedRect(c, 2 * hw + 1, 2 * hh + 1, 0, card.deep, deepest);
    // Tiles drifting behind the card, in the game's light colour.
    const float tiles[][3] = {{-0.8f, 0.62f, 1.6f},
                              {0.7f, 0.78f, 1.1f},
                              {0.85f, -0.55f, 1.9f},
                              {-0.75f, -0.7f, 1.3f},
                              {0.1f, 0.9f, 0.7f}};
    for (const auto& t : tiles) {
        // The first two numbers of a tile are fractions of the half screen, the third its size in
        // world units. With hw = 5 and hh = 10 the first tile lies 4 left of and 6.2 above the
        // centre, 1.6 wide.
        const Vec3 at{c.x + t[0] * hw, c.y + t[1] * hh, 0};
        canvas.RoundedRect(at, t[2], t[2], t[2] * 0.24f, card.light.WithAlpha(0.13f));
    }
    DrawAdTag(canvas, {c.x - hw + 0.75f, c.y + hh - kCloseInset, 0}, 0.42f);

    const Vec3 panel{c.x, c.y + 0.2f, 0};
    // The panel narrows with the screen to keep 0.6 free on each side: hw = 4 gives 6.8, and from
    // hw = 4.4 it stays at 7.6. Its height is fixed.
    const float pw = std::min(7.6f, 2 * hw - 1.2f), ph = 8.6f;
    canvas.RoundedRect({panel.x, panel.y - 0.12f, 0}, pw, ph, 0.6f, Color::Hex(0x000000, 0.3f));
    canvas.RoundedRect(panel, pw, ph, 0.6f, Color::Hex(0xffffff, 0.97f), Color::Hex(0xeef0fa));
    DrawIcon(canvas, card, {panel.x, panel.y + 2.2f, 0}, 2.6f);
    canvas.Text(card.name, {panel.x, panel.y - 0.2f, 0}, 0.62f, kInk, Canvas::Align::Center,
                FontCache::Face::Bold);
    canvas.Text(card.tagline, {panel.x, panel.y - 1.05f, 0}, 0.27f, kMuted);
    canvas.Text("\u2605\u2605\u2605\u2605\u2605", {panel.x, panel.y - 1.75f, 0}, 0.3f, kStar);
    const Vec3 play{panel.x, panel.y - 3.0f, 0};
    canvas.RoundedRect({play.x, play.y - 0.08f, 0}, 4.2f, 1.0f, 0.5f, Mix(card.deep, kInk, 0.5f));
    canvas.RoundedRect(play, 4.2f, 1.0f, 0.5f, card.light, card.deep);
    canvas.Text("FREE TO PLAY", play, 0.3f, kWhite, Canvas::Align::Center, FontCache::Face::Bold);

    // An interstitial is complete here; what follows is for rewarded videos.
    if (ad.kind != HouseAds::FullScreen::Kind::Rewarded) return;
    // The video's countdown to its reward, along the top.
    const float left = std::max(0.0, ad.rewardAt - Time::realtimeSinceStartup());
    // Runs from 0 to 1 as the wait runs out: with half of kRewardSeconds left it is 0.5. The clamp
    // holds it at 0 should more than kRewardSeconds remain.
    const float done =
        1 - std::clamp(left / static_cast<float>(HouseAds::kRewardSeconds), 0.f, 1.f);
    const Vec3 bar{c.x, c.y + hh - 1.75f, 0};
    const float bw = std::min(6.0f, 2 * hw - 2.4f);
    canvas.RoundedRect(bar, bw, 0.24f, 0.12f, Color::Hex(0xffffff, 0.25f));
    if (done > 0) {
        // The fill is never narrower than its height, which its rounded ends need: with bw = 6,
        // done = 0.01 would give 0.06 and is raised to 0.24. Its centre moves with its width, so
        // the left end stays put.
        const float fw = std::max(0.24f, bw * done);
        canvas.RoundedRect({bar.x - bw / 2 + fw / 2, bar.y, 0}, fw, 0.24f, 0.12f, kStar);
    }
    // "Reward granted" follows the ad's own flag, not the clock. The seconds are rounded up, so
    // 4.2 left reads as 5.
    const std::string label =
        ad.rewarded ? "Reward granted"
                    : "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
    canvas.Text(label, {bar.x, bar.y + 0.5f, 0}, 0.3f, kWhite, Canvas::Align::Center,
                FontCache::Face::Bold);
}
