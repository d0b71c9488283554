#include <SDL.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Tests never need a display or a sound card; the dummy drivers make SDL behave the same on
    // CI as on a desk. Set here because CTest passes only one ENVIRONMENT entry through.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
