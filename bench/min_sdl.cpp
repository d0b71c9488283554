// The yardstick for the game's headless start-up: the least an SDL program can do and still show
// a frame the way our headless run does, on the dummy drivers with a software renderer. Whatever
// the game costs beyond this is ours.
#include <SDL.h>

#include <cstdio>

namespace {
constexpr int kWidth = 720;
constexpr int kHeight = 1280;

int Fail(const char* what) {
    std::fprintf(stderr, "bench_min_sdl: %s: %s\n", what, SDL_GetError());
    SDL_Quit();
    return 1;
}
}  // namespace

int main(int /*argc*/, char** /*argv*/) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) return Fail("SDL_Init");

    SDL_Window* window = SDL_CreateWindow("bench_min_sdl", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, 0);
    if (window == nullptr) return Fail("SDL_CreateWindow");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        SDL_DestroyWindow(window);
        return Fail("SDL_CreateRenderer");
    }

    SDL_SetRenderDrawColor(renderer, 20, 24, 40, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect board{kWidth / 8, kHeight / 4, kWidth * 3 / 4, kWidth * 3 / 4};
    SDL_SetRenderDrawColor(renderer, 90, 160, 230, 255);
    SDL_RenderFillRect(renderer, &board);
    SDL_RenderPresent(renderer);

    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
