/*
 * Turns comma-separated weight text into the tier tables. ParseDataPercent takes the lines
 * SplitWeightLines finds, hands each cell to ParseWeight and stores only the results that hold a
 * value. The cells in between are views, so the text must outlive them.
 */
#include "boot/weight_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "boot/text_scan.h"
#include "engine/io/decimal.h"

namespace {

bool IsDigit(char c) {
    // The cast matters because isdigit is undefined for a negative char.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::string_view::size_type SkipDigits(std::string_view text, std::string_view::size_type at) {
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at;
}

bool IsDecimal(std::string_view number) {
    std::string_view::size_type at = 0;
    if (at < number.size() && (number[at] == '+' || number[at] == '-')) ++at;
    const auto integerEnd = SkipDigits(number, at);
    // Digits are required before the point and, below, after it: ".5" fails here and "5." at the
    // last test.
    if (integerEnd == at) return false;
    if (integerEnd == number.size()) return true;
    if (number[integerEnd] != '.') return false;
    const auto fractionEnd = SkipDigits(number, integerEnd + 1);
    return fractionEnd > integerEnd + 1 && fractionEnd == number.size();
}

}  // namespace

std::vector<WeightLine> SplitWeightLines(std::string_view text) {
    std::vector<WeightLine> weightLines;
    const std::vector<std::string_view> lines = TextScan::Split(text, '\n');
    for (std::size_t k = 1; k < lines.size(); ++k) {
        std::vector<std::string_view> cells = TextScan::Split(lines[k], ',');
        // A skipped line still uses up its k, so a blank line does not shift the piece ids after
        // it.
        if (cells.size() < 2) continue;
        // At most 11 cells count, the label included, so the tier index below stops at 9 and Tier
        // does not throw.
        const auto tierCellEnd =
            cells.begin() +
            std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(cells.size()), kTierCount + 1);
        weightLines.push_back(
            {static_cast<int>(k), std::vector<std::string_view>(cells.begin() + 1, tierCellEnd)});
    }
    return weightLines;
}

std::optional<float> ParseWeight(std::string_view cell) {
    std::string_view number = TextScan::TrimSpace(cell);
    if (!IsDecimal(number)) return std::nullopt;
    // The decimal reader takes a minus but no plus.
    if (number.front() == '+') number.remove_prefix(1);
    const std::optional<double> value = ParseDecimal(number);
    // Checked after narrowing: a 1 with 39 zeros fits a double but not a float.
    if (!value || !std::isfinite(static_cast<float>(*value))) return std::nullopt;
    return static_cast<float>(*value);
}

void ParseDataPercent(std::string_view text, TierArrays& tiers) {
    for (const WeightLine& line : SplitWeightLines(text)) {
        const int pieceId = line.index - 1;
        if (pieceId >= kMaxPieces) continue;
        for (std::size_t tier = 0; tier < line.tierCells.size(); ++tier) {
            if (const std::optional<float> weight = ParseWeight(line.tierCells[tier])) {
                tiers.Tier(static_cast<int>(tier))[static_cast<std::size_t>(pieceId)] = *weight;
            }
        }
    }
}
