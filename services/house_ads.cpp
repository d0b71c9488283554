/*
 * Plays the part of an ad network inside the game. A create call makes a Slot with the ad's state
 * and hands the game a handle that owns it, while HouseAds and its queued tasks hold weak
 * references. Load queues a delayed task, Answer turns it into loaded or failed and picks a card,
 * and Show and CloseFullScreen move a full-screen ad through Showing to Closed. The view reads the
 * result through banner() and fullScreen() after ScreenChanged. HouseAds must outlive its handles,
 * as they call it when destroyed.
 */
#include "services/house_ads.h"

#include <algorithm>
#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/time.h"
#include "services/main_loop_queue.h"

// The state of one ad, shared by its handle, the SDK and the queued tasks. It goes from Idle to
// Loading, then to Loaded or Failed; a full-screen ad goes on to Showing and Closed, and has to be
// loaded again before another show.
struct HouseAds::Slot {
    enum class Kind { Banner, Interstitial, Rewarded };
    Kind kind;
    std::string unitId;
    AdState state = AdState::Idle;
    // The current load and show; the answer to an earlier one is dropped.
    uint64_t load = 0;
    uint64_t show = 0;
    bool destroyed = false;
    // An index into cards_, set by a successful Answer and meaningful from then on.
    size_t card = 0;
    // A banner's; its pixels per unit are the screen's when it was made, as a device's density
    // does not change with its window.
    AdSize size;
    float scale = 1;
    AdPosition position = AdPosition::Bottom;
    bool shown = false;
    BannerEvents banner;
    // A full-screen ad's.
    InterstitialEvents interstitial;
    RewardedEvents rewarded;
    bool rewardEarned = false;
    // On the clock of Time::realtimeSinceStartup, so the view can count down to it.
    double rewardAt = 0;
};

namespace {
using Slot = HouseAds::Slot;

// Runs a copy of a notification, so the handler may destroy the ad it is told about.
template <class F, class... Args>
void Tell(const F& notification, Args&&... args) {
    // An empty notification is skipped, so the game may leave out events it does not handle.
    if (F copy = notification) copy(std::forward<Args>(args)...);
}

// What every handle shares: its slot, given back when the game is done with the ad.
class Handle {
public:
    Handle(HouseAds& sdk, std::shared_ptr<Slot> slot) : sdk_(sdk), slot_(std::move(slot)) {}
    ~Handle() { Release(); }
    // A copy's destructor would release the slot while the other handle still used it.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

protected:
    void Release() {
        if (slot_->destroyed) return;
        // Marked before Forget, and it makes a second release do nothing: an explicit Destroy is
        // followed by the destructor. Load, Show and the queued tasks check the flag too, since
        // the slot itself lives on until the handle goes.
        slot_->destroyed = true;
        sdk_.Forget(*slot_);
    }

    HouseAds& sdk_;
    std::shared_ptr<Slot> slot_;
};

class HouseBanner final : public AdSdk::BannerView, Handle {
public:
    using Handle::Handle;
    void LoadAd() override { sdk_.Load(slot_); }
    void Show() override { SetShown(true); }
    void Hide() override { SetShown(false); }
    void Destroy() override { Release(); }
    float GetHeightInPixels() const override { return Pixels(slot_->size.height); }
    float GetWidthInPixels() const override { return Pixels(slot_->size.width); }
    AdSdk::AdState state() const override { return slot_->state; }
    bool shown() const override { return slot_->shown; }

private:
    // The wish to be shown is kept apart from loading: a banner shown while still loading appears
    // as soon as Answer marks it Loaded.
    void SetShown(bool shown) {
        if (slot_->destroyed || slot_->shown == shown) return;
        slot_->shown = shown;
        sdk_.ScreenChanged();
    }
    // Zero until the banner is loaded, so a layout reserves no room for one that failed or is
    // pending. 50 units at a scale of 2.75 are 137.5, rounded to 138 pixels, the same rounding as
    // in banner().
    float Pixels(int units) const {
        return slot_->state == AdSdk::AdState::Loaded
                   ? std::round(static_cast<float>(units) * slot_->scale)
                   : 0;
    }
};

class HouseInterstitial final : public AdSdk::InterstitialAd, Handle {
public:
    using Handle::Handle;
    void LoadAd() override { sdk_.Load(slot_); }
    bool IsLoaded() const override { return slot_->state == AdSdk::AdState::Loaded; }
    void Show() override { sdk_.Show(slot_); }
    void Destroy() override { Release(); }
    AdSdk::AdState state() const override { return slot_->state; }
};

class HouseRewarded final : public AdSdk::RewardedAd, Handle {
public:
    using Handle::Handle;
    void LoadAd() override { sdk_.Load(slot_); }
    bool IsLoaded() const override { return slot_->state == AdSdk::AdState::Loaded; }
    void Show() override { sdk_.Show(slot_); }
    AdSdk::AdState state() const override { return slot_->state; }
};

std::shared_ptr<Slot> MakeSlot(Slot::Kind kind, const std::string& adUnitId) {
    auto slot = std::make_shared<Slot>();
    slot->kind = kind;
    slot->unitId = adUnitId;
    return slot;
}
}  // namespace

HouseAds::HouseAds(MainLoopQueue& mainLoop, const Camera& screen, AdBehaviour behaviour,
                   std::vector<HouseAdCard> cards)
    : mainLoop_(mainLoop), screen_(screen), behaviour_(behaviour), cards_(std::move(cards)) {}

HouseAds::~HouseAds() = default;

void HouseAds::Initialize(std::function<void()> onComplete) {
    // The callback goes through the main loop queue instead of running inside this call.
    mainLoop_.Post([done = std::move(onComplete)] { Tell(done); });
}

float HouseAds::DeviceScale() const {
    // The narrow side keeps the scale the same in portrait and landscape: 1080 x 2400 gives 1080 /
    // 360 = 3 either way. Below 360 pixels it stays at 1.
    const int narrow = std::min(screen_.pixelWidth, screen_.pixelHeight);
    return std::max(1.f, static_cast<float>(narrow) / kDensityWidth);
}

AdSdk::AdSize HouseAds::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) const {
    const float screenHeight = static_cast<float>(screen_.pixelHeight) / DeviceScale();
    // At least 50, so that the clamp below has a lower bound no greater than its upper one. A
    // screen 800 units tall gives 120, cut to 90; one of 200 gives 30, raised to 50.
    const int tallest = std::max(50, std::min(90, static_cast<int>(0.15f * screenHeight)));
    // With a limit of 90, a width of 360 gives 56.25, so 56 units, and a width of 600 gives 94,
    // cut to 90.
    const int height = std::clamp(static_cast<int>(std::lround(width / 6.4)), 50, tallest);
    return {width, height};
}

// An older banner keeps its slot and its load state, but banner() no longer reports it, even after
// the newer one is destroyed.
std::unique_ptr<AdSdk::BannerView> HouseAds::CreateBanner(const std::string& adUnitId, AdSize size,
                                                          AdPosition position,
                                                          BannerEvents events) {
    auto slot = MakeSlot(Slot::Kind::Banner, adUnitId);
    slot->size = size;
    slot->scale = DeviceScale();
    slot->position = position;
    slot->banner = std::move(events);
    // The screen has room for one banner: the newest.
    banner_ = slot;
    ScreenChanged();
    return std::make_unique<HouseBanner>(*this, std::move(slot));
}

std::unique_ptr<AdSdk::InterstitialAd> HouseAds::CreateInterstitial(const std::string& adUnitId,
                                                                    InterstitialEvents events) {
    auto slot = MakeSlot(Slot::Kind::Interstitial, adUnitId);
    slot->interstitial = std::move(events);
    return std::make_unique<HouseInterstitial>(*this, std::move(slot));
}

std::unique_ptr<AdSdk::RewardedAd> HouseAds::CreateRewarded(const std::string& adUnitId,
                                                            RewardedEvents events) {
    auto slot = MakeSlot(Slot::Kind::Rewarded, adUnitId);
    slot->rewarded = std::move(events);
    return std::make_unique<HouseRewarded>(*this, std::move(slot));
}

void HouseAds::Load(const std::shared_ptr<Slot>& slot) {
    // An ad on screen keeps its state and card until it is closed. Any other state may load anew,
    // and a Loaded ad gives up its readiness until the new answer.
    if (slot->destroyed || slot->state == AdState::Showing) return;
    // A second load while one is pending raises the number, so the first task finds a mismatch and
    // the game hears one answer, timed from the latest request.
    const uint64_t load = ++slot->load;
    slot->state = AdState::Loading;
    ScreenChanged();
    // An ad without a unit id is refused whatever the network would have done.
    if (behaviour_ == AdBehaviour::Silent && !slot->unitId.empty()) return;
    mainLoop_.Post(
        [this, weak = std::weak_ptr<Slot>(slot), load] {
            // The lock keeps the slot alive through Answer, even if the handler destroys the
            // handle.
            std::shared_ptr<Slot> s = weak.lock();
            if (s && !s->destroyed && s->load == load) Answer(s);
        },
        kLoadSeconds);
}

void HouseAds::Answer(const std::shared_ptr<Slot>& slot) {
    std::string failure;
    if (slot->unitId.empty()) {
        failure = "no ad unit id";
    } else if (behaviour_ == AdBehaviour::Fail || cards_.empty()) {
        failure = "the house ads are set to fail";
    }
    slot->state = failure.empty() ? AdState::Loaded : AdState::Failed;
    // Cards are dealt across all ads: with three cards, successful loads get 0, 1, 2, 0. A failed
    // load uses up no turn, and an empty list has already failed above, so the remainder never
    // divides by zero.
    if (failure.empty()) slot->card = nextCard_++ % cards_.size();
    ScreenChanged();
    // State and card are settled before the game is told, so a loaded handler may show the ad
    // straight away.
    switch (slot->kind) {
        case Slot::Kind::Banner:
            return failure.empty() ? Tell(slot->banner.loaded)
                                   : Tell(slot->banner.failedToLoad, failure);
        case Slot::Kind::Interstitial:
            return failure.empty() ? Tell(slot->interstitial.loaded)
                                   : Tell(slot->interstitial.failedToLoad, failure);
        case Slot::Kind::Rewarded:
            return failure.empty() ? Tell(slot->rewarded.loaded)
                                   : Tell(slot->rewarded.failedToLoad, failure);
    }
}

void HouseAds::Show(const std::shared_ptr<Slot>& slot) {
    // One full-screen ad at a time: a second one waits, still loaded, for a later show.
    if (slot->destroyed || slot->state != AdState::Loaded || !fullScreen_.expired()) return;
    slot->state = AdState::Showing;
    // Numbers the shows so that an old reward task cannot pay for a new one. Shown at 0 s, closed
    // at 1, reloaded and shown again at 2, the first task fires at 5, three seconds into the
    // second video, and is dropped here.
    const uint64_t show = ++slot->show;
    fullScreen_ = slot;
    if (slot->kind == Slot::Kind::Rewarded) {
        slot->rewardEarned = false;
        slot->rewardAt = Time::realtimeSinceStartup() + kRewardSeconds;
        mainLoop_.Post(
            [this, weak = std::weak_ptr<Slot>(slot), show] {
                std::shared_ptr<Slot> s = weak.lock();
                // Closing before the time is up leaves the state at Closed, so no reward is given.
                if (!s || s->destroyed || s->show != show || s->state != AdState::Showing) return;
                s->rewardEarned = true;
                ScreenChanged();
                Tell(s->rewarded.earnedReward);
            },
            kRewardSeconds);
    }
    ScreenChanged();
}

void HouseAds::CloseFullScreen() {
    std::shared_ptr<Slot> slot = fullScreen_.lock();
    if (!slot || slot->state != AdState::Showing) return;
    // The state changes and the screen is freed before the handler runs, so it may load this ad
    // again or show another one from inside the notification.
    slot->state = AdState::Closed;
    fullScreen_.reset();
    ScreenChanged();
    if (slot->kind == Slot::Kind::Rewarded) {
        Tell(slot->rewarded.closed);
    } else {
        Tell(slot->interstitial.closed);
    }
}

void HouseAds::Forget(const Slot& slot) {
    // Compared by identity, so destroying an older banner leaves the newest one on screen.
    if (banner_.lock().get() == &slot) banner_.reset();
    if (fullScreen_.lock().get() == &slot) fullScreen_.reset();
    ScreenChanged();
}

void HouseAds::ScreenChanged() const {
    if (onScreenChange) onScreenChange();
}

HouseAds::BannerOnScreen HouseAds::banner() const {
    BannerOnScreen on;
    std::shared_ptr<Slot> slot = banner_.lock();
    if (!slot || !slot->shown || slot->state != AdState::Loaded) return on;
    // Points into cards_. The index is valid because a slot becomes Loaded only when there are
    // cards.
    on.card = &cards_[slot->card];
    on.widthPixels = std::round(static_cast<float>(slot->size.width) * slot->scale);
    on.heightPixels = std::round(static_cast<float>(slot->size.height) * slot->scale);
    on.position = slot->position;
    return on;
}

HouseAds::FullScreen HouseAds::fullScreen() const {
    FullScreen on;
    std::shared_ptr<Slot> slot = fullScreen_.lock();
    // No state check is needed: fullScreen_ is set when a show starts and reset on close or
    // release, and Load leaves a showing ad alone.
    if (!slot) return on;
    on.kind = slot->kind == Slot::Kind::Rewarded ? FullScreen::Kind::Rewarded
                                                 : FullScreen::Kind::Interstitial;
    on.card = &cards_[slot->card];
    on.rewardAt = slot->rewardAt;
    on.rewarded = slot->rewardEarned;
    return on;
}
