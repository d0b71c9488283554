#include "boot/piece_content.h"

#include <optional>

#include "boot/cube_text.h"
#include "boot/text_scan.h"
#include "boot/tier_arrays.h"
#include "boot/weight_text.h"
#include "engine/io/content_error.h"

namespace {

// Weights are percent of a tier's draws; capping them keeps every tier's draw count inside the
// 32-bit range the draw works in.
constexpr float kMaxWeight = 100.0f;

// The cell without the white space around it, so a CR LF line end does not show in the message.
std::string Quoted(std::string_view cell) {
    return "\"" + std::string(TextScan::TrimSpace(cell)) + "\"";
}

// The weight, once checked.
float CheckWeightCell(std::string_view cell, std::size_t cellIndex, const std::string& name,
                      int lineNumber) {
    const std::string where = "cell " + std::to_string(cellIndex) + " is " + Quoted(cell);
    const std::optional<float> weight = ParseWeight(cell);
    if (!weight) throw ContentError(name, lineNumber, where + ", not a number");
    if (*weight < 0) throw ContentError(name, lineNumber, where + ", a negative weight");
    if (*weight > kMaxWeight) {
        throw ContentError(name, lineNumber, where + ", a weight above 100");
    }
    return *weight;
}

// The draw gives each piece its weight times 100 truncated as its share of the draws; a text
// where every share is 0 (no weight lines, or weights all below 0.01) would deal the first piece
// for ever.
bool DrawsAnyShare(float weight) {
    return weight * 100.0f >= 1.0f;
}

void CheckWeightText(std::string_view text, std::size_t pieceCount, const std::string& name) {
    bool anyShare = false;
    for (const WeightLine& line : SplitWeightLines(text)) {
        const int lineNumber = line.index + 1;
        const auto pieceId = static_cast<std::size_t>(line.index - 1);
        if (pieceId >= static_cast<std::size_t>(kMaxPieces)) {
            throw ContentError(name, lineNumber,
                               "a weight line past line " + std::to_string(kMaxPieces + 1) +
                                   "; the catalogue holds at most " + std::to_string(kMaxPieces) +
                                   " pieces");
        }
        if (pieceId >= pieceCount) {
            throw ContentError(name, lineNumber,
                               "weights for piece " + std::to_string(pieceId) + ", but " +
                                   std::string(kPieceShapesFile) + " has only " +
                                   std::to_string(pieceCount) + " pieces");
        }
        for (std::size_t tier = 0; tier < line.tierCells.size(); ++tier) {
            anyShare |=
                DrawsAnyShare(CheckWeightCell(line.tierCells[tier], tier + 1, name, lineNumber));
        }
    }
    if (!anyShare) {
        throw ContentError(name, 0,
                           "gives no piece a weight of 0.01 or more; every draw would be the "
                           "first piece");
    }
}

}  // namespace

PieceContent LoadPieceContent(const std::filesystem::path& contentDir) {
    const std::filesystem::path shapesPath = contentDir / kPieceShapesFile;
    const std::filesystem::path weightsPath = contentDir / kPieceWeightsFile;
    // generic_string writes forward slashes on every platform, so messages name the file the same
    // way everywhere.
    const std::string shapesName = shapesPath.generic_string();
    const std::string weightsName = weightsPath.generic_string();

    PieceContent content;
    content.DataCube = ParseCubeText(ReadWholeFile(shapesPath, shapesName), shapesName);
    content.DataPercent = ReadWholeFile(weightsPath, weightsName);
    CheckWeightText(content.DataPercent, content.DataCube.size(), weightsName);
    return content;
}
