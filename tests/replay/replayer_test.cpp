#include "replay/replayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
RecordedState State(uint64_t frame, uint64_t move, const char* digest, const char* shows) {
    return {frame, move, digest, shows};
}

// A recorded run of 200 frames with a drop at frame 30 and the state noted each 60 frames.
Recording Recorded() {
    Recording r;
    r.states = {State(30, 1, "000000000000000a", "after the drop"),
                State(60, 1, "000000000000000b", "a second on"),
                State(120, 2, "000000000000000c", "after the next")};
    r.end = RecordingEnd{200, false};
    return r;
}
}  // namespace

TEST(ReplayerTest, TheFirstStateThatPartsFromTheRecordedRunIsNamedWithBoth) {
    struct Case {
        const char* name;
        std::vector<RecordedState> found;
        std::string says;  // empty: the replay follows the recording
    };
    const std::vector<Case> cases = {
        {"the same states",
         {State(30, 1, "000000000000000a", ""), State(60, 1, "000000000000000b", ""),
          State(120, 2, "000000000000000c", "")},
         ""},
        {"another state after the same drop",
         {State(30, 1, "00000000000000ff", "another board")},
         "at move 1 (frame 30) the recorded run had after the drop; this replay had another board"},
        {"a drop the recorded run did not play",
         {State(30, 1, "000000000000000a", ""), State(45, 2, "0000000000000001", "an early drop")},
         "at move 2 (frame 45) this replay had an early drop, where the recorded run played no "
         "drop"},
        {"a drop the replay did not play",
         {State(60, 0, "0000000000000002", "nothing yet")},
         "at move 1 (frame 30) the recorded run had after the drop; this replay had played no "
         "drop then"},
        {"more drops by the same frame",
         {State(30, 1, "000000000000000a", ""), State(60, 2, "000000000000000b", "two")},
         "at move 1 (frame 60) the recorded run had a second on; this replay had move 2 (frame "
         "60) with two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Replayer replayer(Recorded());
        for (const RecordedState& s : c.found) replayer.CheckState(s);
        EXPECT_EQ(replayer.diverged(), !c.says.empty());
        EXPECT_EQ(replayer.divergence(), c.says);
    }
}

TEST(ReplayerTest, WhatTheRecordingCannotTellIsNotHeldAgainstTheReplay) {
    // A recording of the first format notes no states.
    Recording old = Recorded();
    old.states.clear();
    Replayer oldReplay(old);
    oldReplay.CheckState(State(30, 1, "0000000000000009", "anything"));
    EXPECT_FALSE(oldReplay.diverged());

    // A recording stopped at frame 120 (killed) replays on with --frames past what it holds.
    Recording cut = Recorded();
    cut.end.reset();
    Replayer cutReplay(cut);
    for (const RecordedState& s : cut.states) cutReplay.CheckState(s);
    cutReplay.CheckState(State(150, 3, "0000000000000009", "past the last line"));
    EXPECT_FALSE(cutReplay.diverged());
}
