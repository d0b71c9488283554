#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/io/platform.h"

// The desktop platform on SDL: links open in the user's browser, and a shared picture opens in the
// system's handler for its type (a desktop has no share sheet); in the browser build, the page
// shares it (engine/sdl/page_share.h).
class SdlPlatform final : public Platform {
public:
    // Starts a program with the given arguments; false with the reason when it cannot.
    using Spawner = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;

    // `spawner` starts the handler; tests give one that records instead.
    explicit SdlPlatform(std::filesystem::path dataFolder, Spawner spawner = {});

    std::filesystem::path DataFolder() const override { return dataFolder_; }
    bool OpenURL(std::string_view url) override;

    // The player's data folder for this game, created if needed; empty when there is none.
    static std::filesystem::path DefaultDataFolder();

protected:
    bool OpenShare(const ShareRequest& request, std::string& error) override;

private:
    std::filesystem::path dataFolder_;
    Spawner spawner_;
};
