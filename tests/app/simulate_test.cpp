#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/options.h"
#include "app/simulate_command.h"
#include "balance/rules_game.h"
#include "balance/simulation.h"
#include "playfield/gameplay_control.h"
#include "tests/support/game_harness.h"

namespace {
// The vector is taken by value, so putting the program's name in front leaves the caller's list
// alone. The parser expects that name as argument zero, as main receives it.
ParsedCommandLine Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "tessaro");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

// What a stream written through a FILE* holds once it is closed.
class CapturedFile {
public:
    // The stream keeps the addresses of data_ and size_ and fills them in when it is flushed or
    // closed, so the object has to stay where it was built.
    CapturedFile() : file_(open_memstream(&data_, &size_)) {}
    ~CapturedFile() {
        // The buffer becomes the caller's to free once the stream is closed, hence this order.
        Close();
        std::free(data_);
    }
    std::FILE* file() { return file_; }
    // Closes the stream first, since until then data_ and size_ may lag behind what was written.
    // Nothing can be written afterwards, but a second call returns the same text.
    std::string Text() {
        Close();
        return std::string(data_, size_);
    }

private:
    void Close() {
        if (file_ != nullptr) std::fclose(file_);
        file_ = nullptr;
    }
    // Members are initialised in the order they are declared. file_ has to stay last: declared
    // first, it would hand open_memstream two members whose own initialisers then overwrite what
    // it stored.
    char* data_ = nullptr;
    size_t size_ = 0;
    std::FILE* file_;
};

// The report and the timing come from separate streams, so two reports can be compared whole
// without the elapsed time getting in the way.
struct SimulateRun {
    int exitCode;
    std::string report;
    std::string timing;
};

SimulateRun Simulate(const std::vector<const char*>& args) {
    const ParsedCommandLine cli = Parse(args);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // has to return one.
    EXPECT_EQ(cli.action, ParsedCommandLine::Action::Run) << cli.error;
    CapturedFile out, err;
    const int code = RunSimulateCommand(cli.options, out.file(), err.file());
    return {code, out.Text(), err.Text()};
}

// The game lines the built-in player printed: "game K: score S, moves M, ...".
struct PlayedGame {
    int score;
    int moves;
};

// Steps through every match in the text and ignores whatever lies between. "game 1: score 36,
// moves 4," gives {36, 4}; the comma after the moves is part of the pattern.
std::vector<PlayedGame> PlayedGames(const std::string& report) {
    std::vector<PlayedGame> games;
    const std::regex line("game [0-9]+: score ([0-9]+), moves ([0-9]+),");
    for (auto it = std::sregex_iterator(report.begin(), report.end(), line);
         it != std::sregex_iterator(); ++it) {
        games.push_back({std::stoi((*it)[1]), std::stoi((*it)[2])});
    }
    return games;
}

// The built-in player plays `games` games on the play screen, frame by frame, as --autoplay does;
// every set of three the slots fill with is kept, in order.
struct RealGames {
    std::vector<PlayedGame> played;
    std::vector<BoardModel::Deal> deals;
};

RealGames PlayOnTheScreen(GameHarness& h, uint64_t games, uint64_t seed) {
    h.LaunchToPlay(seed);
    RealGames real;
    CapturedFile report;
    Autoplay player(games, report.file());
    int shownBefore = 0;
    for (int frame = 0; frame < 400000 && !player.done(); ++frame) {
        const std::vector<Block*>& slots = Play().listStartBlock;
        const auto shown = static_cast<int>(std::count_if(
            slots.begin(), slots.end(), [](const Block* b) { return b->activeSelf(); }));
        // Behind the game-over popup the slots fill with pieces nobody plays: a replay deals anew.
        if (shown == 3 && shownBefore < 3 && !Play().isLost()) {
            BoardModel::Deal deal;
            for (size_t k = 0; k < 3; ++k) {
                deal.ids[k] = slots[k]->id;
                deal.colors[k] = slots[k]->blockColor();
            }
            real.deals.push_back(deal);
        }
        shownBefore = shown;
        player.BeforeFrame(h.game().world(), &Play());
        h.Frames(1);
    }
    EXPECT_TRUE(player.done());
    real.played = PlayedGames(report.Text());
    return real;
}

TEST(SimulateCommand, AskedForOutsideOneToAMillionGamesSaysSoInOneLine) {
    // The bad counts cover both sides of the range, words, fractions, a leading plus and a number
    // too large for 64 bits. The empty string gets the same message as a missing argument.
    for (const char* count :
         {"0", "-3", "ten", "1.5", "1000001", "99999999999999999999", "+4", ""}) {
        const ParsedCommandLine r = Parse({"--simulate", count});
        ASSERT_EQ(r.action, ParsedCommandLine::Action::Error) << count;
        const std::string expected =
            *count == '\0' ? std::string("--simulate needs a number of games")
                           : "--simulate wants a number of games from 1 to 1000000, not \"" +
                                 std::string(count) + "\"";
        EXPECT_EQ(r.error, expected);
    }
    EXPECT_EQ(Parse({"--simulate"}).error, "--simulate needs a number of games");
    // A million itself is allowed, and the value may also follow an equals sign.
    EXPECT_EQ(Parse({"--simulate=1000000"}).options.simulateGames, 1000000u);

    const CommandResult run = RunTessaro({"--simulate", "-3"});
    EXPECT_EQ(run.exitCode, 2);
    // Only the start of the output is compared, so more text may follow the error line.
    EXPECT_EQ(run.output.rfind("tessaro: --simulate wants a number of games from 1 to 1000000, "
                               "not \"-3\"\n",
                               0),
              0u)
        << run.output;
}

TEST(SimulateCommand, TakesTheContentAndTheSeedAndNoOtherOption) {
    const ParsedCommandLine ok = Parse({"--seed", "3", "--simulate", "50", "--content=c"});
    ASSERT_EQ(ok.action, ParsedCommandLine::Action::Run) << ok.error;
    EXPECT_EQ(ok.options.simulateGames, 50u);
    EXPECT_EQ(ok.options.seed, 3u);
    // Options that need a value are given one, so the error can only be about the combination and
    // not about a missing argument.
    for (const auto& [other, name] : std::vector<std::pair<std::vector<const char*>, std::string>>{
             {{"--headless"}, "--headless"},
             {{"--autoplay", "3"}, "--autoplay"},
             {{"--data-dir", "d"}, "--data-dir"},
             {{"--script", "s"}, "--script"},
             {{"--size", "720x1280"}, "--size"},
             {{"--piece-viewer"}, "--piece-viewer"},
             {{"--frame-times", "t"}, "--frame-times"}}) {
        std::vector<const char*> args = {"--simulate", "5"};
        args.insert(args.end(), other.begin(), other.end());
        const ParsedCommandLine r = Parse(args);
        EXPECT_EQ(r.action, ParsedCommandLine::Action::Error) << name;
        EXPECT_EQ(r.error, "--simulate cannot be used with " + name);
    }
}

TEST(SimulateCommand, ASeedGivesTheSameReportAndTheTimeGoesApart) {
    const SimulateRun a = Simulate({"--simulate", "300", "--seed", "8"});
    const SimulateRun b = Simulate({"--simulate", "300", "--seed", "8"});
    ASSERT_EQ(a.exitCode, 0) << a.timing;
    EXPECT_EQ(a.report, b.report);
    // The report starts with the games, the seed and the content directory, which is what is
    // needed to repeat the run.
    EXPECT_EQ(a.report.rfind("games 300, seed 8, content " TESSARO_CONTENT_DIR "\n", 0), 0u)
        << a.report;
    for (const char* part :
         {"\nscore   ", "\nmoves   ", "\nscore histogram (games)\n", "\n   9  above 3000 "}) {
        EXPECT_NE(a.report.find(part), std::string::npos) << part;
    }
    // regex_match has to cover the whole text, so this one line must be all that goes to the
    // second stream.
    EXPECT_TRUE(std::regex_match(a.timing, std::regex("simulated 300 games in [0-9.]+ s on up to "
                                                      "[0-9]+ threads: [0-9]+ games a second\n")))
        << a.timing;
    // A different seed has to change the report; otherwise the equality above would also hold if
    // the seed were ignored.
    EXPECT_NE(Simulate({"--simulate", "300", "--seed", "9"}).report, a.report);
}

TEST(SimulateCommand, MalformedContentStopsItNamingFileAndLine) {
    TempDir dir;
    std::filesystem::copy(TESSARO_CONTENT_DIR, dir / "content",
                          std::filesystem::copy_options::recursive);
    // Truncates the copy in the temporary directory, so the shipped content stays as it is. The
    // second character of the cell is the letter O, not a zero.
    std::ofstream(dir / "content" / "weights.csv", std::ios::binary | std::ios::trunc)
        << "piece,new game\nsingle,1O\n";
    const CommandResult run =
        RunTessaro({"--simulate", "10", "--content", (dir / "content").string()});
    EXPECT_EQ(run.exitCode, 2);
    // Cells are counted from 0 and lines from 1: the bad value is in the second column of the
    // second line.
    EXPECT_EQ(run.output, "tessaro: " + (dir / "content" / "weights.csv").generic_string() +
                              ":2: cell 1 is \"1O\", not a number\n");
    const CommandResult missing =
        RunTessaro({"--simulate", "10", "--content", (dir / "none").string()});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.output.find("pieces.txt"), std::string::npos) << missing.output;
}

// With squares of three alone every game is the same: 36 points in 4 drops (worked by hand in
// tests/balance). The play screen's built-in player gets exactly that, and so does every game of
// the balance tool on the same content.
TEST(SimulateCommand, OnePieceDealtGivesTheSameGameOnTheScreenAndOnTheRules) {
    GameHarness h;
    h.DealOnly(shipped::kSquare3);
    const RealGames real = PlayOnTheScreen(h, 1, 4);
    ASSERT_EQ(real.played.size(), 1u);
    EXPECT_EQ(real.played[0].score, 36);
    EXPECT_EQ(real.played[0].moves, 4);
    // The simulation reads the very directory the harness played from, so the restriction to one
    // piece applies to both.
    const std::string content = h.contentDir.string();
    const SimulateRun sim =
        Simulate({"--simulate", "40", "--seed", "4", "--content", content.c_str()});
    // The seven equal columns run from the lowest score to the highest and the eighth is the mean.
    // With lowest and highest both 36, all 40 games must have scored 36.
    EXPECT_NE(sim.report.find("\nscore        36       36       36       36       36       36"
                              "       36       36.0\nmoves         4"),
              std::string::npos)
        << sim.report;
}

// The play screen's own random source also throws particles and shuffles its lose effect, so
// a seed cannot give the balance tool the screen's pieces; the pieces the screen dealt can. Fed
// them in order, the rules alone must come to the same score and moves, game after game.
TEST(SimulateCommand, TheRulesAloneComeWhereThePlayScreenCameWithItsPieces) {
    GameHarness h;
    const RealGames real = PlayOnTheScreen(h, 5, 2);
    ASSERT_EQ(real.played.size(), 5u);
    const SimulationContent content = LoadSimulationContent(TESSARO_CONTENT_DIR);
    size_t next = 0;
    // next is captured by reference and is not reset between games, so the games have to be
    // replayed in the order they were played. The dealer's argument is ignored because the
    // recorded deals already fix the pieces.
    const Dealer replay = [&](int) {
        if (next >= real.deals.size()) throw std::runtime_error("more deals than the screen made");
        return real.deals[next++];
    };
    TierTally dealt{};
    for (const PlayedGame& played : real.played) {
        const GameOutcome game =
            PlayRulesGame(content.catalogue, replay, kSimulationMoveLimit, dealt);
        EXPECT_EQ(game.score, played.score);
        EXPECT_EQ(game.moves, played.moves);
        EXPECT_GT(game.moves, 20) << "a real game, not a quick end";
    }
    // The check inside the dealer catches a replay that needs too many deals; this one catches a
    // replay that stops short of the last.
    EXPECT_EQ(next, real.deals.size()) << "every deal the screen made, and no other";
}
}  // namespace
