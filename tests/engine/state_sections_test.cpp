#include "engine/core/state_sections.h"

#include <gtest/gtest.h>

namespace {
using nlohmann::ordered_json;

TEST(StateSectionsTest, APartOfTheRunIsShownOnEveryScreenAndAScreensOnlyWhileItIsOpen) {
    StateSections sections;
    int asked = 0;
    sections.OfRun().Add("boot", [&asked] {
        ++asked;
        return ordered_json{{"state", "waiting"}};
    });
    sections.OfScreen("scn_play").Add("topBar", [] { return ordered_json{{"score", "12"}}; });

    for (const char* screen : {"scn_loading", "scn_play"}) {
        SCOPED_TRACE(screen);
        const auto boot = sections.Describe("boot", screen);
        ASSERT_TRUE(boot.has_value());
        EXPECT_EQ((*boot)["state"], "waiting");
    }
    EXPECT_EQ(asked, 2) << "described anew each time, as it is then";
    EXPECT_FALSE(sections.Describe("topBar", "scn_loading").has_value());
    ASSERT_TRUE(sections.Describe("topBar", "scn_play").has_value());
    EXPECT_EQ((*sections.Describe("topBar", "scn_play"))["score"], "12");
    EXPECT_FALSE(sections.Describe("theme", "scn_play").has_value()) << "no part of that name";
}

TEST(StateSectionsTest, APartOfOneScreenIsNotTakenForAnotherOfTheSameName) {
    StateSections sections;
    sections.OfScreen("scn_a").Add("viewer", [] { return ordered_json("a"); });
    sections.OfScreen("scn_b").Add("viewer", [] { return ordered_json("b"); });
    EXPECT_EQ(sections.Describe("viewer", "scn_a"), ordered_json("a"));
    EXPECT_EQ(sections.Describe("viewer", "scn_b"), ordered_json("b"));
    EXPECT_FALSE(sections.Describe("viewer", "scn_c").has_value());
}
}  // namespace
