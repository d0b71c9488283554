#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

struct RoutineTest : ::testing::Test {
    RoutineTest() { log.SetEcho(false); }

    // Declared before the world, whose constructor takes it: members are built from top to bottom.
    Log log;
    World world{log};
    Node& node = world.screenRoot().AddChild<Node>("runner");
    // Built last and so destroyed first, before the world. A routine whose frame writes to it on
    // the way out, as FrameMark's does, has to end within the test.
    std::vector<std::string> trace;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
};

// Lives for `count` frames after its start, as the end is marked after the last wait: started in
// frame 1 with a count of 2, it marks steps at 1 and 2 and its end at 3.
Routine Steps(std::vector<std::string>& trace, int count) {
    for (int i = 0; i < count; ++i) {
        trace.push_back("step " + std::to_string(i) + " at " + std::to_string(Time::frameCount()));
        co_await NextFrame{};
    }
    trace.push_back("end at " + std::to_string(Time::frameCount()));
}

// Writes nothing until the wait is over, so a test can step the world until the trace is no longer
// empty.
Routine WaitThenMark(std::vector<std::string>& trace, float seconds, bool realtime) {
    if (realtime) {
        co_await WaitRealtime{seconds};
    } else {
        co_await WaitSeconds{seconds};
    }
    trace.push_back("woke at " + std::to_string(Time::frameCount()));
}

// Two waits, so a start in frame 1 ends in frame 3.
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
    // Makes this a coroutine although it never waits; without it the function would have no
    // Routine to return.
    co_return;
}

Routine ParentOfImmediate(std::vector<std::string>& trace) {
    co_await Immediate(trace);
    trace.push_back("after immediate at " + std::to_string(Time::frameCount()));
}

// The reference is taken by value, so the coroutine's frame keeps its own copy across the wait.
Routine Waiter(std::vector<std::string>& trace, RoutineRef other) {
    co_await other;
    trace.push_back("other ended by " + std::to_string(Time::frameCount()));
}

// Each level first awaits the one below and then a frame of its own, so the waits run one after
// another from the innermost out: Deep(2) takes three frames.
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

// As floats, 0.1 lies a hair above the decimal value and 0.45 a hair below, yet both must end on
// the whole frame, 6 and 27. The steps here follow one another without a pause, so the realtime
// wait too has to count the time given to Step, not the time the test takes.
TEST_F(RoutineTest, WaitsEndOnTheFrameTheTimeIsReached) {
    struct Case {
        float seconds;
        bool realtime;
        int frame;
    };
    // 0.45 s at 60 frames a second is exactly 27 frames, however the float steps add up.
    for (const Case c : {Case{0.45f, false, 27}, Case{0.1f, false, 6}, Case{3.f, false, 180},
                         Case{0.45f, true, 27}}) {
        // A world for each case, so that frames count from 0 and the frame of waking equals the
        // length of the wait. As the newest world it is also the one Time reads.
        World w;
        Node& n = w.screenRoot().AddChild<Node>();
        std::vector<std::string> t;
        n.StartRoutine(WaitThenMark(t, c.seconds, c.realtime));
        // The bound of 200 lies above the longest wait, 180 frames; a routine that never wakes
        // leaves an empty trace instead of a test that hangs.
        for (int i = 0; i < 200 && t.empty(); ++i) w.Step(kFrame);
        EXPECT_EQ(t, (std::vector<std::string>{"woke at " + std::to_string(c.frame)})) << c.seconds;
    }
}

// The child starts inside StartRoutine, in frame 1, and ends in frame 3. The parent has to go on
// in that same frame: a nested call costs no frame beyond the child's own waits.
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
    // No frame is stepped after this, so both lines must be written before StartRoutine returns.
    node.StartRoutine(ParentOfImmediate(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"immediate", "after immediate at 1"}));
}

TEST_F(RoutineTest, AwaitingAStartedRoutineByReference) {
    // Started in frame 0 with three waits, it ends in frame 3. The waiter is started after it and
    // so comes later in the same pass, which lets it see the end in frame 3 as well.
    const RoutineRef steps = node.StartRoutine(Steps(trace, 3));
    node.StartRoutine(Waiter(trace, steps));
    Frames(3);
    ASSERT_FALSE(world.scheduler().IsRunning(steps));
    EXPECT_EQ(trace.back(), "other ended by 3");
}

TEST_F(RoutineTest, StoppingHidingOrDestroyingTheOwnerEndsIt) {
    RoutineRef a = node.StartRoutine(Steps(trace, 100));
    // Stopping takes effect at once: no frame is stepped before the check.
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
    // Destroy is carried out by the coming step, so the routine and the child are looked for only
    // after it.
    Frames(1);
    EXPECT_FALSE(world.scheduler().IsRunning(c));
    EXPECT_EQ(node.children().size(), 0u);
}

// Deep(500) is 501 routines with one wait each, hence 501 frames; 600 leaves room to spare. Each
// end hands control to the caller one level up.
TEST_F(RoutineTest, DeepNestingDoesNotGrowTheStackPerFrame) {
    node.StartRoutine(Deep(500));
    Frames(600);
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

// ---- Failures --------------------------------------------------------------------------------

namespace {
// The co_await makes this a coroutine even when `waits` is 0, so the exception is raised inside
// the routine and not by the plain call that creates it.
Routine Thrower(int waits) {
    for (int i = 0; i < waits; ++i) co_await NextFrame{};
    throw std::runtime_error("boom");
}

// Does not catch: its caller must not see it go on as if the call had returned.
Routine Middle(std::vector<std::string>& trace, int waits) {
    co_await Thrower(waits);
    trace.push_back("middle goes on");
}

Routine Catcher(std::vector<std::string>& trace, int waits) {
    try {
        co_await Middle(trace, waits);
        // Reached only if the exception got lost on its way up through Middle.
        trace.push_back("returned");
    } catch (const std::runtime_error& e) {
        trace.push_back(std::string("caught ") + e.what() + " at " +
                        std::to_string(Time::frameCount()));
    }
    // Stands after the handler because C++ allows no co_await inside one. It also shows that a
    // routine which caught an exception can still wait and be resumed.
    co_await NextFrame{};
    trace.push_back("goes on at " + std::to_string(Time::frameCount()));
}

Routine CatchFromRef(std::vector<std::string>& trace, RoutineRef other) {
    try {
        co_await other;
        trace.push_back("returned");
    } catch (const std::runtime_error& e) {
        trace.push_back(std::string("caught ") + e.what() + " at " +
                        std::to_string(Time::frameCount()));
    }
}
}  // namespace

TEST_F(RoutineTest, ANestedRoutinesExceptionIsRethrownAtTheAwaitOfItsCaller) {
    // Thrown before the first wait (while the await starts it) and later, from a frame's pass.
    for (const uint64_t waits : {0, 2}) {
        trace.clear();
        Frames(1);
        // The world is shared by both turns, so frames are counted from here. The first turn
        // starts in frame 1 and catches there; the second starts in frame 3, catches in 5 and goes
        // on in 6.
        const uint64_t start = world.clock().frame;
        node.StartRoutine(Catcher(trace, static_cast<int>(waits)));
        Frames(static_cast<int>(waits) + 1);
        EXPECT_EQ(trace,
                  (std::vector<std::string>{"caught boom at " + std::to_string(start + waits),
                                            "goes on at " + std::to_string(start + waits + 1)}))
            << waits;
    }
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, AnUncaughtExceptionIsLoggedWithItsOwnerAndEndsOnlyThatRoutine) {
    Node& other = world.screenRoot().AddChild<Node>("other");
    Node& doomed = world.screenRoot().AddChild<Node>("doomed");
    // The bystander: its five waits take it to frame 5, past the failures in frames 0, 1 and 2,
    // and it must reach its end untouched by them.
    other.StartRoutine(Steps(trace, 5));
    // Straight from StartRoutine, nested under a routine that does not catch, and from a pass.
    EXPECT_NO_THROW(node.StartRoutine(Thrower(0)));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"routine of runner failed: boom"}));
    // This one fails in frame 1 and the next in frame 2, so each of the two steps below meets one
    // exception in its pass.
    node.StartRoutine(Middle(trace, 1));
    node.StartRoutine(Thrower(2));
    doomed.Destroy();
    EXPECT_NO_THROW(Frames(1));
    EXPECT_EQ(world.screenRoot().Find("doomed"), nullptr);  // the frame still ran its destroys
    EXPECT_NO_THROW(Frames(1));
    // Three equal lines: the failure at the start, the nested one and the one from the second
    // step. The nested failure is logged once, under the owner's name, not once for each level.
    EXPECT_EQ(log.Lines(), std::vector<std::string>(3, "routine of runner failed: boom"));
    EXPECT_EQ(world.scheduler().RunningCount(), 1u);
    Frames(4);
    EXPECT_EQ(trace.back(), "end at 5");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "middle goes on"), 0);
}

TEST_F(RoutineTest, ARoutineAwaitingAFailedOneByReferenceGetsTheException) {
    Frames(1);
    const RoutineRef failing = node.StartRoutine(Thrower(1));
    // Started after the routine it awaits, so it is resumed later in the same pass and catches in
    // frame 2, where the exception is thrown.
    node.StartRoutine(CatchFromRef(trace, failing));
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"caught boom at 2"}));
    EXPECT_TRUE(log.Lines().empty());  // someone took it, so nothing is left to report
}

// ---- Stopping --------------------------------------------------------------------------------

namespace {
// Says when the routine frame holding it goes.
struct FrameMark {
    std::vector<std::string>& trace;
    std::string name;
    // A coroutine's locals are destroyed with its frame even if it is never resumed, so this line
    // appears for a stopped routine too. Marks are built in place and never copied; a copy would
    // write a second line.
    ~FrameMark() { trace.push_back(name + " gone"); }
};

// With `stopper`, it stops every routine of that node, its own chain included, on its second run.
Routine Leaf(std::vector<std::string>& trace, Node* stopper = nullptr) {
    FrameMark mark{trace, "leaf"};
    for (int run = 1;; ++run) {
        trace.push_back("leaf runs");
        // The body goes on after this call, so the frame must outlast it at least until the next
        // co_await, although the routine has just been stopped.
        if (stopper != nullptr && run == 2) stopper->StopAllRoutines();
        co_await NextFrame{};
    }
}

Routine Inner(std::vector<std::string>& trace, Node* stopper) {
    FrameMark mark{trace, "inner"};
    co_await Leaf(trace, stopper);
}

Routine Outer(std::vector<std::string>& trace, Node* stopper) {
    FrameMark mark{trace, "outer"};
    co_await Inner(trace, stopper);
}
}  // namespace

// Four ways to stop, one expected trace: the leaf runs once inside StartRoutine and once in the
// first step, then the frames go from the inside out. The three further steps would add more "leaf
// runs" if the leaf had survived.
TEST_F(RoutineTest, StoppingARoutineStopsWhatItAwaitsInnermostFirst) {
    enum class How { Stop, Hide, Destroy, FromInside };
    for (const How how : {How::Stop, How::Hide, How::Destroy, How::FromInside}) {
        Node& owner = node.AddChild<Node>("owner");
        trace.clear();
        const RoutineRef outer =
            owner.StartRoutine(Outer(trace, how == How::FromInside ? &owner : nullptr));
        if (how == How::Destroy) owner.Destroy();  // at the end of the coming frame
        Frames(1);
        if (how == How::Stop) owner.StopRoutine(outer);
        if (how == How::Hide) owner.SetActive(false);
        Frames(3);
        EXPECT_EQ(trace, (std::vector<std::string>{"leaf runs", "leaf runs", "leaf gone",
                                                   "inner gone", "outer gone"}))
            << static_cast<int>(how);
        EXPECT_EQ(world.scheduler().RunningCount(), 0u);
        // After a Destroy turn the node is already gone and `owner` must not be touched. The other
        // turns remove it here, so that the next starts with a fresh one.
        if (how != How::Destroy) owner.Destroy();
        Frames(1);
    }
}

// ---- Wake-ups --------------------------------------------------------------------------------

namespace {
// `other` is a reference to the caller's variable, so it may be filled in after this routine has
// started. In that case `nextFrameFirst` has to be true, or the await would read it while still
// empty.
Routine AwaitThenZeroWait(std::vector<std::string>& trace, const RoutineRef& other,
                          bool nextFrameFirst) {
    if (nextFrameFirst) co_await NextFrame{};
    co_await other;
    trace.push_back("woke at " + std::to_string(Time::frameCount()));
    co_await WaitSeconds{0};
    trace.push_back("zero wait over at " + std::to_string(Time::frameCount()));
}
}  // namespace

TEST(RoutineWakeTest, AWokenWaiterRunsLaterInThePassUnlessItRanThisFrameAlready) {
    struct Case {
        const char* what;
        bool waiterFirst;  // started before the routine it awaits, so earlier in the pass
        int otherFrames;   // frames the awaited routine runs for
        int woke;
    };
    // The routines start in frame 1. In the first case the awaited one ends in frame 2 and the
    // waiter, later in the pass, wakes there. In the second it ends in frame 3, where the waiter
    // has not been resumed yet, so it still wakes in 3. In the third it ends in frame 2, where the
    // waiter has already had its turn, so waking moves to 3.
    for (const Case c : {Case{"waiter later in the pass", false, 1, 2},
                         Case{"waiter earlier in the pass, not run yet", true, 2, 3},
                         Case{"waiter earlier in the pass, ran already", true, 1, 3}}) {
        World w;
        Node& n = w.screenRoot().AddChild<Node>();
        std::vector<std::string> t;
        std::vector<std::string> otherTrace;
        RoutineRef other;
        w.Step(kFrame);
        if (c.waiterFirst) n.StartRoutine(AwaitThenZeroWait(t, other, true));
        other = n.StartRoutine(Steps(otherTrace, c.otherFrames));
        if (!c.waiterFirst) n.StartRoutine(AwaitThenZeroWait(t, other, false));
        for (int i = 0; i < 5; ++i) w.Step(kFrame);
        // Each routine resumes at most once a frame: the zero wait ends on the next frame.
        EXPECT_EQ(t, (std::vector<std::string>{"woke at " + std::to_string(c.woke),
                                               "zero wait over at " + std::to_string(c.woke + 1)}))
            << c.what;
    }
}

// ---- Clocks ----------------------------------------------------------------------------------

namespace {
// Sets a flag and not a frame number, because Time would read the newer world while this routine
// runs in the older one.
Routine WaitThenFlag(bool& done, int kind) {
    switch (kind) {
        case 0:
            co_await NextFrame{};
            break;
        case 1:
            co_await WaitSeconds{0.45f};
            break;
        default:
            co_await WaitRealtime{0.45f};
            break;
    }
    done = true;
}
}  // namespace

TEST(RoutineClockTest, WaitsCountOnTheClockOfTheWorldTheyRunIn) {
    // Two worlds whose clocks are far apart: the newest one is the one `Time` reads.
    for (const bool olderAhead : {false, true}) {
        for (const int kind : {0, 1, 2}) {
            World older;
            World newer;
            World& ahead = olderAhead ? older : newer;
            // 100 frames put the clocks further apart than the wait is long. With a deadline taken
            // from the wrong clock, the wait of 27 frames would last 127 with the newer world
            // ahead, and end on the first step with the older one ahead.
            for (int i = 0; i < 100; ++i) ahead.Step(kFrame);
            bool done = false;
            older.screenRoot().AddChild<Node>().StartRoutine(WaitThenFlag(done, kind));
            int frames = 0;
            while (!done && frames < 300) {
                older.Step(kFrame);
                ++frames;
            }
            EXPECT_EQ(frames, kind == 0 ? 1 : 27)
                << "kind " << kind << " older ahead " << olderAhead;
        }
    }
}

// ---- Teardown --------------------------------------------------------------------------------

namespace {
// A node whose own members a routine's frame still touches when the frame goes.
class Holder : public Node {
public:
    explicit Holder(std::vector<std::string>& trace) : Node("holder"), trace_(trace) {
        // With room reserved, the push in ~TouchesHolder writes into this buffer without
        // allocating. Had the members of Holder gone first, it would write to freed memory.
        marks.reserve(8);
    }
    // Runs before `marks` is destroyed and before ~Node. Ending the routines in ~Node would
    // therefore be too late for a frame that still uses `marks`.
    ~Holder() override { trace_.push_back("holder gone"); }
    std::vector<int> marks;

private:
    std::vector<std::string>& trace_;
};

struct TouchesHolder {
    Holder& holder;
    std::vector<std::string>& trace;
    ~TouchesHolder() {
        holder.marks.push_back(1);
        // The node is on its way out: nothing may start on it any more.
        trace.push_back(holder.StartRoutine(Leaf(trace)) ? "frame gone, restarted" : "frame gone");
    }
};

// Never ends by itself, so `touch` is destroyed only when the routine's frame is.
Routine HoldsTheNode(Holder& holder, std::vector<std::string>& trace) {
    TouchesHolder touch{holder, trace};
    for (;;) co_await NextFrame{};
}
}  // namespace

TEST(RoutineTeardownTest, ARoutineEndsBeforeItsNodesOwnPartIsDestroyed) {
    enum class How { Destroy, DestroyParent, ReplaceScreen, EndWorld };
    for (const How how : {How::Destroy, How::DestroyParent, How::ReplaceScreen, How::EndWorld}) {
        // Lives outside the block that holds the world, since ~Holder and the routine's frame
        // still write to it while the world is torn down.
        std::vector<std::string> trace;
        {
            World world;
            world.RegisterScreen("first", [&trace](Node& root) {
                // The holder sits one level below "parent", so the DestroyParent case ends it
                // without a Destroy call of its own.
                Holder& h = root.AddChild<Node>("parent").AddChild<Holder>(trace);
                h.StartRoutine(HoldsTheNode(h, trace));
            });
            world.RegisterScreen("second", [](Node&) {});
            world.ShowScreen("first");
            world.Step(kFrame);
            Node& parent = *world.screenRoot().Find("parent");
            switch (how) {
                case How::Destroy:
                    world.screenRoot().Find("holder")->Destroy();
                    world.Step(kFrame);
                    break;
                case How::DestroyParent:
                    parent.Destroy();
                    world.Step(kFrame);
                    break;
                case How::ReplaceScreen:
                    world.ShowScreen("second");
                    break;
                case How::EndWorld:
                    // Nothing to do: the world ends with the enclosing block, the routine still
                    // waiting.
                    break;
            }
        }
        EXPECT_EQ(trace, (std::vector<std::string>{"frame gone", "holder gone"}))
            << static_cast<int>(how);
    }
}

// ---- Failures nobody is left to take ---------------------------------------------------------

namespace {
// Awaits `other` from its second frame on, so a failure it is handed waits for the next frame when
// this routine has already run in the pass the failure happens in.
Routine CatchFromRefLater(std::vector<std::string>& trace, const RoutineRef& other) {
    co_await NextFrame{};
    try {
        co_await other;
    } catch (const std::runtime_error& e) {
        trace.push_back(std::string("caught ") + e.what());
    }
}

// Stops its own chain and then fails, in the same run.
Routine StopsItselfThenThrows(Node& owner) {
    co_await NextFrame{};
    owner.StopAllRoutines();
    throw std::runtime_error("boom");
}

Routine CallsAStopThenThrow(Node& owner) {
    co_await StopsItselfThenThrows(owner);
}
}  // namespace

TEST(RoutineLostFailureTest, AFailureIsTakenByAnAwaitOrLoggedNeverDropped) {
    enum class How {
        StopWaiter,
        HideWaiter,
        DestroyWaiter,
        EndWorld,
        StopOneOfTwoWaiters,
        StopsItself,
        CalleeStopsChain
    };
    struct Case {
        const char* what;
        How how;
        std::vector<std::string> caught;
        std::vector<std::string> logged;
    };
    const std::vector<std::string> none;
    const std::vector<std::string> caught{"caught boom"};
    const std::vector<std::string> logged{"routine of failer failed: boom"};
    for (const Case& c : {
             Case{"its waiter is stopped", How::StopWaiter, none, logged},
             Case{"its waiter is hidden", How::HideWaiter, none, logged},
             Case{"its waiter is destroyed", How::DestroyWaiter, none, logged},
             Case{"the world ends", How::EndWorld, none, logged},
             Case{"one of two waiters is stopped", How::StopOneOfTwoWaiters, caught, none},
             // Its end overtakes the stop it asked for: its waiters hear how it ended.
             Case{"it stops itself and throws", How::StopsItself, caught, none},
             // The stop overtakes the failure on its way to the caller: the chain was stopped.
             Case{"its callee stops the chain and throws", How::CalleeStopsChain, none, logged},
         }) {
        Log log;
        log.SetEcho(false);
        std::vector<std::string> trace;
        {
            World w{log};
            Node& waiter = w.screenRoot().AddChild<Node>("waiter");
            Node& failer = w.screenRoot().AddChild<Node>("failer");
            w.Step(kFrame);
            RoutineRef failing;
            // Earlier in the pass than the routine that fails: handed the failure, they take it
            // only in the next frame.
            const RoutineRef first = waiter.StartRoutine(CatchFromRefLater(trace, failing));
            if (c.how == How::StopOneOfTwoWaiters) {
                waiter.StartRoutine(CatchFromRefLater(trace, failing));
            }
            if (c.how == How::StopsItself) {
                failing = failer.StartRoutine(StopsItselfThenThrows(failer));
            } else if (c.how == How::CalleeStopsChain) {
                failing = failer.StartRoutine(CallsAStopThenThrow(failer));
            } else {
                failing = failer.StartRoutine(Thrower(1));
            }
            // A destroy happens at the end of the frame, after the routines' pass.
            if (c.how == How::DestroyWaiter) waiter.Destroy();
            w.Step(kFrame);
            if (c.how == How::StopWaiter || c.how == How::StopOneOfTwoWaiters) {
                waiter.StopRoutine(first);
            }
            if (c.how == How::HideWaiter) waiter.SetActive(false);
            if (c.how != How::EndWorld) {
                w.Step(kFrame);
                EXPECT_EQ(w.scheduler().RunningCount(), 0u) << c.what;
            }
        }
        EXPECT_EQ(trace, c.caught) << c.what;
        EXPECT_EQ(log.Lines(), c.logged) << c.what;
    }
}

// ---- Handles across worlds -------------------------------------------------------------------

TEST(RoutineRefTest, AHandleOfOneWorldNamesNothingInAnother) {
    World a;
    World b;
    Node& inA = a.screenRoot().AddChild<Node>("a");
    Node& inB = b.screenRoot().AddChild<Node>("b");
    std::vector<std::string> trace;
    // The first routine of each world: the handles most likely to be mistaken for each other.
    const RoutineRef ofA = inA.StartRoutine(Steps(trace, 100));
    const RoutineRef ofB = inB.StartRoutine(Steps(trace, 100));
    EXPECT_NE(ofA, ofB);
    EXPECT_FALSE(b.scheduler().IsRunning(ofA));
    EXPECT_FALSE(a.scheduler().IsRunning(ofB));

    inB.StopRoutine(ofA);
    inA.StopRoutine(ofB);
    EXPECT_TRUE(a.scheduler().IsRunning(ofA));
    EXPECT_TRUE(b.scheduler().IsRunning(ofB));

    // Nothing of b's is what it waits for, so it goes on at b's next frame.
    std::vector<std::string> waited;
    inB.StartRoutine(Waiter(waited, ofA));
    b.Step(kFrame);
    EXPECT_EQ(waited, (std::vector<std::string>{"other ended by 1"}));
}

// ---- Waits that cannot be measured -----------------------------------------------------------

TEST(RoutineBadWaitTest, ANaNWaitIsNoneAndLoggedOnceANegativeOneIsNoneAndInfinityIsForever) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::string> none;
    const std::vector<std::string> nanLine{"routine of runner waited NaN seconds: it waits none"};
    struct Case {
        const char* what;
        float seconds;
        bool realtime;
        int routines;  // started together, so only the first NaN is logged
        std::vector<std::string> woke;
        std::vector<std::string> logged;
    };
    const std::vector<std::string> atOnce{"woke at 1"};
    for (const Case& c : {
             Case{"NaN game time", nan, false, 1, atOnce, nanLine},
             Case{"NaN real time", nan, true, 1, atOnce, nanLine},
             Case{"two NaN waits", nan, false, 2, {"woke at 1", "woke at 1"}, nanLine},
             Case{"negative", -1.f, false, 1, atOnce, none},
             Case{"zero", 0.f, true, 1, atOnce, none},
             Case{"infinity", inf, false, 1, none, none},
             Case{"infinite real time", inf, true, 1, none, none},
         }) {
        Log log;
        log.SetEcho(false);
        World w{log};
        Node& n = w.screenRoot().AddChild<Node>("runner");
        std::vector<std::string> t;
        for (int i = 0; i < c.routines; ++i) n.StartRoutine(WaitThenMark(t, c.seconds, c.realtime));
        for (int i = 0; i < 120; ++i) w.Step(kFrame);
        EXPECT_EQ(t, c.woke) << c.what;
        EXPECT_EQ(log.Lines(), c.logged) << c.what;
        EXPECT_EQ(w.scheduler().RunningCount(), c.woke.empty() ? 1u : 0u) << c.what;
    }
}

// ---- Awaiting itself -------------------------------------------------------------------------

namespace {
// `self` is the handle of this routine, known once StartRoutine has returned.
Routine AwaitsItself(std::vector<std::string>& trace, const RoutineRef& self, bool catches) {
    co_await NextFrame{};
    if (!catches) {
        co_await self;
        trace.push_back("returned");
        co_return;
    }
    try {
        co_await self;
        trace.push_back("returned");
    } catch (const std::logic_error& e) {
        trace.push_back(std::string("caught ") + e.what());
    }
}

Routine CallsOneAwaitingItsChain(std::vector<std::string>& trace, const RoutineRef& self) {
    co_await AwaitsItself(trace, self, false);
    trace.push_back("caller goes on");
}

// Awaits `other` from its second frame; with `catches`, says what that await threw.
Routine AwaitsLater(std::vector<std::string>& trace, const char* name, const RoutineRef& other,
                    bool catches) {
    co_await NextFrame{};
    try {
        co_await other;
        trace.push_back(std::string(name) + " goes on");
    } catch (const std::logic_error& e) {
        if (!catches) throw;
        trace.push_back(std::string(name) + " caught " + e.what());
    }
}
}  // namespace

TEST(RoutineSelfAwaitTest, AwaitingItsOwnEndFailsAtTheAwaitInsteadOfHanging) {
    enum class How { Catches, Uncaught, FromACallee, ThroughAnother };
    struct Case {
        const char* what;
        How how;
        std::vector<std::string> trace;
        std::vector<std::string> logged;
    };
    const std::string self = "a routine awaits itself";
    const std::string cycle = "a routine awaits one that waits for it";
    for (const Case& c : {
             Case{"caught", How::Catches, {"caught " + self}, {}},
             Case{"uncaught", How::Uncaught, {}, {"routine of runner failed: " + self}},
             Case{"from a callee", How::FromACallee, {}, {"routine of runner failed: " + self}},
             // The await that would close the circle fails; the other then goes on.
             Case{"through another",
                  How::ThroughAnother,
                  {"second caught " + cycle, "first goes on"},
                  {}},
         }) {
        Log log;
        log.SetEcho(false);
        World w{log};
        Node& n = w.screenRoot().AddChild<Node>("runner");
        std::vector<std::string> t;
        RoutineRef first;
        RoutineRef second;
        switch (c.how) {
            case How::Catches:
            case How::Uncaught:
                first = n.StartRoutine(AwaitsItself(t, first, c.how == How::Catches));
                break;
            case How::FromACallee:
                first = n.StartRoutine(CallsOneAwaitingItsChain(t, first));
                break;
            case How::ThroughAnother:
                first = n.StartRoutine(AwaitsLater(t, "first", second, false));
                second = n.StartRoutine(AwaitsLater(t, "second", first, true));
                break;
        }
        for (int i = 0; i < 3; ++i) w.Step(kFrame);
        EXPECT_EQ(t, c.trace) << c.what;
        EXPECT_EQ(log.Lines(), c.logged) << c.what;
        EXPECT_EQ(w.scheduler().RunningCount(), 0u) << c.what;
    }
}
