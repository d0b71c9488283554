#include "screens/ui_manager.h"

#include <algorithm>

#include "boot/game_manager.h"
#include "engine/core/world.h"
#include "playfield/gameplay_control.h"
#include "services/api.h"

UiManager::UiManager() : Node("UiManager") {}

UiManager::~UiManager() {
    if (API::Instance != nullptr && API::Instance->bannerSpace == this)
        API::Instance->bannerSpace = nullptr;
}

float UiManager::SizeScaleFor(int pixelWidth, int pixelHeight) {
    float scale = kReferenceHeight / static_cast<float>(pixelHeight);
    // A screen narrower than the reference shape: the width decides.
    if (scale * static_cast<float>(pixelWidth) < kReferenceWidth)
        scale = kReferenceWidth / static_cast<float>(pixelWidth);
    return scale;
}

float UiManager::RoomPixelsFor(float bannerPixels, int pixelWidth, int pixelHeight) {
    return kMargin / SizeScaleFor(pixelWidth, pixelHeight) + std::max(bannerPixels, 0.f);
}

void UiManager::Start() {
    const Camera& screen = world()->camera();
    sizeScale_ = SizeScaleFor(screen.pixelWidth, screen.pixelHeight);
    if (API::Instance != nullptr) {
        API::Instance->bannerSpace = this;
        API::Instance->ShowBanner();
    } else {
        OnBannerShow();
    }
}

void UiManager::OnBannerShow() {
    const float h = API::Instance != nullptr ? API::Instance->GetBannerHeight() : 0;
    MakeRoom(kMargin + h * sizeScale_);
    // Decided once: a banner that loads later finds its room made but no backdrop.
    const AdmobManager* ads = API::Instance != nullptr ? API::Instance->Admob : nullptr;
    if (ShowAdsBanner != nullptr) ShowAdsBanner->SetActive(ads != nullptr && ads->IsBannerLoaded);
}

void UiManager::OnBannerHide() {
    MakeRoom(0);
    if (ShowAdsBanner != nullptr) ShowAdsBanner->SetActive(false);
}

void UiManager::MakeRoom(float offset) {
    screenViewBottom_ = offset;
    if (play == nullptr) return;
    play->SetBottomRoom(bottomRoomPixels());
    play->SetPossBoardBackGround();
}

nlohmann::ordered_json UiManager::State() const {
    return {{"sizeScale", sizeScale_},
            {"bottomOffset", bottomOffset()},
            {"bottomRoomPixels", bottomRoomPixels()},
            {"ShowAdsBanner", ShowAdsBanner != nullptr && ShowAdsBanner->activeSelf()}};
}

void UiManager::TestAll() {
    GameManager* gm = GameManager::instance;
    if (gm != nullptr && gm->dataSave) gm->dataSave->bestScore = 10000;
}
