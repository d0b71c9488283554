// Moving a focus among a panel's buttons: which areas count, the step in a direction, the reading
// order and the landing place of a focus whose area went away.
#include "engine/core/focus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// A panel of five buttons: two rows (the second a little lower on the right, as a hand-laid row
// is) and a wide one at the foot, with a shade that takes presses and a hidden button.
//
//    A (-1, 1)      B (1, 1.1)
//    C (-1, -1)     D (1, -1)
//          E (0, -2.5)
class FocusTest : public ::testing::Test {
protected:
    FocusTest() {
        panel.AddChild<HitArea>("Shade", 100.f, 100.f, nullptr);
        a = &Add("A", {-1, 1, 0});
        b = &Add("B", {1, 1.1f, 0});
        c = &Add("C", {-1, -1, 0});
        d = &Add("D", {1, -1, 0});
        e = &Add("E", {0, -2.5f, 0});
        Add("Hidden", {0, 0, 0}).SetActive(false);
        all = focus::Pressables(panel);
    }

    HitArea& Add(const std::string& name, Vec3 at) {
        Node& button = panel.AddChild<Node>(name);
        button.setLocalPosition(at);
        return button.AddChild<HitArea>(name + "Area", 0.5f, 0.3f, [] {});
    }

    Node panel{"Panel"};
    HitArea *a, *b, *c, *d, *e;
    std::vector<HitArea*> all;
};

TEST_F(FocusTest, TheShownAreasThatActAreFocusableAndTheShadeAndHiddenOnesAreNot) {
    EXPECT_EQ(all, (std::vector<HitArea*>{a, b, c, d, e}));
    panel.SetActive(false);
    EXPECT_TRUE(focus::Pressables(panel).empty());
}

struct Move {
    const char* from;
    int dx, dy;
    const char* to;
};

TEST_F(FocusTest, AStepGoesToTheNearestAheadAndStaysWhereNothingLiesThatWay) {
    const Move moves[] = {{"A", 1, 0, "B"}, {"B", -1, 0, "A"}, {"A", 0, -1, "C"}, {"C", 1, 0, "D"},
                          {"D", 0, 1, "B"}, {"C", 0, -1, "E"}, {"D", 0, -1, "E"}, {"E", 0, 1, "C"},
                          {"A", 0, 1, "A"}, {"B", 1, 0, "B"},  {"A", 1, -1, "D"}, {"E", 0, 0, "E"}};
    for (const Move& m : moves) {
        HitArea* from = dynamic_cast<HitArea*>(panel.Find(std::string(m.from) + "Area"));
        const HitArea* to = focus::Toward(all, from, m.dx, m.dy);
        EXPECT_EQ(to->name(), std::string(m.to) + "Area")
            << m.from << " by (" << m.dx << ", " << m.dy << ")";
    }
}

TEST_F(FocusTest, ReadingOrderTakesNearlyLevelAreasAsOneRowAndGoesRoundBothEnds) {
    std::vector<std::string> order;
    HitArea* at = nullptr;
    for (int i = 0; i < 6; ++i) {
        at = focus::Along(all, at, 1);
        order.push_back(at->parent()->name());
    }
    // From none, the first; B is a little above A but in its row, so A comes first.
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "D", "E", "A"}));
    EXPECT_EQ(focus::Along(all, a, -1), e);
    EXPECT_EQ(focus::Along({}, a, 1), nullptr);
}

TEST_F(FocusTest, AFocusWhoseAreaWentLandsOnTheNearestThatIsLeft) {
    EXPECT_EQ(focus::Nearest(all, {0.9f, -0.6f, 0}), d);
    EXPECT_EQ(focus::Nearest(all, {-5, 5, 0}), a);
    EXPECT_EQ(focus::Nearest({}, {0, 0, 0}), nullptr);
}
}  // namespace
