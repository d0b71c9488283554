#include "engine/io/platform.h"

#include <utility>

void Platform::NotifyPause(bool paused) {
    if (paused == inBackground_) return;
    inBackground_ = paused;
    // Listeners may add listeners; walk by index over the ones there now.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) listeners_[i](paused);
}

bool Platform::IsWebAddress(std::string_view url) {
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    // A control character could smuggle a second argument or line into the handler.
    for (char c : url) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    return web;
}

bool RecordingPlatform::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) return false;
    openedUrls_.emplace_back(url);
    return true;
}

bool Platform::Share(const ShareRequest& request, std::string& error) {
    shareRequests_.push_back(request);
    return OpenShare(request, error);
}

bool Platform::RequestScreenshot(std::string_view fileName) {
    const std::filesystem::path name(fileName);
    const std::filesystem::path folder = DataFolder();
    // An empty folder would put the picture wherever the game was started from.
    if (folder.empty() || name.empty() || name != name.filename() || name == "." || name == "..") {
        return false;
    }
    requestedScreenshots_.push_back(folder / name);
    pendingScreenshots_.push_back(folder / name);
    return true;
}

std::vector<std::filesystem::path> Platform::TakeScreenshotRequests() {
    return std::exchange(pendingScreenshots_, {});
}
