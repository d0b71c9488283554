/*
 * Turns shape text into Cubes with a reader fed one line at a time: a keyword line opens a piece,
 * and each other line with words adds a row to the piece opened last. Whether a piece has enough
 * rows is known only once it is over, so that check runs when the next piece opens or when the
 * text ends. Lines must come in file order, and Finish must be called last and once, as it moves
 * the list out.
 */
#include "boot/cube_text.h"

#include <charconv>
#include <optional>
#include <utility>

#include "boot/block_shape.h"
#include "boot/text_scan.h"
#include "boot/tier_arrays.h"
#include "engine/io/content_error.h"

namespace {

constexpr std::string_view kPieceKeyword = "piece";

// The whole word must be one integer that fits 32 bits: "+7" gives 7, while "12x" and "3000000000"
// give nullopt. "+-7" keeps its plus and is refused rather than read as -7.
std::optional<int32_t> ParseInteger(std::string_view word) {
    // from_chars takes a minus but no plus.
    if (word.size() > 1 && word.front() == '+' && word[1] != '-') word.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops quietly at the first character it can't use, so only the end position shows
    // that something trails the number.
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::string_view WithoutComment(std::string_view line) {
    // Without a '#', find returns npos and substr keeps the whole line.
    return line.substr(0, line.find('#'));
}

class CubeTextReader {
public:
    explicit CubeTextReader(const std::string& fileName) : fileName_(fileName) {}

    void ReadLine(std::string_view line, int lineNumber) {
        const std::vector<std::string_view> words = TextScan::Words(WithoutComment(line));
        if (words.empty()) return;
        // Only the first word decides; whatever follows the keyword, such as a name, is dropped
        // unchecked.
        if (words.front() == kPieceKeyword) {
            StartPiece(lineNumber);
        } else {
            AddRow(words, lineNumber);
        }
    }

    std::vector<Cube> Finish() {
        FinishPiece();
        if (cubes_.empty()) throw ContentError(fileName_, 0, "holds no piece");
        return std::move(cubes_);
    }

private:
    void StartPiece(int lineNumber) {
        // Closes the previous piece before the limit is tested, so a short piece is reported ahead
        // of one too many.
        FinishPiece();
        if (cubes_.size() == static_cast<std::size_t>(kMaxPieces)) {
            throw ContentError(fileName_, lineNumber,
                               "a piece past the " + std::to_string(kMaxPieces) +
                                   "th; the catalogue holds at most " + std::to_string(kMaxPieces) +
                                   " pieces");
        }
        cubes_.emplace_back();
        pieceLine_ = lineNumber;
    }

    void FinishPiece() {
        // Before the first piece cubes_ is empty, and calling back() on it would be undefined.
        if (pieceLine_ == 0) return;
        const std::size_t rows = cubes_.back().Rows.size();
        if (rows < static_cast<std::size_t>(BlockShape::kSize)) {
            throw ContentError(fileName_, pieceLine_,
                               "this piece has " + std::to_string(rows) + " rows; a shape needs " +
                                   std::to_string(BlockShape::kSize));
        }
    }

    void AddRow(const std::vector<std::string_view>& words, int lineNumber) {
        // Also guards the cubes_.back() at the end, which needs an open piece.
        if (pieceLine_ == 0) {
            throw ContentError(fileName_, lineNumber, "a row before the first \"piece\" line");
        }
        RowInfor row;
        for (std::size_t cell = 0; cell < words.size(); ++cell) {
            const std::optional<int32_t> value = ParseInteger(words[cell]);
            if (!value) {
                throw ContentError(fileName_, lineNumber,
                                   "cell " + std::to_string(cell) + " is \"" +
                                       std::string(words[cell]) + "\", not an integer");
            }
            row.Colls.push_back(*value);
        }
        // Only a lower bound: longer rows are stored in full.
        if (row.Colls.size() < static_cast<std::size_t>(BlockShape::kSize)) {
            throw ContentError(fileName_, lineNumber,
                               "row has " + std::to_string(row.Colls.size()) +
                                   " cells; a shape row needs " +
                                   std::to_string(BlockShape::kSize));
        }
        cubes_.back().Rows.push_back(std::move(row));
    }

    // A reference, so the caller's string must outlive the reader; ParseCubeText keeps both within
    // one call.
    const std::string& fileName_;
    std::vector<Cube> cubes_;
    // Editor line of the open piece's "piece" line; 0 before the first.
    int pieceLine_ = 0;
};

}  // namespace

std::vector<Cube> ParseCubeText(std::string_view text, const std::string& fileName) {
    CubeTextReader reader(fileName);
    const std::vector<std::string_view> lines = TextScan::Split(text, '\n');
    for (std::size_t i = 0; i < lines.size(); ++i) {
        reader.ReadLine(lines[i], static_cast<int>(i) + 1);
    }
    return reader.Finish();
}
