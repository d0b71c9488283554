/*
 * Formats a finished run as fixed-width text: a heading, the spread of scores and moves, the score
 * histogram and the tier table. BalanceReport gathers scores and moves from the games in one pass,
 * and the functions that sort them work on vectors of their own, so the run is left as it was. The
 * run must hold a game, since the percentiles, the extremes and the bars need a value.
 */
#include "balance/balance_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <numeric>
#include <vector>

#include "boot/piece_generator.h"

namespace {
constexpr std::array<int, 5> kPercentiles = {10, 25, 50, 75, 90};
constexpr int kHistogramRows = 12;
constexpr int kBarWidth = 40;

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Cuts the result at 255 characters, as the array also holds the closing null; text of unknown
// length is joined outside, as BalanceReport does with `content`.
std::string Format(const char* format, ...) {
    std::array<char, 256> line{};
    va_list args;
    va_start(args, format);
    std::vsnprintf(line.data(), line.size(), format, args);
    va_end(args);
    return line.data();
}

// The value at percentile p of `sorted` by nearest rank: the smallest value that at least p % of
// the games reach or stay below.
int Percentile(const std::vector<int>& sorted, int p) {
    const auto n = static_cast<double>(sorted.size());
    // Ranks count from 1: with 10 games p25 gives ceil(2.5) = 3, the third smallest, at index 2.
    const auto rank = static_cast<std::size_t>(std::ceil(n * p / 100.0));
    return sorted[std::max<std::size_t>(rank, 1) - 1];
}

std::string SpreadRow(const char* what, std::vector<int> values) {
    std::sort(values.begin(), values.end());
    // Starting from 0.0 makes the sum a double, so many large scores cannot overflow an int.
    const double sum = std::accumulate(values.begin(), values.end(), 0.0);
    std::string row = Format("%-6s %8d", what, values.front());
    for (int p : kPercentiles) row += Format(" %8d", Percentile(values, p));
    return row + Format(" %8d %10.1f\n", values.back(), sum / static_cast<double>(values.size()));
}

// The bucket width: the first of 1, 2, 5, 10, 20, 50, ... that puts the 99th percentile in one of
// the closed rows; the last row takes everything above them.
int BucketWidth(int p99) {
    // With a p99 of 1234, 100 * 11 = 1100 is too small and 200 * 11 = 2200 is enough, so the width
    // is 200. The products are 64-bit because they can pass the range of a 32-bit int even where
    // the width itself still fits.
    for (int64_t decade = 1;; decade *= 10) {
        for (int64_t step : {1, 2, 5}) {
            if (step * decade * (kHistogramRows - 1) > p99) return static_cast<int>(step * decade);
        }
    }
}

std::string Histogram(std::vector<int> scores) {
    std::sort(scores.begin(), scores.end());
    const int64_t width = BucketWidth(Percentile(scores, 99));
    std::array<uint64_t, kHistogramRows> counts{};
    // Needs scores of zero or more, as the quotient is the index. At width 200 a score of 2199
    // falls in row 10, and 2200 or more in row 11, the open one.
    for (int s : scores)
        ++counts[static_cast<std::size_t>(std::min<int64_t>(s / width, kHistogramRows - 1))];
    const uint64_t most = *std::max_element(counts.begin(), counts.end());
    std::string text = "score histogram (games)\n";
    for (std::size_t row = 0; row < counts.size(); ++row) {
        const int64_t from = static_cast<int64_t>(row) * width;
        const std::string range = row + 1 < counts.size()
                                      ? Format("%7lld - %7lld", static_cast<long long>(from),
                                               static_cast<long long>(from + width - 1))
                                      : Format("%7lld and up   ", static_cast<long long>(from));
        // The fullest row gets all 40 marks; `most` is at least 1, as some game was counted.
        auto bar = static_cast<int>(
            std::lround(static_cast<double>(counts[row]) * kBarWidth / static_cast<double>(most)));
        // One game beside 200 comes to 0.2 marks and rounds to none; it still shows as one.
        if (counts[row] > 0) bar = std::max(bar, 1);
        text += Format("%s  %-*s %llu\n", range.c_str(), kBarWidth,
                       std::string(static_cast<std::size_t>(bar), '#').c_str(),
                       static_cast<unsigned long long>(counts[row]));
    }
    return text;
}

std::string TierTable(const Simulation& run) {
    const double games = static_cast<double>(run.games.size());
    const double pieces =
        static_cast<double>(std::accumulate(run.dealt.begin(), run.dealt.end(), uint64_t{0}));
    std::string text = "tier  odds          games reaching it   pieces dealt\n";
    for (int t = 0; t < kTierCount; ++t) {
        // A game counts once in each tier it was dealt at, so these shares can add up to more than
        // 100 %, unlike those of the pieces.
        const auto reaching = static_cast<uint64_t>(
            std::count_if(run.games.begin(), run.games.end(),
                          [t](const GameOutcome& g) { return (g.tiersReached >> t) & 1u; }));
        // Row t shows threshold t - 1, so row 1 takes the first entry and tier 0 needs none.
        const std::string odds =
            t == 0 ? std::string("new game")
                   : Format("above %d",
                            PieceGenerator::kTierThresholds[static_cast<std::size_t>(t - 1)]);
        const double dealt = static_cast<double>(run.dealt[static_cast<std::size_t>(t)]);
        text += Format("%4d  %-12s %9llu %6.1f%%   %11.1f%%\n", t, odds.c_str(),
                       static_cast<unsigned long long>(reaching),
                       100.0 * static_cast<double>(reaching) / games,
                       pieces > 0 ? 100.0 * dealt / pieces : 0.0);
    }
    return text;
}
}  // namespace

std::string BalanceReport(const Simulation& run, const std::string& content) {
    std::vector<int> scores, moves;
    scores.reserve(run.games.size());
    moves.reserve(run.games.size());
    uint64_t cutOff = 0;
    for (const GameOutcome& g : run.games) {
        scores.push_back(g.score);
        moves.push_back(g.moves);
        if (g.cutOff) ++cutOff;
    }
    std::string text = "games " + std::to_string(run.games.size()) + ", seed " +
                       std::to_string(run.seed) + ", content " + content + "\n";
    text += "cut off " + std::to_string(cutOff) + " (still going after " +
            std::to_string(kSimulationMoveLimit) + " moves, or a drop placed no block)\n\n";
    text += Format("%-6s %8s", "", "min");
    for (int p : kPercentiles) text += Format(" %8s", ("p" + std::to_string(p)).c_str());
    text += Format(" %8s %10s\n", "max", "mean");
    // `scores` is copied here because the histogram below still needs it; only there is it moved.
    text += SpreadRow("score", scores) + SpreadRow("moves", moves) + "\n";
    return text + Histogram(std::move(scores)) + "\n" + TierTable(run);
}
