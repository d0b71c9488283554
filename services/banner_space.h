#pragma once

// What the service hub asks of the screen that makes room for the banner (the play screen's
// screen-fit manager): make the room once the banner is shown, give it back once hidden.
class BannerSpace {
public:
    virtual void OnBannerShow() = 0;
    virtual void OnBannerHide() = 0;

protected:
    ~BannerSpace() = default;
};
