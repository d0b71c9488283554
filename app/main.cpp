#include <cstdio>
#include <exception>
#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/game.h"
#include "app/options.h"
#include "app/simulate_command.h"

namespace {
#ifdef __EMSCRIPTEN__
// The browser paints between its animation callbacks, so the game runs one frame in each rather
// than looping itself. The game outlives this call, which the browser's loop leaves by unwinding.
int RunInBrowser(const Options& options) {
    static std::unique_ptr<Game> game;
    game = std::make_unique<Game>(options);
    int exitCode = Game::kExitOk;
    if (!game->Begin(exitCode)) return exitCode;
    emscripten_set_main_loop(
        [] {
            if (game->Advance()) return;
            game->End();
            emscripten_cancel_main_loop();
        },
        0, true);
    return Game::kExitOk;
}
#endif

int Play(int argc, char** argv) {
    const ParsedCommandLine cli = ParseCommandLine(argc, argv);
    switch (cli.action) {
        case ParsedCommandLine::Action::Help:
            std::fputs(UsageText().c_str(), stdout);
            return Game::kExitOk;
        case ParsedCommandLine::Action::Version:
            std::printf("tessaro %s\n", TESSARO_VERSION);
            return Game::kExitOk;
        case ParsedCommandLine::Action::Error:
            std::fprintf(stderr, "tessaro: %s\n%s", cli.error.c_str(), UsageText().c_str());
            return Game::kExitBadInput;
        case ParsedCommandLine::Action::Run:
            break;
    }
    if (cli.options.simulateGames) return RunSimulateCommand(cli.options, stdout, stderr);
#ifdef __EMSCRIPTEN__
    return RunInBrowser(cli.options);
#else
    Game game(cli.options);
    return game.Run();
#endif
}
}  // namespace

int main(int argc, char** argv) {
    // Every reader turns bad input into a message of its own; this is for the fault none foresaw,
    // so that it still ends with a line that says what happened rather than an abort.
    try {
        return Play(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tessaro: stopped by an unexpected error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "tessaro: stopped by an unexpected error\n");
    }
    return Game::kExitFailure;
}
