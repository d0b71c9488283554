#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/node.h"
#include "services/banner_space.h"

class GameplayControl;

// The screen-fit manager of the play screen. Its interface is laid out on a canvas that scales the
// reference resolution (720 x 1280 canvas units) to the screen; it works out how many canvas units
// a screen pixel is worth, has the service hub show the banner, and raises the bottom edge of the
// main panel above the banner's height plus a small margin, which stays when there is no banner.
// The board lives in the world, not on the canvas: the room reaches it as screen pixels at the
// bottom that the play screen's camera fit keeps clear (GameplayControl::SetBottomRoom), and the
// board is re-placed on its markers.
//
// It must start before the play screen's controller, so the camera's first fit has the room.
class UiManager : public Node, public BannerSpace {
public:
    UiManager();
    ~UiManager() override;

    // The authored reference resolution, in canvas units.
    static constexpr float kReferenceWidth = 720;
    static constexpr float kReferenceHeight = 1280;
    // Canvas units kept between the banner and the panel, banner or none.
    static constexpr float kMargin = 6;

    // The controller whose board is re-placed; the backdrop of the banner's area.
    GameplayControl* play = nullptr;
    Node* ShowAdsBanner = nullptr;

    void OnBannerShow() override;
    void OnBannerHide() override;

    // Canvas units per screen pixel.
    float sizeScale() const { return sizeScale_; }
    // The main panel's bottom offset above its anchors, in canvas units.
    float bottomOffset() const { return screenViewBottom_; }
    // The same room in screen pixels.
    float bottomRoomPixels() const { return screenViewBottom_ / sizeScale_; }

    // The larger of kReferenceHeight / height and kReferenceWidth / width.
    static float SizeScaleFor(int pixelWidth, int pixelHeight);
    // The room in screen pixels kept at the bottom of a screen of that size for a banner
    // `bannerPixels` tall (0 without a banner: the margin alone): what bottomRoomPixels() becomes.
    static float RoomPixelsFor(float bannerPixels, int pixelWidth, int pixelHeight);

    // For the state dump: the scale, the room in canvas units and in pixels, and the backdrop.
    nlohmann::ordered_json State() const;

    // A developer's aid: the record's best score becomes 10000, which opens every theme and
    // character, without saving the record. Nothing in the game calls it.
    void TestAll();

protected:
    void Start() override;

private:
    void MakeRoom(float offset);

    float screenViewBottom_ = 0;
    float sizeScale_ = 1;
};
