#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Everything outside the game: the data folder, quitting, opening a link, and the app going to and
// coming back from the background. On a desktop, the background is the window being minimised.
class Platform {
public:
    using PauseListener = std::function<void(bool paused)>;

    virtual ~Platform() = default;

    virtual std::filesystem::path DataFolder() const = 0;
    // Opens an http or https address with the system's handler; anything else is refused.
    virtual bool OpenURL(std::string_view url) = 0;

    // Ends the run after the current frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Switches the window between full screen and not (F11 on a desktop); the frame loop applies
    // it to a window, and a headless run only keeps it.
    void ToggleFullscreen() { fullscreen_ = !fullscreen_; }
    bool fullscreen() const { return fullscreen_; }

    void AddPauseListener(PauseListener listener) { listeners_.push_back(std::move(listener)); }
    // Called by the frame loop when the app goes to (true) or returns from (false) the background.
    void NotifyPause(bool paused);
    bool inBackground() const { return inBackground_; }

    static bool IsWebAddress(std::string_view url);

private:
    std::vector<PauseListener> listeners_;
    bool quitRequested_ = false;
    bool fullscreen_ = false;
    bool inBackground_ = false;
};

// The platform of tests and headless runs: it opens nothing and remembers what it was asked.
class RecordingPlatform final : public Platform {
public:
    explicit RecordingPlatform(std::filesystem::path dataFolder)
        : dataFolder_(std::move(dataFolder)) {}

    std::filesystem::path DataFolder() const override { return dataFolder_; }
    bool OpenURL(std::string_view url) override;
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

private:
    std::filesystem::path dataFolder_;
    std::vector<std::string> openedUrls_;
};
