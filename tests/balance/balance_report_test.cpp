#include "balance/balance_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Four games: three short ones in tier 0, one of 400 points that reached tiers 1 and 2.
Simulation FourGames() {
    Simulation run;
    run.seed = 42;
    run.games = {
        {10, 1, 0b1, false}, {400, 40, 0b111, false}, {30, 3, 0b1, true}, {20, 2, 0b1, false}};
    run.dealt = {30, 6, 12};
    return run;
}
}  // namespace

// The format is documented (docs/scripting.md) and read by authors' scripts: it is held here
// line by line. Percentiles are by nearest rank: p10 and p25 of four games are the lowest, p50 the
// second, p75 the third, p90 the highest.
TEST(BalanceReport, HoldsItsDocumentedFormat) {
    const std::vector<std::string> lines = Lines(BalanceReport(FourGames(), "content"));
    const std::vector<std::string> head = {
        "games 4, seed 42, content content",
        "cut off 1 (still going after 10000 moves, or a drop placed no block)",
        "",
        "            min      p10      p25      p50      p75      p90      max       mean",
        "score        10       10       10       20       30      400      400      115.0",
        "moves         1        1        1        2        3       40       40       11.5",
        "",
        // The 99th percentile, 400, sets rows of 50: the first that puts it among 11 closed rows.
        "score histogram (games)",
        "      0 -      49  ######################################## 3",
    };
    ASSERT_EQ(lines.size(), 32u);
    for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << "line " << i;
    EXPECT_EQ(lines[9], "     50 -      99                                           0");
    EXPECT_EQ(lines[16], "    400 -     449  #############                            1");
    EXPECT_EQ(lines[19], "    550 and up                                              0");
    EXPECT_EQ(lines[20], "");
    EXPECT_EQ(lines[21], "tier  odds          games reaching it   pieces dealt");
    EXPECT_EQ(lines[22], "   0  new game             4  100.0%          62.5%");
    EXPECT_EQ(lines[23], "   1  above 200            1   25.0%          12.5%");
    EXPECT_EQ(lines[24], "   2  above 300            1   25.0%          25.0%");
    EXPECT_EQ(lines[31], "   9  above 3000           0    0.0%           0.0%");
}
