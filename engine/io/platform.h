#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A file offered to the player's other apps through the system's share sheet.
struct ShareRequest {
    std::string text;            // the message body
    std::filesystem::path file;  // the attachment
    std::string mimeType;
    std::string subject;
    bool chooser = true;  // the player picks the app, even when one is the default
};

// Everything outside the game: the data folder, quitting, opening a link, sharing a file, capturing
// the screen, and the app going to and coming back from the background. On a desktop, the
// background is the window being minimised.
class Platform {
public:
    using PauseListener = std::function<void(bool paused)>;

    virtual ~Platform() = default;

    virtual std::filesystem::path DataFolder() const = 0;
    // Opens an http or https address with the system's handler; anything else is refused.
    virtual bool OpenURL(std::string_view url) = 0;

    // Shows the share sheet; false, with what went wrong in `error`, when it could not be shown.
    // Every request is remembered, shown or not.
    bool Share(const ShareRequest& request, std::string& error);
    const std::vector<ShareRequest>& shareRequests() const { return shareRequests_; }

    // Asks for the frame being made to be written, once drawn, as a PNG named `fileName` in the
    // data folder; so the file is not there yet when this returns. False when there is no data
    // folder or the name is not a plain file name (no folder, no "..").
    bool RequestScreenshot(std::string_view fileName);
    // The captures asked for since the last call, as full paths: the frame loop's to write.
    std::vector<std::filesystem::path> TakeScreenshotRequests();
    // Every capture asked for, in order.
    const std::vector<std::filesystem::path>& requestedScreenshots() const {
        return requestedScreenshots_;
    }

    // Ends the run after the current frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Switches the window between full screen and not (F11 on a desktop); the frame loop applies
    // it to a window, and a headless run only keeps it.
    void ToggleFullscreen() { fullscreen_ = !fullscreen_; }
    bool fullscreen() const { return fullscreen_; }
    // Lets the screen dim and sleep as the system's own setting says, instead of being kept awake
    // (as it is until asked); the frame loop applies it to a window, a headless run only keeps it.
    void FollowSystemScreenSleep() { screenSleepFollowsSystem_ = true; }
    bool screenSleepFollowsSystem() const { return screenSleepFollowsSystem_; }

    void AddPauseListener(PauseListener listener) { listeners_.push_back(std::move(listener)); }
    // Called by the frame loop when the app goes to (true) or returns from (false) the background.
    void NotifyPause(bool paused);
    bool inBackground() const { return inBackground_; }

    static bool IsWebAddress(std::string_view url);

protected:
    // What the backend does to show the share sheet.
    virtual bool OpenShare(const ShareRequest& request, std::string& error) = 0;

private:
    std::vector<PauseListener> listeners_;
    std::vector<ShareRequest> shareRequests_;
    std::vector<std::filesystem::path> requestedScreenshots_;
    std::vector<std::filesystem::path> pendingScreenshots_;
    bool quitRequested_ = false;
    bool fullscreen_ = false;
    bool screenSleepFollowsSystem_ = false;
    bool inBackground_ = false;
};

// The platform of tests and headless runs: it opens nothing and remembers what it was asked (the
// share requests are remembered by every platform).
class RecordingPlatform final : public Platform {
public:
    explicit RecordingPlatform(std::filesystem::path dataFolder)
        : dataFolder_(std::move(dataFolder)) {}

    std::filesystem::path DataFolder() const override { return dataFolder_; }
    bool OpenURL(std::string_view url) override;
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

protected:
    bool OpenShare(const ShareRequest&, std::string&) override { return true; }

private:
    std::filesystem::path dataFolder_;
    std::vector<std::string> openedUrls_;
};
