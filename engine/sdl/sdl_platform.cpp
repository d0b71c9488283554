#include "engine/sdl/sdl_platform.h"

#include <SDL.h>

#include <string>

bool SdlPlatform::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) return false;
    const std::string copy(url);
    return SDL_OpenURL(copy.c_str()) == 0;
}

std::filesystem::path SdlPlatform::DefaultDataFolder() {
    char* path = SDL_GetPrefPath("Tessaro", "Tessaro");
    if (path == nullptr) return {};
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}
