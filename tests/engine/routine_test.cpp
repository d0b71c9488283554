#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

struct RoutineTest : ::testing::Test {
    World world;
    Node& node = world.screenRoot().AddChild<Node>("runner");
    std::vector<std::string> trace;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
};

Routine Steps(std::vector<std::string>& trace, int count) {
    for (int i = 0; i < count; ++i) {
        trace.push_back("step " + std::to_string(i) + " at " + std::to_string(Time::frameCount()));
        co_await NextFrame{};
    }
    trace.push_back("end at " + std::to_string(Time::frameCount()));
}

Routine WaitThenMark(std::vector<std::string>& trace, float seconds, bool realtime) {
    if (realtime) {
        co_await WaitRealtime{seconds};
    } else {
        co_await WaitSeconds{seconds};
    }
    trace.push_back("woke at " + std::to_string(Time::frameCount()));
}

Routine Child(std::vector<std::string>& trace) {
    trace.push_back("child starts");
    co_await NextFrame{};
    co_await NextFrame{};
    trace.push_back("child ends at " + std::to_string(Time::frameCount()));
}

Routine Parent(std::vector<std::string>& trace) {
    trace.push_back("parent starts");
    co_await Child(trace);
    trace.push_back("parent goes on at " + std::to_string(Time::frameCount()));
}

Routine Immediate(std::vector<std::string>& trace) {
    trace.push_back("immediate");
    co_return;
}

Routine ParentOfImmediate(std::vector<std::string>& trace) {
    co_await Immediate(trace);
    trace.push_back("after immediate at " + std::to_string(Time::frameCount()));
}

Routine Waiter(std::vector<std::string>& trace, RoutineRef other) {
    co_await other;
    trace.push_back("other ended by " + std::to_string(Time::frameCount()));
}

Routine Deep(int depth) {
    if (depth > 0) co_await Deep(depth - 1);
    co_await NextFrame{};
}
}  // namespace

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
    Frames(1);
    node.StartRoutine(Steps(trace, 2));
    EXPECT_EQ(trace, (std::vector<std::string>{"step 0 at 1"}));
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"step 0 at 1", "step 1 at 2", "end at 3"}));
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitsEndOnTheFrameTheTimeIsReached) {
    struct Case {
        float seconds;
        bool realtime;
        int frame;
    };
    // 0.45 s at 60 frames a second is exactly 27 frames, however the float steps add up.
    for (const Case c : {Case{0.45f, false, 27}, Case{0.1f, false, 6}, Case{3.f, false, 180},
                         Case{0.45f, true, 27}}) {
        World w;
        Node& n = w.screenRoot().AddChild<Node>();
        std::vector<std::string> t;
        n.StartRoutine(WaitThenMark(t, c.seconds, c.realtime));
        for (int i = 0; i < 200 && t.empty(); ++i) w.Step(kFrame);
        EXPECT_EQ(t, (std::vector<std::string>{"woke at " + std::to_string(c.frame)})) << c.seconds;
    }
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAndGoesOnWhenItEndsInTheSameFrame) {
    Frames(1);
    node.StartRoutine(Parent(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent starts", "child starts"}));
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"parent starts", "child starts", "child ends at 3",
                                               "parent goes on at 3"}));
}

TEST_F(RoutineTest, AwaitingARoutineThatNeverWaitsDoesNotSuspend) {
    Frames(1);
    node.StartRoutine(ParentOfImmediate(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"immediate", "after immediate at 1"}));
}

TEST_F(RoutineTest, AwaitingAStartedRoutineByReference) {
    const RoutineRef steps = node.StartRoutine(Steps(trace, 3));
    node.StartRoutine(Waiter(trace, steps));
    Frames(3);
    ASSERT_FALSE(world.scheduler().IsRunning(steps));
    EXPECT_EQ(trace.back(), "other ended by 3");
}

TEST_F(RoutineTest, StoppingHidingOrDestroyingTheOwnerEndsIt) {
    RoutineRef a = node.StartRoutine(Steps(trace, 100));
    node.StopRoutine(a);
    EXPECT_FALSE(world.scheduler().IsRunning(a));

    Node& child = node.AddChild<Node>("child");
    RoutineRef b = child.StartRoutine(Steps(trace, 100));
    node.SetActive(false);  // hiding a parent ends the routines below it
    EXPECT_FALSE(world.scheduler().IsRunning(b));
    EXPECT_FALSE(child.StartRoutine(Steps(trace, 1)));  // a hidden node runs nothing

    node.SetActive(true);
    RoutineRef c = child.StartRoutine(Steps(trace, 100));
    child.Destroy();
    Frames(1);
    EXPECT_FALSE(world.scheduler().IsRunning(c));
    EXPECT_EQ(node.children().size(), 0u);
}

TEST_F(RoutineTest, DeepNestingDoesNotGrowTheStackPerFrame) {
    node.StartRoutine(Deep(500));
    Frames(600);
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}
