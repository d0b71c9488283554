#include "engine/gfx/button.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

struct ButtonTest : ::testing::Test {
    World world;
    int board = 0;
    int panel = 0;

    void Tap(Vec3 at) {
        world.input().PointerDown(world.camera().WorldToScreen(at));
        world.Step(kFrame);
        world.input().PointerUp();
        world.Step(kFrame);
    }
};
}  // namespace

// A panel's button drawn over the board takes the press even though the board's area comes later
// in the tree: an area is as high as the picture it sits on.
TEST_F(ButtonTest, APressGoesToTheButtonDrawnOnTop) {
    Node& panelRoot = world.screenRoot().AddChild<Node>("Panel");
    auto& onPanel = panelRoot.AddChild<Button>("ButtonOk", nullptr, [this] { ++panel; });
    onPanel.setSortingOrder(80);
    auto& onBoard = world.screenRoot().AddChild<Button>("Cell", nullptr, [this] { ++board; });
    onBoard.setSortingOrder(1);

    Tap({0, 0, 0});
    EXPECT_EQ(panel, 1);
    EXPECT_EQ(board, 0);

    panelRoot.SetActive(false);
    Tap({0, 0, 0});
    EXPECT_EQ(panel, 1);
    EXPECT_EQ(board, 1);
}

// A greyed button keeps the press from what lies beneath it, and does nothing with it.
TEST_F(ButtonTest, AButtonThatIsNotInteractableSwallowsThePress) {
    world.screenRoot().AddChild<Button>("Under", nullptr, [this] { ++board; });
    auto& locked = world.screenRoot().AddChild<Button>("Locked", nullptr, [this] { ++panel; });
    locked.setSortingOrder(5);
    locked.interactable = false;
    Tap({0.2f, 0.2f, 0});
    EXPECT_EQ(panel, 0);
    EXPECT_EQ(board, 0);

    locked.interactable = true;
    Tap({0.2f, 0.2f, 0});
    EXPECT_EQ(panel, 1);
    Tap({0.7f, 0, 0});  // outside the default half-unit area of both
    EXPECT_EQ(panel, 1);
    EXPECT_EQ(board, 0);
}
