#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "boot/cube.h"

// Reads the authored shape file (format in docs/content.md): a "piece <name>" line per shape,
// then its rows from the top, each a line of whitespace-separated integers. '#' starts a comment.
// Piece ids follow the order of the file. Throws ContentError, naming fileName and the line, for a
// row outside a piece, a cell that is no integer, a row of fewer than 5 cells, a piece of fewer
// than 5 rows, more than 96 pieces, or a file without any piece.
std::vector<Cube> ParseCubeText(std::string_view text, const std::string& fileName);
