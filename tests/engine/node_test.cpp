/*
 * Drives a World frame by frame and checks its node tree: transforms through parents, start and
 * update order, delayed destruction, screen changes and drawing order. The probe nodes append to a
 * vector that the test owns, so calls made on different nodes end up in one list that can be
 * compared as a whole. Nodes are changed between calls to Step, and the effect is read once the
 * frames have run.
 */
#include "engine/core/node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/gfx/canvas.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Records its lifecycle calls in a shared trace.
class Probe : public Node {
public:
    Probe(std::string name, std::vector<std::string>& trace)
        : Node(std::move(name)), trace_(trace) {}

protected:
    void Start() override { trace_.push_back(name() + " start"); }
    void Update() override { trace_.push_back(name() + " update"); }

private:
    // Held by reference, so the probes of one test write to the same vector and the order between
    // nodes is kept.
    std::vector<std::string>& trace_;
};
}  // namespace

TEST(NodeTest, WorldPositionFollowsParentPositionAndScale) {
    World world;
    Node& board = world.screenRoot().AddChild<Node>("Board");
    board.setLocalPosition({1, 2, 0});
    board.setLocalScale({2, 2, 1});
    Node& cell = board.AddChild<Node>("cell");
    cell.setLocalPosition({0.5f, -1, 0});
    // The parent's scale applies to the local position before the parent's own position is added:
    // 1 + 2 * 0.5 = 2 and 2 + 2 * -1 = 0.
    EXPECT_EQ(cell.position(), (Vec3{2, 0, 0}));

    cell.setPosition({5, 5, 0});
    // Setting a world position works back to the local one: (5 - 1) / 2 = 2 and (5 - 2) / 2 = 1.5.
    EXPECT_EQ(cell.localPosition(), (Vec3{2, 1.5f, 0}));

    // Moving the parent moves the child with it; re-parenting keeps the world position.
    board.setLocalPosition({0, 0, 0});
    EXPECT_EQ(cell.position(), (Vec3{4, 3, 0}));
    Node& other = world.screenRoot().AddChild<Node>("other");
    cell.SetParent(other, true);
    EXPECT_EQ(cell.position(), (Vec3{4, 3, 0}));
    EXPECT_EQ(cell.parent(), &other);
    EXPECT_EQ(world.screenRoot().Find("cell"), &cell);
}

TEST(NodeTest, StartRunsOnceBeforeTheFirstUpdateAndOnlyWhileShown) {
    World world;
    std::vector<std::string> trace;
    world.screenRoot().AddChild<Probe>("a", trace);
    auto& b = world.screenRoot().AddChild<Probe>("b", trace);
    // Hidden before the first frame, so its start has to wait for the third, when it is shown.
    b.SetActive(false);
    world.Step(kFrame);
    world.Step(kFrame);
    b.SetActive(true);
    world.Step(kFrame);
    // In the third frame b's start comes before a's update: starts run ahead of the frame's
    // updates, not node by node.
    EXPECT_EQ(trace, (std::vector<std::string>{"a start", "a update", "a update", "b start",
                                               "a update", "b update"}));
}

TEST(NodeTest, DelayedDestroyWaitsItsTimeAndForgetsNodesGoneWithTheirParent) {
    World world;
    Node& parent = world.screenRoot().AddChild<Node>("parent");
    Node& child = parent.AddChild<Node>("child");
    child.Destroy(0.5f);
    parent.Destroy(0.1f);
    // Six frames make 0.1 s, which takes the parent and the child with it. The 40 frames after
    // that run past the child's own 0.5 s.
    for (int i = 0; i < 6; ++i) world.Step(kFrame);
    EXPECT_TRUE(world.screenRoot().children().empty());
    for (int i = 0; i < 40; ++i) world.Step(kFrame);  // the child's own entry must not dangle
}

TEST(NodeTest, AScreenChangeKeepsOnlyTheNodesMarkedToSurvive) {
    World world;
    world.RegisterScreen("first", [](Node& root) {
        root.AddChild<Node>("kept").DontDestroyOnLoad();
        root.AddChild<Node>("dropped");
    });
    world.RegisterScreen("second", [](Node& root) { root.AddChild<Node>("new"); });
    world.ShowScreen("first");

    auto load = world.LoadScreenAsync("second");
    load->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) world.Step(kFrame);
    EXPECT_EQ(world.activeScreen(), "first");  // the gate holds it back
    EXPECT_FLOAT_EQ(load->progress, 0.9f);

    load->allowSceneActivation = true;
    world.Step(kFrame);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(world.activeScreen(), "second");
    EXPECT_NE(world.persistentRoot().Find("kept"), nullptr);
    EXPECT_EQ(world.screenRoot().Find("dropped"), nullptr);
    EXPECT_NE(world.screenRoot().Find("new"), nullptr);
}

namespace {
class DrawProbe : public Node {
public:
    DrawProbe(std::string name, std::vector<std::string>& trace)
        : Node(std::move(name)), trace_(trace) {}

protected:
    void Draw(Canvas&) override { trace_.push_back(name()); }

private:
    std::vector<std::string>& trace_;
};
}  // namespace

TEST(NodeTest, DrawsShownNodesBySortingOrderThenTreeOrder) {
    World world;
    std::vector<std::string> trace;
    auto& top = world.screenRoot().AddChild<DrawProbe>("top", trace);
    // Added first but drawn last, as 5 ranks above the order the other probes are left with.
    top.setSortingOrder(5);
    world.screenRoot().AddChild<DrawProbe>("a", trace).AddChild<DrawProbe>("a-child", trace);
    world.screenRoot().AddChild<DrawProbe>("hidden", trace).SetActive(false);
    world.persistentRoot().AddChild<DrawProbe>("kept", trace);
    world.screenRoot().AddChild<DrawProbe>("b", trace);
    FontCache fonts("");
    Canvas canvas(nullptr, fonts);  // the probes draw nothing, so no renderer is needed
    world.Draw(canvas);
    // The persistent root comes after the screen root, so "kept" follows "b" although it was added
    // earlier.
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "a-child", "b", "kept", "top"}));
}
