#include "boot/piece_content.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "boot/weight_text.h"
#include "engine/io/content_error.h"
#include "tests/support/temp_dir.h"

namespace {

std::string Shape(const std::string& name) {
    return "piece " + name + "\n0 0 0 0 0\n0 0 0 0 0\n0 0 1 0 0\n0 0 0 0 0\n0 0 0 0 0\n";
}

std::string Shapes(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += Shape("p" + std::to_string(i));
    return text;
}

std::string WeightLines(int count) {
    std::string text = "piece,tiers\n";
    for (int i = 0; i < count; ++i) text += "p" + std::to_string(i) + ",1,1,1,1,1,1,1,1,1,1\n";
    return text;
}

const std::string kTwoShapes = Shape("a") + Shape("b");
const std::string kTwoWeightLines = WeightLines(2);
const char* const kNoDrawShare =
    " gives no piece a weight of 0.01 or more; every draw would be the first piece";

class PieceContentFiles : public ::testing::Test {
protected:
    // Binary mode keeps CR LF and LF exactly as given on any platform. The temporary stream closes
    // at the end of the statement, so the bytes are written out before a load reads them.
    void Write(const char* name, const std::string& text) const {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }

    std::string Name(const char* file) const { return (dir_.path() / file).generic_string(); }

    // The message of the load's ContentError; nullopt when it loads.
    std::optional<std::string> LoadError() const {
        try {
            LoadPieceContent(dir_.path());
            return std::nullopt;
        } catch (const ContentError& error) {
            return error.what();
        }
    }

    TempDir dir_;
};

TEST_F(PieceContentFiles, LoadsShapesAndKeepsTheWeightTextAsWritten) {
    const std::string weights = "piece,tiers\r\na,40,0\r\nb,60,100\r\n";
    Write(kPieceShapesFile, kTwoShapes);
    Write(kPieceWeightsFile, weights);
    const PieceContent content = LoadPieceContent(dir_.path());
    ASSERT_EQ(content.DataCube.size(), 2u);
    EXPECT_EQ(content.DataCube[1].Rows[2].Colls[2], 1);
    EXPECT_EQ(content.DataPercent, weights);
}

TEST_F(PieceContentFiles, FewerWeightLinesThanPiecesIsAllowed) {
    Write(kPieceShapesFile, kTwoShapes);
    Write(kPieceWeightsFile, WeightLines(1));
    EXPECT_EQ(LoadError(), std::nullopt);
}

struct MalformedCase {
    const char* name;
    std::string pieces;
    std::string weights;
    const char* file;
    const char* message;  // after "<file>:"
};

void PrintTo(const MalformedCase& c, std::ostream* out) {
    *out << c.name;
}

class MalformedContent : public PieceContentFiles,
                         public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedContent, StopsWithFileLineAndProblem) {
    const MalformedCase& c = GetParam();
    Write(kPieceShapesFile, c.pieces);
    Write(kPieceWeightsFile, c.weights);
    EXPECT_EQ(LoadError(), Name(c.file) + ":" + c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedContent,
    ::testing::Values(
        MalformedCase{"ShapeWithFourRows",
                      Shape("a") + "piece b\n0 0 0 0 0\n0 0 0 0 0\n0 0 1 0 0\n0 0 0 0 0\n",
                      kTwoWeightLines, kPieceShapesFile,
                      "7: this piece has 4 rows; a shape needs 5"},
        MalformedCase{"LastShapeWithNoRows", Shape("a") + "piece b\n", kTwoWeightLines,
                      kPieceShapesFile, "7: this piece has 0 rows; a shape needs 5"},
        MalformedCase{"RowWithFourCells", "piece a\n0 0 0 0 0\n0 0 0 0\n", kTwoWeightLines,
                      kPieceShapesFile, "3: row has 4 cells; a shape row needs 5"},
        MalformedCase{"ShapeCellNotAnInteger", "# c\npiece a\n0 0 0 0 0\n0 0 1.0 0 0\n",
                      kTwoWeightLines, kPieceShapesFile, "4: cell 2 is \"1.0\", not an integer"},
        MalformedCase{"RowBeforeAnyPiece", "0 0 0 0 0\n" + Shape("a"), kTwoWeightLines,
                      kPieceShapesFile, "1: a row before the first \"piece\" line"},
        MalformedCase{"MoreThan96Pieces", Shapes(97), kTwoWeightLines, kPieceShapesFile,
                      "577: a piece past the 96th; the catalogue holds at most 96 pieces"},
        MalformedCase{"WeightNotANumber", kTwoShapes,
                      "piece,tiers\na,1,1,1,1,1,1,1,1,1,1\nb,1,1,1O,1,1,1,1,1,1,1\r\n",
                      kPieceWeightsFile, "3: cell 3 is \"1O\", not a number"},
        MalformedCase{"EmptyWeightCell", kTwoShapes, "piece,tiers\na,1,,1\n", kPieceWeightsFile,
                      "2: cell 2 is \"\", not a number"},
        MalformedCase{"NegativeWeight", kTwoShapes, "piece,tiers\na,1\nb,2,-0.5\n",
                      kPieceWeightsFile, "3: cell 2 is \"-0.5\", a negative weight"},
        MalformedCase{"WeightAbove100", kTwoShapes, "piece,tiers\na,100.25\n", kPieceWeightsFile,
                      "2: cell 1 is \"100.25\", a weight above 100"},
        MalformedCase{"WeightLineForNoPiece", kTwoShapes,
                      kTwoWeightLines + "\nlost,1,1,1,1,1,1,1,1,1,1\n", kPieceWeightsFile,
                      "5: weights for piece 3, but pieces.txt has only 2 pieces"},
        MalformedCase{"WeightLinePastLine96", Shapes(96), WeightLines(97), kPieceWeightsFile,
                      "98: a weight line past line 97; the catalogue holds at most 96 pieces"},
        MalformedCase{"EmptyWeightText", kTwoShapes, "", kPieceWeightsFile, kNoDrawShare},
        MalformedCase{"WeightHeaderOnly", kTwoShapes, "piece,tiers\r\n", kPieceWeightsFile,
                      kNoDrawShare},
        MalformedCase{"WeightTextALoneNul", kTwoShapes, std::string(1, '\0'), kPieceWeightsFile,
                      kNoDrawShare},
        MalformedCase{"WeightLinesWithoutCells", kTwoShapes, "piece,tiers\na\nb\n",
                      kPieceWeightsFile, kNoDrawShare},
        MalformedCase{"EveryWeightZero", kTwoShapes, "piece,tiers\na,0,0,0\nb,0.0\n",
                      kPieceWeightsFile, kNoDrawShare},
        MalformedCase{"EveryWeightBelowADrawShare", kTwoShapes, "piece,tiers\na,0.009\nb,0.005,0\n",
                      kPieceWeightsFile, kNoDrawShare}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(PieceContentFiles, TheSmallestWeightThatDrawsIsAccepted) {
    Write(kPieceShapesFile, kTwoShapes);
    Write(kPieceWeightsFile, "piece,tiers\na,0\nb,0.01\n");
    EXPECT_EQ(LoadError(), std::nullopt);
}

TEST_F(PieceContentFiles, AWeightFileThatIsTheNullDeviceIsRefused) {
    Write(kPieceShapesFile, kTwoShapes);
    std::filesystem::create_symlink("/dev/null", dir_ / kPieceWeightsFile);
    EXPECT_EQ(LoadError(), Name(kPieceWeightsFile) + ":" + kNoDrawShare);
}

TEST_F(PieceContentFiles, MissingOrUnreadableFilesAreNamed) {
    // With neither file present the shapes are named first, so the weights can be tested once the
    // shapes exist.
    EXPECT_EQ(LoadError(), Name(kPieceShapesFile) + ": file is missing");

    Write(kPieceShapesFile, kTwoShapes);
    EXPECT_EQ(LoadError(), Name(kPieceWeightsFile) + ": file is missing");

    // The path now exists but is a directory, which must get its own message and not the one for a
    // missing file.
    std::filesystem::create_directory(dir_ / kPieceWeightsFile);
    EXPECT_EQ(LoadError(), Name(kPieceWeightsFile) + ": is a folder, not a file");
}

TEST_F(PieceContentFiles, AShapeFileWithoutPiecesIsAnError) {
    Write(kPieceShapesFile, "# nothing yet\n\n");
    Write(kPieceWeightsFile, "piece,tiers\n");
    EXPECT_EQ(LoadError(), Name(kPieceShapesFile) + ": holds no piece");
}

TEST_F(PieceContentFiles, TheParseStoresWhatTheCheckRejects) {
    // A weight line past the shapes: the load refuses it, while the parse on its own still stores
    // it where the text puts it.
    const std::string weights = kTwoWeightLines + "lost,42\n";
    Write(kPieceShapesFile, kTwoShapes);
    Write(kPieceWeightsFile, weights);
    ASSERT_NE(LoadError(), std::nullopt);

    TierArrays tiers;
    ParseDataPercent(weights, tiers);
    // The lines are header, p0, p1 and lost, so "lost" has index 2 once the header is left out,
    // and its first cell goes to the first tier.
    EXPECT_EQ(tiers.Percent0[2], 42);
}

}  // namespace
