#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "boot/cube.h"

// The authored piece content as the boot sequence takes it: the shapes, and the weight text still
// as text, since the boot parses that into its tier arrays itself.
struct PieceContent {
    std::vector<Cube> DataCube;
    std::string DataPercent;
};

inline constexpr const char* kPieceShapesFile = "pieces.txt";
inline constexpr const char* kPieceWeightsFile = "weights.csv";

// Reads pieces.txt and weights.csv from the content folder and checks them. Throws ContentError
// naming the file (as contentDir / name) and line of the first problem: a missing or unreadable
// file, any error of the shape file (see ParseCubeText), a weight cell that is no number, is
// negative or is above 100, a weight line past line 96 or for a piece the shape file lacks, and a
// text with no weight of 0.01 or more (empty, only its header, every weight 0).
PieceContent LoadPieceContent(const std::filesystem::path& contentDir);
