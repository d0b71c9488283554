#include "engine/sdl/sdl_platform.h"

#include <SDL.h>

#include <string>

#include "engine/sdl/page_share.h"
#include "engine/sdl/spawn.h"

SdlPlatform::SdlPlatform(std::filesystem::path dataFolder, Spawner spawner)
    : dataFolder_(std::move(dataFolder)),
      spawner_(spawner ? std::move(spawner) : Spawner(SpawnProgram)) {}

bool SdlPlatform::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) return false;
    const std::string copy(url);
    return SDL_OpenURL(copy.c_str()) == 0;
}

bool SdlPlatform::OpenShare(const ShareRequest& request, std::string& error) {
#ifdef __EMSCRIPTEN__
    return ShareFromPage(request, error);
#else
    // xdg-open takes one file or address and reads a leading '-' as an option of its own; an
    // absolute path starts with '/', so a data folder named "-x" or "http:" stays a file.
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::absolute(request.file, ec);
    if (ec) {
        error = "cannot locate " + request.file.string() + ": " + ec.message();
        return false;
    }
    return spawner_({"xdg-open", file.string()}, error);
#endif
}

std::filesystem::path SdlPlatform::DefaultDataFolder() {
    char* path = SDL_GetPrefPath("Tessaro", "Tessaro");
    if (path == nullptr) return {};
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}
