#include "screens/ui_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "services/api.h"
#include "tests/support/scripted_ad_sdk.h"

namespace {
ApiServices WithAds(AdSdk& sdk) {
    ApiServices s;
    s.ads = &sdk;
    return s;
}

struct FitCase {
    const char* name;
    int width, height;
    float bannerPixels;  // 0: the banner has not loaded when the play screen starts
    float sizeScale;
    float bottomOffset;
};

class ScreenFitManager : public ::testing::TestWithParam<FitCase> {
protected:
    ScreenFitManager() { log.SetEcho(false); }

    // The hub starts on the loading screen; the play screen's manager comes once the banner has
    // loaded, or not.
    UiManager& StartPlayScreen(const FitCase& c) {
        world.camera().pixelWidth = c.width;
        world.camera().pixelHeight = c.height;
        sdk.bannerHeightPixels = c.bannerPixels;
        world.screenRoot().AddChild<API>(log, WithAds(sdk));
        world.Step(1.0 / 60.0);
        if (c.bannerPixels > 0) ScriptedAdSdk::AnswerLoaded(*sdk.banners.at(0));
        UiManager& fit = world.screenRoot().AddChild<UiManager>();
        fit.ShowAdsBanner = &world.screenRoot().AddChild<Node>("ShowAdsBanner");
        world.Step(1.0 / 60.0);
        return fit;
    }

    Log log;
    World world{log};
    ScriptedAdSdk sdk;
};

// Reference 720 x 1280 canvas units; the room is 6 + h x sizeScale units.
TEST_P(ScreenFitManager, ScalesToTheScreenAndRaisesThePanelByTheBannerAndItsMargin) {
    const FitCase& c = GetParam();
    UiManager& fit = StartPlayScreen(c);
    EXPECT_FLOAT_EQ(fit.sizeScale(), c.sizeScale);
    EXPECT_FLOAT_EQ(fit.bottomOffset(), c.bottomOffset);
    EXPECT_FLOAT_EQ(fit.bottomRoomPixels(), c.bottomOffset / c.sizeScale);
    EXPECT_EQ(fit.ShowAdsBanner->activeSelf(), c.bannerPixels > 0);
    EXPECT_TRUE(sdk.banners.at(0)->shown) << "the hub showed the banner";
    const nlohmann::ordered_json state = fit.State();
    EXPECT_FLOAT_EQ(state["sizeScale"].get<float>(), c.sizeScale);
    EXPECT_FLOAT_EQ(state["bottomOffset"].get<float>(), c.bottomOffset);
    EXPECT_FLOAT_EQ(state["bottomRoomPixels"].get<float>(), c.bottomOffset / c.sizeScale);
    EXPECT_EQ(state["ShowAdsBanner"], c.bannerPixels > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Play, ScreenFitManager,
    ::testing::Values(FitCase{"Reference", 720, 1280, 112, 1, 118},
                      // 1280 / 1920: two thirds; 6 + 150 x 2 / 3
                      FitCase{"FullHd", 1080, 1920, 150, 2.f / 3, 106},
                      // 1280 / 2400 x 1080 is less than 720, so the width decides: 720 / 1080
                      FitCase{"TallFullHd", 1080, 2400, 150, 2.f / 3, 106},
                      // Wider than the reference shape: the height decides.
                      FitCase{"Tablet", 1536, 2048, 150, 1280.f / 2048, 6 + 150 * 1280.f / 2048},
                      FitCase{"NoBannerYetKeepsTheMargin", 1080, 1920, 0, 2.f / 3, 6}),
    [](const ::testing::TestParamInfo<FitCase>& p) { return std::string(p.param.name); });

// The room and the backdrop are decided once, when the play screen starts.
TEST(ScreenFitManagerTest, ABannerThatLoadsLaterFindsTheMarginAndNoBackdrop) {
    Log log;
    log.SetEcho(false);
    World world(log);
    ScriptedAdSdk sdk;
    world.screenRoot().AddChild<API>(log, WithAds(sdk));
    UiManager& fit = world.screenRoot().AddChild<UiManager>();
    fit.ShowAdsBanner = &world.screenRoot().AddChild<Node>("ShowAdsBanner");
    world.Step(1.0 / 60.0);
    ScriptedAdSdk::AnswerLoaded(*sdk.banners.at(0));
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(fit.bottomOffset(), 6);
    EXPECT_FALSE(fit.ShowAdsBanner->activeSelf());

    // Giving the room back: no code of the game does, but the room goes to 0 and the backdrop.
    fit.ShowAdsBanner->SetActive(true);
    fit.OnBannerHide();
    EXPECT_FLOAT_EQ(fit.bottomOffset(), 0);
    EXPECT_FALSE(fit.ShowAdsBanner->activeSelf());
}

TEST(ScreenFitManagerTest, WithoutAHubTheMarginIsTheRoom) {
    World world;
    UiManager& fit = world.screenRoot().AddChild<UiManager>();
    world.Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(fit.bottomOffset(), 6);
}
}  // namespace
