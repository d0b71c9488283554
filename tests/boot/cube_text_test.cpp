/*
 * Checks the parser that turns text blocks, each a \"piece\" line followed by rows of integers,
 * into cubes. It must keep the values and the extra cells as written, since deciding what counts
 * as a block is left to the catalogue, and report a bad cell by file, line and problem.
 */
#include "boot/cube_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/io/content_error.h"

namespace {

std::vector<std::vector<int32_t>> RowsOf(const Cube& cube) {
    std::vector<std::vector<int32_t>> rows;
    for (const RowInfor& row : cube.Rows) rows.push_back(row.Colls);
    return rows;
}

TEST(ParseCubeText, ReadsPiecesInFileOrderSkippingCommentsAndBlankLines) {
    // A blank line inside a piece does not end it. The second piece has no name, and its last row
    // has no line end.
    const std::vector<Cube> cubes = ParseCubeText(
        "# shapes\r\n"
        "\r\n"
        "piece first  # a comment after the name\r\n"
        "0 0 0 0 1\r\n"
        "0\t0 0 0 0\r\n"
        "\r\n"
        "0 0 1 0 0  # comments may follow a row\r\n"
        "  0 0 0 0 0\r\n"
        "0 0 0 0 0\r\n"
        "piece\n"
        "+1 -1 2 0 0\n"
        "0 0 0 0 0\n"
        "0 0 0 0 0\n"
        "0 0 0 0 0\n"
        "0 0 0 0 0",
        "pieces.txt");
    ASSERT_EQ(cubes.size(), 2u);
    EXPECT_EQ(
        RowsOf(cubes[0]),
        (std::vector<std::vector<int32_t>>{
            {0, 0, 0, 0, 1}, {0, 0, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}));
    // A plus sign is read, and values other than 0 and 1 are kept.
    EXPECT_EQ(cubes[1].Rows[0].Colls, (std::vector<int32_t>{1, -1, 2, 0, 0}));
}

TEST(ParseCubeText, KeepsRowsAndCellsPastTheFifthAsAuthored) {
    const std::vector<Cube> cubes = ParseCubeText(
        "piece wide\n"
        "0 0 0 0 0 7\n"
        "0 0 0 0 0\n"
        "0 0 1 0 0\n"
        "0 0 0 0 0\n"
        "0 0 0 0 0\n"
        "1 1 1 1 1 1 1\n",
        "pieces.txt");
    ASSERT_EQ(cubes.size(), 1u);
    ASSERT_EQ(cubes[0].Rows.size(), 6u);
    EXPECT_EQ(cubes[0].Rows[0].Colls, (std::vector<int32_t>{0, 0, 0, 0, 0, 7}));
    EXPECT_EQ(cubes[0].Rows[5].Colls.size(), 7u);
}

TEST(ParseCubeText, ErrorCarriesFileLineAndProblem) {
    try {
        ParseCubeText("piece a\n0 0 0 0 0\n0 0 x 0 0\n", "content/pieces.txt");
        FAIL() << "no error";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.file(), "content/pieces.txt");
        EXPECT_EQ(error.line(), 3);
        EXPECT_EQ(error.problem(), "cell 2 is \"x\", not an integer");
        EXPECT_STREQ(error.what(), "content/pieces.txt:3: cell 2 is \"x\", not an integer");
    }
}

}  // namespace
