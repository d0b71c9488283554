#include "tutorial_script/tutorial_script.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/io/content_error.h"

namespace {
// A step that passes every check: 64 cells with only cell 31 filled, and a piece in the middle
// slot alone. The slot to move from is counted from 1, so 2 is that middle slot; -1 marks an empty
// one.
nlohmann::json Step() {
    nlohmann::json grid = nlohmann::json::array();
    for (int i = 0; i < 64; ++i) grid.push_back(i == 31 ? 2 : 0);
    return {{"grid", grid},           {"startBlock", {-1, 3, -1}}, {"text", "t"},
            {"startBlockMovePos", 2}, {"endBlockMovePosX", 3},     {"andBlockMovePosY", 7}};
}

// The document is built anew on each call, so no change carries over to the next case.
std::string Script(const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json doc = {{"tutorial", {Step(), Step(), Step()}}};
    change(doc);
    return doc.dump();
}
}  // namespace

TEST(TutorialScriptTest, ReadsTheStepsInOrderWithTheirFields) {
    const auto steps = ParseTutorialScript(Script([](nlohmann::json& d) {
                                               // A whole number written as a real, 6.0, is accepted
                                               // for an integer field, and an unknown key is passed
                                               // over.
                                               d["tutorial"][1]["endBlockMovePosX"] = 6.0;
                                               d["tutorial"][2]["unknown"] = true;
                                           }),
                                           "Tutorial.json", 35);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].grid[31], 2);
    EXPECT_EQ(steps[0].startBlock, (std::vector<int>{-1, 3, -1}));
    EXPECT_EQ(steps[1].endBlockMovePosX, 6);
    EXPECT_EQ(steps[2].andBlockMovePosY, 7);
}

TEST(TutorialScriptTest, RejectsAScriptTheTutorialCannotPlay) {
    struct Case {
        std::function<void(nlohmann::json&)> change;
        const char* problem;
    };
    // The limits are tested at their edges: with 35 as the last argument, piece id 35 is already
    // refused, and so is row 8 on a board of 8. 4294967298 is 2^32 + 2, which cut to 32 bits would
    // be 2, a valid slot, so a careless conversion would let it through.
    const Case cases[] = {
        {[](nlohmann::json& d) { d["tutorial"].erase(2); }, "at least 3 steps"},
        {[](nlohmann::json& d) { d["tutorial"][0]["grid"].erase(0); }, "step 0: grid has 63 cells"},
        {[](nlohmann::json& d) {
             d["tutorial"][1]["startBlock"] = {1, 2};
         },
         "step 1: startBlock has 2 slots"},
        {[](nlohmann::json& d) { d["tutorial"][2]["startBlock"][1] = 35; }, "step 2: piece id 35"},
        {[](nlohmann::json& d) { d["tutorial"][0]["startBlockMovePos"] = 4; },
         "startBlockMovePos must be 1 to 3"},
        {[](nlohmann::json& d) { d["tutorial"][0]["startBlockMovePos"] = 1; }, "empty slot"},
        {[](nlohmann::json& d) { d["tutorial"][0]["andBlockMovePosY"] = 8; }, "off the board"},
        {[](nlohmann::json& d) { d["tutorial"][0]["grid"] = "cells"; }, "wrong kind"},
        // Numbers no int holds are the wrong kind too, not a wrapped or undefined conversion.
        {[](nlohmann::json& d) { d["tutorial"][0]["startBlock"][0] = -1e30; }, "wrong kind"},
        {[](nlohmann::json& d) { d["tutorial"][0]["startBlockMovePos"] = 4294967298u; },
         "wrong kind"},
        {[](nlohmann::json& d) { d["tutorial"][0]["startBlockMovePos"] = 1.5; }, "wrong kind"},
        {[](nlohmann::json& d) {
             // Replaces the whole document, so the "tutorial" key is gone altogether.
             d = {{"steps", 1}};
         },
         "no \"tutorial\" list"},
    };
    for (const Case& c : cases) {
        try {
            ParseTutorialScript(Script(c.change), "Tutorial.json", 35);
            ADD_FAILURE() << c.problem;
        } catch (const ContentError& e) {
            // The problem may stand anywhere in the message, but the file name has to open it.
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("Tutorial.json", 0), 0u);
        }
    }
    // Text that is not JSON at all must surface as a ContentError too, so callers need not handle
    // the JSON library's own exceptions.
    EXPECT_THROW(ParseTutorialScript("{not json", "Tutorial.json", 35), ContentError);
}
