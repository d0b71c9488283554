/*
 * Checks the command line at two levels. Parse calls the parser directly and looks at the action,
 * the options or the error text it returns; RunTessaro starts the program and looks at its exit
 * code and output. Refused input ends with code 2 and a message that names the flag or the file at
 * fault. Later tests damage a copy of the content or the store and check whether start-up stops or
 * recovers.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/options.h"
#include "tests/support/game_harness.h"

namespace {
// The program's name goes in front because argv[0] is not an argument. args is this function's own
// copy, and it has no null entry at the end, so the parser is held to the count.
ParsedCommandLine Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "tessaro");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

// The folder must exist already: an ofstream creates none.
void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}
}  // namespace

TEST(CommandLineTest, AcceptsEveryFlagInBothSpellings) {
    const auto r =
        Parse({"--headless", "--seed", "42", "--frames=10", "--size", "1080x1920",
               "--data-dir=/tmp/x", "--dump", "d.json", "--script", "s.txt", "--content", "c"});
    ASSERT_EQ(r.action, ParsedCommandLine::Action::Run) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.frames, 10u);
    EXPECT_EQ(r.options.width, 1080);
    EXPECT_EQ(r.options.height, 1920);
    EXPECT_TRUE(r.options.sizeGiven);
    EXPECT_EQ(r.options.dataDir, std::filesystem::path("/tmp/x"));
    EXPECT_EQ(r.options.dump, std::filesystem::path("d.json"));
}

TEST(CommandLineTest, RejectsStrangeValuesWithOneLine) {
    // The sizes fail for different reasons: 720 has no height, while 10x10 and 720x99999 are well
    // formed but out of range. The last --frames value is too large for 64 bits, a lone --seed
    // lacks its value, and --headless takes none. Answers are case-sensitive, so Succeed is
    // refused.
    const std::vector<std::vector<const char*>> bad = {
        {"--seed", "-1"},        {"--seed", "12abc"}, {"--frames", "0"},
        {"--frames", "1.5"},     {"--size", "720"},   {"--size", "10x10"},
        {"--size", "720x99999"}, {"--seed"},          {"--bogus"},
        {"--headless=yes"},      {"--data-dir", ""},  {"--frames", "99999999999999999999999"},
        {"--sign-in", "maybe"},  {"--sign-in", ""},   {"--sign-in=Succeed"},
    };
    for (const auto& args : bad) {
        const auto r = Parse(args);
        EXPECT_EQ(r.action, ParsedCommandLine::Action::Error) << args[0];
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLineTest, TheSignInAnswerIsOneOfThree) {
    EXPECT_EQ(Parse({}).options.signIn, std::nullopt);
    // std::pair turns the literals into const char*, so the three pairs have one type and can form
    // a list although the words differ in length.
    for (const auto& [text, answer] :
         {std::pair{"succeed", SignInAnswer::Succeed}, std::pair{"fail", SignInAnswer::Fail},
          std::pair{"never", SignInAnswer::Never}}) {
        const auto r = Parse({"--sign-in", text});
        ASSERT_EQ(r.action, ParsedCommandLine::Action::Run) << r.error;
        EXPECT_EQ(r.options.signIn, answer) << text;
    }
    const auto bad = RunTessaro({"--headless", "--sign-in", "later"});
    EXPECT_EQ(bad.exitCode, 2);
    // rfind with position 0 can only match at the very start, so comparing with 0 asks whether the
    // output begins with this text.
    EXPECT_EQ(bad.output.rfind("tessaro: --sign-in wants succeed, fail or never, not \"later\"", 0),
              0u)
        << bad.output;
}

TEST(CommandLineTest, ProgramAnswersHelpVersionAndBadFlags) {
    auto help = RunTessaro({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("usage: tessaro"), std::string::npos);
    auto version = RunTessaro({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("tessaro ", 0), 0u);
    auto bad = RunTessaro({"--frames", "soon"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.output.rfind("tessaro: --frames wants", 0), 0u);
    EXPECT_NE(bad.output.find("usage: tessaro"), std::string::npos);
}

TEST(CommandLineTest, MalformedContentOrScriptStopsStartUpNamingFileAndLine) {
    TempDir dir;
    const auto content = dir / "content";
    std::filesystem::copy(TESSARO_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    WriteFile(dir / "bad.txt", "frames 2\nwiggle 3\n");

    auto script = RunTessaro({"--headless", "--data-dir", (dir / "data").string(), "--script",
                              (dir / "bad.txt").string()});
    EXPECT_EQ(script.exitCode, 2);
    EXPECT_NE(script.output.find("bad.txt:2: unknown command \"wiggle\""), std::string::npos)
        << script.output;

    // Line 2 of the weight text is piece 0's; give its first tier a letter O for a zero.
    std::ifstream in(content / "weights.csv");
    std::string header, first, rest;
    std::getline(in, header);
    std::getline(in, first);
    rest.assign(std::istreambuf_iterator<char>(in), {});
    // One character after the first comma becomes a digit and a letter: "0,25" would turn into
    // "0,1O5". It still begins like a number, so a parser that stopped at the first bad character
    // would let it through.
    first.replace(first.find(',') + 1, 1, "1O");
    const std::string weights = header + "\n" + first + "\n" + rest;
    WriteFile(content / "weights.csv", weights);
    // Uses the same data folder as the script run, so the missing store checked below holds for
    // both.
    auto bad = RunTessaro({"--headless", "--frames", "1", "--data-dir", (dir / "data").string(),
                           "--content", content.string()});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("weights.csv:2:"), std::string::npos) << bad.output;
    // Nothing was written: the game stopped before it opened the store.
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "settings.db"));
}

TEST(CommandLineTest, ADamagedStoreIsMovedAsideAndTheGameRuns) {
    TempDir dir;
    std::filesystem::create_directories(dir / "data");
    WriteFile(dir / "data" / "settings.db", "this is not a database, it is a shopping list");
    auto run = RunTessaro({"--headless", "--frames", "2", "--data-dir", (dir / "data").string(),
                           "--dump", (dir / "dump.json").string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir / "data")) {
        // The end of the name is not fixed, so the file is recognised by its beginning.
        if (e.path().filename().string().rfind("settings.db.damaged-", 0) == 0) {
            std::ifstream in(e.path());
            std::string text((std::istreambuf_iterator<char>(in)), {});
            EXPECT_EQ(text, "this is not a database, it is a shopping list");
            ++kept;
        }
    }
    EXPECT_EQ(kept, 1);
    std::ifstream dump(dir / "dump.json");
    const auto d = nlohmann::json::parse(dump);
    // A count of 0 is that of a new record, so the game began afresh rather than from the damaged
    // store.
    EXPECT_EQ(d["dataSave"]["openGameCount"], 0);
}

TEST(CommandLineTest, FrameTimesAreWrittenAsWholeMicrosecondsOneLineAFrame) {
    TempDir dir;
    // The folder times is not made here, so the program has to create it.
    const auto times = dir / "times" / "frames.txt";
    auto run = RunTessaro({"--headless", "--frames", "30", "--data-dir", (dir / "data").string(),
                           "--frame-times", times.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(times);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 30u);
    for (const std::string& line : lines) {
        // Needed beside the digit check, which an empty line would pass, since there is nothing in
        // it to find.
        EXPECT_FALSE(line.empty());
        EXPECT_EQ(line.find_first_not_of("0123456789"), std::string::npos) << line;
    }
    EXPECT_EQ(Parse({"--frame-times=t.txt"}).options.frameTimes, std::filesystem::path("t.txt"));
    EXPECT_EQ(Parse({"--frame-times"}).action, ParsedCommandLine::Action::Error);
}

TEST(CommandLineTest, AdsTakeOneOfThreeBehavioursAndNothingElse) {
    const std::pair<const char*, AdBehaviour> good[] = {
        {"load", AdBehaviour::Load}, {"fail", AdBehaviour::Fail}, {"silent", AdBehaviour::Silent}};
    for (const auto& [word, behaviour] : good) {
        const auto r = Parse({"--ads", word});
        ASSERT_EQ(r.action, ParsedCommandLine::Action::Run) << r.error;
        EXPECT_EQ(r.options.ads, behaviour) << word;
    }
    EXPECT_EQ(Parse({"--ads=silent"}).options.ads, AdBehaviour::Silent);
    EXPECT_FALSE(Parse({"--headless"}).options.ads) << "the store or the default decides";

    const auto r = Parse({"--ads", "sometimes"});
    EXPECT_EQ(r.action, ParsedCommandLine::Action::Error);
    EXPECT_EQ(r.error, "--ads wants load, fail or silent, not \"sometimes\"");
    auto run = RunTessaro({"--headless", "--frames", "1", "--ads", "Load"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.output.rfind("tessaro: --ads wants load, fail or silent, not \"Load\"", 0), 0u)
        << run.output;
}

TEST(CommandLineTest, AMalformedAdvertisingConfigurationStopsStartUp) {
    TempDir dir;
    const auto content = dir / "content";
    std::filesystem::copy(TESSARO_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    // Valid JSON with the wrong type: the string "yes" is put where a boolean belongs, and the
    // message must give the full path to it.
    WriteFile(content / "ads.json", "{\"AndroidInfor\": {\"Admob\": {\"IsUseFull\": \"yes\"}}}");
    auto run = RunTessaro({"--headless", "--frames", "1", "--data-dir", (dir / "data").string(),
                           "--content", content.string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("ads.json: AndroidInfor.Admob.IsUseFull is not true or false"),
              std::string::npos)
        << run.output;
    // The good ads.json goes back first, so that the missing house_ads.json is the one thing wrong
    // in the second run. Without overwrite_existing, copy_file would throw on the file already
    // there.
    std::filesystem::copy_file(std::filesystem::path(TESSARO_CONTENT_DIR) / "ads.json",
                               content / "ads.json",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(content / "house_ads.json");
    auto missing = RunTessaro({"--headless", "--frames", "1", "--data-dir", (dir / "data").string(),
                               "--content", content.string()});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.output.find("house_ads.json"), std::string::npos) << missing.output;
}
