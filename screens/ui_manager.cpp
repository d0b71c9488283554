#include "screens/ui_manager.h"

#include "engine/core/world.h"
#include "playfield/gameplay_control.h"
#include "services/api.h"

UiManager* UiManager::Instance = nullptr;

UiManager::UiManager() : Node("UiManager") {
    Instance = this;
}

UiManager::~UiManager() {
    if (Instance == this) Instance = nullptr;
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
    if (bannerPixels <= 0) return 0;
    return kMargin / SizeScaleFor(pixelWidth, pixelHeight) + bannerPixels;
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
    MakeRoom(kMargin + h * sizeScale_, h > 0);
    // Decided once: a banner that loads later finds its room made but no backdrop.
    const AdmobManager* ads = API::Instance != nullptr ? API::Instance->Admob : nullptr;
    if (ShowAdsBanner != nullptr) ShowAdsBanner->SetActive(ads != nullptr && ads->IsBannerLoaded);
}

void UiManager::OnBannerHide() {
    MakeRoom(0, false);
    if (ShowAdsBanner != nullptr) ShowAdsBanner->SetActive(false);
}

void UiManager::MakeRoom(float offset, bool banner) {
    screenViewBottom_ = offset;
    if (play == nullptr) return;
    // Without a banner there is nothing to keep clear: the margin is the panel's, and the board
    // keeps the authored margin of its layout.
    play->SetBottomRoom(banner ? bottomRoomPixels() : 0);
    play->SetPossBoardBackGround();
}
