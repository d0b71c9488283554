#include "engine/io/platform.h"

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
