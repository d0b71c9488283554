// The main of the benchmarks that run the game in process: no sound device, whatever the machine
// has, so that no benchmark waits on one.
#include <SDL.h>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
