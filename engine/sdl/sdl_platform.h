#pragma once

#include "engine/io/platform.h"

// The desktop platform on SDL: links open in the user's browser.
class SdlPlatform final : public Platform {
public:
    explicit SdlPlatform(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

    std::filesystem::path DataFolder() const override { return dataFolder_; }
    bool OpenURL(std::string_view url) override;

    // The player's data folder for this game, created if needed; empty when there is none.
    static std::filesystem::path DefaultDataFolder();

private:
    std::filesystem::path dataFolder_;
};
