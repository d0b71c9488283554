#include <cstdio>

#include "app/game.h"
#include "app/options.h"

int main(int argc, char** argv) {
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
    Game game(cli.options);
    return game.Run();
}
