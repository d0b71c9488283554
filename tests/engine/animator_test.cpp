/*
 * Steps a World in fixed frames and checks the pose an Animator writes to its target and the
 * events it hands to onEvent. The clips are small and their curves run straight between keys, so
 * expected values can be worked out by hand. Frames(n) advances the world by n sixtieths of a
 * second, while Play poses the target at once, without a step. Later tests add OnEndAnimation,
 * which acts on certain event names and passes others on to the handler set before it.
 */
#include "engine/gfx/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/gfx/on_end_animation.h"
#include "engine/gfx/sprite_view.h"
#include "engine/gfx/text_label.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
using Property = AnimationClip::Property;

// Scales from 0 to 2 in one second, so the scale reads twice the time played. Curve keys are pairs
// of seconds and value.
AnimationClip Grow(bool loop = false) {
    AnimationClip clip;
    clip.name = "Grow";
    clip.length = 1;
    clip.loop = loop;
    clip.curves = {{Property::Scale, {{0, 0}, {1, 2}}}};
    return clip;
}

// Pops up, holds, fades out by 1.2 s and hides its view: an effect that shows itself and goes.
AnimationClip Flash() {
    AnimationClip clip;
    clip.name = "Flash";
    clip.length = 1.2f;
    clip.curves = {{Property::Scale, {{0, 0}, {0.2f, 1}}},
                   {Property::Alpha, {{0, 1}, {0.75f, 1}, {1.2f, 0}}}};
    clip.events = {{1.2f, "Disable"}};
    return clip;
}

// Rises 1.8 units in 0.9 s, fading from 0.4 s on.
AnimationClip Rise() {
    AnimationClip clip;
    clip.name = "Rise";
    clip.length = 0.9f;
    clip.curves = {{Property::OffsetY, {{0, 0}, {0.9f, 1.8f}}},
                   {Property::Alpha, {{0, 1}, {0.4f, 1}, {0.9f, 0}}}};
    return clip;
}

struct AnimatorTest : ::testing::Test {
    World world;
    SpriteView& target = world.screenRoot().AddChild<SpriteView>("effect");
    Animator& animator = target.AddChild<Animator>();
    std::vector<std::string> events;

    void SetUp() override {
        animator.onEvent = [this](const std::string& name) { events.push_back(name); };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    float Scale() const { return target.localScale().x; }
};
}  // namespace

TEST_F(AnimatorTest, PlaysTheFirstStateByItselfAndPosesTheTargetEachFrame) {
    animator.AddState(Grow());
    AnimationClip other = Grow();
    other.name = "Other";
    animator.AddState(other);
    // 30 frames are 0.5 s of a one-second clip, so the scale is 2 * 0.5 = 1.
    Frames(30);
    EXPECT_EQ(animator.currentState(), "Grow");
    EXPECT_NEAR(animator.normalizedTime(), 0.5, 1e-4);
    EXPECT_NEAR(Scale(), 1.0, 1e-3);
    EXPECT_EQ(target.localScale().y, target.localScale().x);
    Frames(60);
    EXPECT_FLOAT_EQ(Scale(), 2);  // held past the end
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1);
}

TEST_F(AnimatorTest, SpeedZeroFreezesAndSpeedScalesTime) {
    animator.AddState(Grow());
    Frames(15);
    animator.SetFloat("Speed", 0);
    const float frozen = Scale();
    Frames(60);
    EXPECT_FLOAT_EQ(Scale(), frozen);
    animator.SetFloat("Speed", 2);
    // 0.25 s at speed 1, nothing while frozen, then 15 frames at speed 2 for 0.5 s: 0.75 in all.
    Frames(15);
    EXPECT_NEAR(animator.normalizedTime(), 0.75, 1e-4);
}

TEST_F(AnimatorTest, PlayAtTheEndShowsTheEndPoseAtOnceAndAtTheStartTheFirst) {
    struct Case {
        AnimationClip clip;
        float scale, alpha;
    };
    // Flash ends at scale 1 because its scale curve stops at 0.2 s and the last value holds. Grow
    // has no alpha curve and leaves alpha at 1.
    const Case cases[] = {{Grow(), 2, 1}, {Flash(), 1, 0}};
    for (const Case& c : cases) {
        World w;
        SpriteView& view = w.screenRoot().AddChild<SpriteView>();
        Animator& a = view.AddChild<Animator>();
        a.AddState(Grow());
        a.AddState(c.clip);
        // The time is a share of the length, not seconds: 1 means 1.2 s for Flash. No step
        // follows, so the pose read below comes from Play itself.
        a.Play(c.clip.name, 1);
        EXPECT_EQ(a.currentState(), c.clip.name);
        EXPECT_FLOAT_EQ(view.localScale().x, c.scale) << c.clip.name;
        EXPECT_FLOAT_EQ(view.color.a, c.alpha) << c.clip.name;
    }
    animator.AddState(Flash());
    animator.Play("Flash", 0);
    EXPECT_FLOAT_EQ(Scale(), 0);
    EXPECT_FLOAT_EQ(target.color.a, 1);
}

TEST_F(AnimatorTest, AnUnknownStateChangesNothingAndParametersHaveDefaults) {
    animator.AddState(Grow());
    animator.Play("Grow", 0.5f);
    animator.Play("Shrink", 1);
    EXPECT_EQ(animator.currentState(), "Grow");
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1);
    EXPECT_FLOAT_EQ(animator.GetFloat("Blend"), 0);
    EXPECT_EQ(animator.GetInteger("State"), 0);
    animator.SetInteger("State", 3);
    EXPECT_EQ(animator.GetInteger("State"), 3);
}

TEST_F(AnimatorTest, EventsFireOncePerPassInTimeOrder) {
    AnimationClip clip = Grow();
    // Listed out of order: they fire by time, and the two at 0.5 s keep the order they are listed
    // in.
    clip.events = {{1, "end"}, {0.5f, "half"}, {0, "start"}, {0.5f, "half again"}};
    animator.AddState(clip);
    Frames(90);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "half", "half again", "end"}));

    // A frame long enough to pass several events still fires each of them once, in order.
    events.clear();
    animator.Play("Grow", 0);
    world.Step(2.0);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "half", "half again", "end"}));
}

TEST_F(AnimatorTest, ALoopingStateFiresItsEventsOnEveryLoop) {
    AnimationClip clip = Grow(true);
    clip.length = 0.5f;
    clip.events = {{0, "start"}, {0.25f, "mid"}};
    animator.AddState(clip);
    Frames(80);  // 1.33 s: three passes begun
    EXPECT_EQ(events, (std::vector<std::string>{"start", "mid", "start", "mid", "start", "mid"}));
    // 1.33 s is 2.67 passes of 0.5 s. The time counts within the current pass: (1.33 - 1) / 0.5 =
    // 0.67.
    EXPECT_NEAR(animator.normalizedTime(), 2.0 / 3.0, 1e-3);
}

TEST_F(AnimatorTest, AHandlerThatPlaysAnotherStateStopsTheRestOfThePass) {
    AnimationClip clip = Grow();
    clip.events = {{0.2f, "switch"}, {0.4f, "never"}};
    AnimationClip next = Grow();
    next.name = "Next";
    animator.AddState(clip);
    animator.AddState(next);
    animator.onEvent = [this](const std::string& name) {
        events.push_back(name);
        if (name == "switch") animator.Play("Next", 0.5f);
    };
    // This one step passes both events, but the second belongs to a state already left when its
    // turn comes.
    world.Step(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"switch"}));
    EXPECT_EQ(animator.currentState(), "Next");
    // Next stays at 0.5, so 2 * 0.5 = 1: the rest of the long step is not spent on it.
    EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(AnimatorTest, OffsetsMoveFromTheRestPositionAndAlphaTintsALabel) {
    World w;
    TextLabel& label = w.screenRoot().AddChild<TextLabel>("score");
    label.setLocalPosition({2, 3, 0});
    Animator& a = label.AddChild<Animator>();
    a.AddState(Rise());
    // The offset is 1.8 * 0.45 / 0.9 = 0.9 on top of the rest height 3. Alpha is 0.05 s into a 0.5
    // s fade, which leaves 0.9.
    for (int i = 0; i < 27; ++i) w.Step(kFrame);  // 0.45 s
    EXPECT_NEAR(label.localPosition().y, 3.9, 1e-3);
    EXPECT_FLOAT_EQ(label.localPosition().x, 2);
    EXPECT_NEAR(label.color.a, 0.9, 1e-3);

    // Played again, it rises from the same rest position, not from where it stopped.
    a.Play("Rise", 1);
    a.Play("Rise", 0);
    EXPECT_FLOAT_EQ(label.localPosition().y, 3);
}

TEST_F(AnimatorTest, SwitchedOffItHoldsItsPoseAndFiresNothing) {
    AnimationClip clip = Grow();
    clip.events = {{0.5f, "half"}};
    animator.AddState(clip);
    Frames(15);
    animator.enabled = false;
    const float held = Scale();
    // At 0.25 s the event is still ahead. Jumping to the end while switched off must neither move
    // the pose nor fire it.
    animator.Play("Grow", 1);
    Frames(60);
    EXPECT_FLOAT_EQ(Scale(), held);
    EXPECT_TRUE(events.empty());
}

TEST_F(AnimatorTest, OnEndAnimationRunsTheFourOperationsOnTheTarget) {
    struct Case {
        const char* event;
        float speed;
        bool enabled, shown, inTree;
    };
    const Case cases[] = {
        {"StopAni", 0, true, true, true},   {"DisableAni", 1, false, true, true},
        {"Disable", 1, true, false, true},  {"Destroy", 1, true, true, false},
        {"Celebrate", 1, true, true, true},
    };
    for (const Case& c : cases) {
        World w;
        SpriteView& view = w.screenRoot().AddChild<SpriteView>("view");
        Animator& a = view.AddChild<Animator>();
        AnimationClip clip = Grow();
        clip.events = {{0.5f, c.event}};
        a.AddState(clip);
        std::vector<std::string> others;
        a.onEvent = [&others](const std::string& name) { others.push_back(name); };
        // Has to come after onEvent is set, because it passes events on to the handler it finds
        // there. The temporary is gone after this line, yet its effect on the animator lasts.
        OnEndAnimation{a};
        for (int i = 0; i < 45; ++i) w.Step(kFrame);

        Node* found = w.screenRoot().Find("view");
        EXPECT_EQ(found != nullptr, c.inTree) << c.event;
        // After "Destroy" the references view and a no longer name living nodes, so nothing below
        // may touch them.
        if (found == nullptr) continue;
        EXPECT_FLOAT_EQ(a.GetFloat("Speed"), c.speed) << c.event;
        EXPECT_EQ(a.enabled, c.enabled) << c.event;
        EXPECT_EQ(view.activeSelf(), c.shown) << c.event;
        // Held where the event fired when stopped, on to 0.75 otherwise.
        const float expected = c.speed == 0 || !c.enabled ? 1.f : 1.5f;
        if (c.shown) {
            // An event is met on a frame, and one frame moves the scale by 2 / 60 = 0.033, hence
            // the wide tolerance.
            EXPECT_NEAR(view.localScale().x, expected, 0.05) << c.event;
        }
        // A game's own event goes on to the handler the animator had.
        EXPECT_EQ(others, std::string(c.event) == "Celebrate"
                              ? std::vector<std::string>{"Celebrate"}
                              : std::vector<std::string>{})
            << c.event;
    }
}

TEST_F(AnimatorTest, ATargetShownAgainReplaysItsEffectFromTheStart) {
    animator.AddState(Flash());
    OnEndAnimation{animator};
    Frames(80);  // 1.33 s: popped, faded and hidden
    EXPECT_FALSE(target.activeSelf());

    target.SetActive(true);
    // 3 frames are 0.05 s, a quarter of the 0.2 s pop, so the scale is about 0.25; held at its end
    // the clip would read 1. With the 77 frames below they make up the 80 that hid it before.
    Frames(3);
    EXPECT_LT(Scale(), 0.5);
    EXPECT_FLOAT_EQ(target.color.a, 1);
    Frames(77);
    EXPECT_FALSE(target.activeSelf());
}

TEST_F(AnimatorTest, AStatePlayedWhileHiddenIsKeptWhenShown) {
    AnimationClip on = Grow();
    on.name = "SoundOn";
    AnimationClip off = Grow();
    off.name = "SoundOff";
    off.curves = {{Property::Scale, {{0, 3}, {1, 4}}}};
    animator.AddState(on);
    animator.AddState(off);
    Frames(5);
    target.SetActive(false);
    Frames(5);
    target.SetActive(true);
    // Played after the target is shown but before the next step, so the replay that showing brings
    // must not override it. Only SoundOff reaches 4; SoundOn ends at 2.
    animator.Play("SoundOff", 1);
    Frames(5);
    EXPECT_EQ(animator.currentState(), "SoundOff");
    EXPECT_FLOAT_EQ(Scale(), 4);
}
