#include "tutorial/tutorial_script.h"

#include <nlohmann/json.hpp>

#include "engine/io/content_error.h"

namespace {
using nlohmann::json;

// The tutorial plays steps 0, 1 and 2.
constexpr size_t kStepsPlayed = 3;

template <class T>
bool Read(const json& step, const char* key, T& out) {
    auto it = step.find(key);
    if (it == step.end()) return true;  // a missing key keeps the field's default
    try {
        out = it->get<T>();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

[[noreturn]] void Fail(const std::string& file, size_t step, const std::string& problem) {
    throw ContentError(file, 0, "step " + std::to_string(step) + ": " + problem);
}

void Check(const TutorialModule& m, const std::string& file, size_t step, int pieceCount) {
    if (m.grid.size() != 64) Fail(file, step, "grid has " + std::to_string(m.grid.size()) + " cells, not 64");
    if (m.startBlock.size() != 3) Fail(file, step, "startBlock has " + std::to_string(m.startBlock.size()) + " slots, not 3");
    for (int id : m.startBlock) {
        if (id >= pieceCount) Fail(file, step, "piece id " + std::to_string(id) + " is not in the catalogue");
    }
    if (m.startBlockMovePos < 1 || m.startBlockMovePos > 3) Fail(file, step, "startBlockMovePos must be 1 to 3");
    if (m.startBlock[static_cast<size_t>(m.startBlockMovePos - 1)] < 0) Fail(file, step, "the hand starts from an empty slot");
    if (m.endBlockMovePosX < 0 || m.endBlockMovePosX > 7 || m.andBlockMovePosY < 0 || m.andBlockMovePosY > 7) {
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
    if (list->size() < kStepsPlayed) throw ContentError(file, 0, "the tutorial needs at least 3 steps");

    std::vector<TutorialModule> steps;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& s = (*list)[i];
        if (!s.is_object()) Fail(file, i, "not an object");
        TutorialModule m;
        if (!Read(s, "grid", m.grid) || !Read(s, "startBlock", m.startBlock) || !Read(s, "text", m.text) ||
            !Read(s, "startBlockMovePos", m.startBlockMovePos) ||
            !Read(s, "endBlockMovePosX", m.endBlockMovePosX) ||
            !Read(s, "andBlockMovePosY", m.andBlockMovePosY)) {
            Fail(file, i, "a field has the wrong kind of value");
        }
        Check(m, file, i, pieceCount);
        steps.push_back(std::move(m));
    }
    return steps;
}
