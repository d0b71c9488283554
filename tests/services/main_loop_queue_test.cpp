/*
 * Checks when MainLoopQueue runs its callbacks: in a later world frame, whether they were posted
 * on the main thread or handed over by another one. The fixture puts the queue's pump under the
 * world's persistent root, so stepping the world drives the queue, and the lambdas append to `ran`
 * to show what ran and in which order.
 */
#include "services/main_loop_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/world.h"

namespace {
class MainLoopQueueTest : public ::testing::Test {
protected:
    MainLoopQueueTest() { world.persistentRoot().AddChild<MainLoopQueue::Pump>(queue); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60.0);
    }

    World world;
    MainLoopQueue queue;
    std::vector<std::string> ran;
};

TEST_F(MainLoopQueueTest, AnAnswerComesInALaterFrameNeverTheOneItWasAskedIn) {
    Frames(1);
    queue.Post([&] { ran.push_back("now"); });
    queue.Run();  // a pump later in the same frame
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, std::vector<std::string>{"now"});
    EXPECT_EQ(queue.pending(), 0u);
}

TEST_F(MainLoopQueueTest, DelaysAreRealTimeAndDueAnswersRunInTheOrderPosted) {
    Frames(1);
    queue.Post([&] { ran.push_back("half a second"); }, 0.5);
    queue.Post([&] { ran.push_back("next frame"); });
    queue.Post([&] { ran.push_back("also half a second"); }, 0.5);
    Frames(1);
    EXPECT_EQ(ran, std::vector<std::string>{"next frame"});
    Frames(28);  // 29 frames: 0.483 s
    EXPECT_EQ(ran.size(), 1u);
    // 31 frames make 0.517 s. Two frames, not one: the 30th lands on 0.5 s itself, where rounding
    // in the added steps could tip the result.
    Frames(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"next frame", "half a second", "also half a second"}));
}

TEST_F(MainLoopQueueTest, WhatAnAnswerPostsWaitsForTheNextFrame) {
    Frames(1);
    queue.Post([&] {
        ran.push_back("first");
        queue.Post([&] { ran.push_back("second"); });
    });
    Frames(1);
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MainLoopQueueTest, AnotherThreadHandsItsNewsToTheNextFrame) {
    Frames(1);
    std::thread worker([this] { queue.Hand([this] { ran.push_back("from the worker"); }); });
    // Once joined, the worker has finished Hand, so an empty `ran` shows that Hand itself ran
    // nothing, and reading it here is no data race.
    worker.join();
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, std::vector<std::string>{"from the worker"});
}
}  // namespace
