#include "tutorial_script/tutorial_script.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/io/content_error.h"

namespace {
using nlohmann::json;

// The tutorial plays steps 0, 1 and 2.
constexpr size_t kStepsPlayed = 3;

// A whole number an int holds; an authored 2.0 counts, 1.5, 1e30 or true do not.
std::optional<int> AsInt(const json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(u);
    } else if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
            return static_cast<int>(i);
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        if (d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max() &&
            d == std::trunc(d)) {
            return static_cast<int>(d);
        }
    }
    return std::nullopt;
}

bool Convert(const json& v, int& out) {
    const auto i = AsInt(v);
    if (i) out = *i;
    return i.has_value();
}

bool Convert(const json& v, std::vector<int>& out) {
    if (!v.is_array()) return false;
    out.clear();
    for (const json& item : v) {
        const auto i = AsInt(item);
        if (!i) return false;
        out.push_back(*i);
    }
    return true;
}

bool Convert(const json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

// False when the key holds the wrong kind of value; a missing key keeps the field's default.
template <class T>
bool Read(const json& step, const char* key, T& out) {
    auto it = step.find(key);
    return it == step.end() || Convert(*it, out);
}

[[noreturn]] void Fail(const std::string& file, size_t step, const std::string& problem) {
    throw ContentError(file, 0, "step " + std::to_string(step) + ": " + problem);
}

void Check(const TutorialModule& m, const std::string& file, size_t step, int pieceCount) {
    if (m.grid.size() != 64)
        Fail(file, step, "grid has " + std::to_string(m.grid.size()) + " cells, not 64");
    if (m.startBlock.size() != 3)
        Fail(file, step, "startBlock has " + std::to_string(m.startBlock.size()) + " slots, not 3");
    for (int id : m.startBlock) {
        if (id >= pieceCount)
            Fail(file, step, "piece id " + std::to_string(id) + " is not in the catalogue");
    }
    if (m.startBlockMovePos < 1 || m.startBlockMovePos > 3)
        Fail(file, step, "startBlockMovePos must be 1 to 3");
    if (m.startBlock[static_cast<size_t>(m.startBlockMovePos - 1)] < 0)
        Fail(file, step, "the hand starts from an empty slot");
    if (m.endBlockMovePosX < 0 || m.endBlockMovePosX > 7 || m.andBlockMovePosY < 0 ||
        m.andBlockMovePosY > 7) {
        Fail(file, step, "the target cell is off the board");
    }
}
}  // namespace

std::vector<TutorialModule> ParseTutorialScript(std::string_view text, const std::string& file,
                                                int pieceCount) {
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw ContentError(file, 0, "not a JSON object");
    auto list = doc.find("tutorial");
    if (list == doc.end() || !list->is_array()) throw ContentError(file, 0, "no \"tutorial\" list");
    if (list->size() < kStepsPlayed)
        throw ContentError(file, 0, "the tutorial needs at least 3 steps");

    std::vector<TutorialModule> steps;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& s = (*list)[i];
        if (!s.is_object()) Fail(file, i, "not an object");
        TutorialModule m;
        if (!Read(s, "grid", m.grid) || !Read(s, "startBlock", m.startBlock) ||
            !Read(s, "text", m.text) || !Read(s, "startBlockMovePos", m.startBlockMovePos) ||
            !Read(s, "endBlockMovePosX", m.endBlockMovePosX) ||
            !Read(s, "andBlockMovePosY", m.andBlockMovePosY)) {
            Fail(file, i, "a field has the wrong kind of value");
        }
        Check(m, file, i, pieceCount);
        steps.push_back(std::move(m));
    }
    return steps;
}
