/*
 * Feeds literal script text to ParseScript and inspects the commands it returns or the ScriptError
 * it throws. The second argument, s.txt, is the name that error messages start with; the tests
 * create no such file. Waits are parsed into frame counts, so the rounding of FramesForSeconds is
 * pinned down separately from the command syntax.
 */
#include "app/script.h"

#include <gtest/gtest.h>

TEST(ScriptTest, ReadsCommandsCommentsAndBlankLines) {
    // The text mixes what the parser has to drop: a comment line, a carriage return before a
    // newline, an empty line, leading spaces and a comment after a command.
    const auto c = ParseScript(
        "# warm up\nframes 3\r\n\n  wait 0.45  # the clear\ndump out.json\n"
        "screenshot shots/a.png\nquit\n",
        "s.txt");
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Frames);
    EXPECT_EQ(c[0].frames, 3u);
    EXPECT_EQ(c[1].kind, ScriptCommand::Kind::Wait);
    // At 60 frames a second 0.45 s is 27 frames. The command's line is 4 because the comment line
    // and the blank line count too.
    EXPECT_EQ(c[1].frames, 27u);
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[2].file, "out.json");
    EXPECT_EQ(c[3].kind, ScriptCommand::Kind::Screenshot);
    EXPECT_EQ(c[4].kind, ScriptCommand::Kind::Quit);
}

TEST(ScriptTest, WaitsRoundUpToWholeFrames) {
    EXPECT_EQ(FramesForSeconds(0), 0u);
    EXPECT_EQ(FramesForSeconds(3), 180u);
    EXPECT_EQ(FramesForSeconds(0.1), 6u);
    // 0.01 s is 0.6 of a frame and becomes 1, so a short wait never turns into none.
    EXPECT_EQ(FramesForSeconds(0.01), 1u);
}

TEST(ScriptTest, ALineItDoesNotUnderstandNamesItsLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\njump 3\n", "s.txt:2: unknown command \"jump\""},
        {"frames\n", "s.txt:1: frames wants a whole number"},
        {"frames -2\n", "s.txt:1: frames wants a whole number"},
        {"\n\nwait soon\n", "s.txt:3: wait wants seconds"},
        {"wait -1\n", "s.txt:1: wait wants seconds"},
        {"dump\n", "s.txt:1: dump wants a file name"},
        {"quit now\n", "s.txt:1: quit takes nothing"},
        {"pad\n", "s.txt:1: pad wants a gamepad button"},
        {"pad jump\n", "s.txt:1: pad wants a gamepad button"},
        {"pad a twice\n", "s.txt:1: pad wants a gamepad button"},
        {"pad a down up\n", "s.txt:1: pad wants a gamepad button"},
        {"stick 1\n", "s.txt:1: stick wants two numbers X Y from -1 to 1"},
        {"stick 0 1.5\n", "s.txt:1: stick wants two numbers X Y from -1 to 1"},
        {"stick nan 0\n", "s.txt:1: stick wants two numbers X Y from -1 to 1"},
        {"stick -2 0\n", "s.txt:1: stick wants two numbers X Y from -1 to 1"},
    };
    for (const Case& c : cases) {
        try {
            ParseScript(c.text, "s.txt");
            ADD_FAILURE() << c.text;
        } catch (const ScriptError& e) {
            // rfind with position 0 finds the message only at the very start, so the error may go
            // on after it.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

TEST(ScriptTest, ReadsGamepadButtonsTheirHoldsAndTheStick) {
    const auto c = ParseScript("pad A\npad dpup down\npad dpup up\nstick -0.5 1\n", "s.txt");
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Pad);
    EXPECT_EQ(c[0].name, "a") << "by SDL's own name";
    EXPECT_EQ(c[0].padPress, ScriptCommand::PadPress::Tap);
    EXPECT_EQ(c[1].name, "dpup");
    EXPECT_EQ(c[1].padPress, ScriptCommand::PadPress::Down);
    EXPECT_EQ(c[2].padPress, ScriptCommand::PadPress::Up);
    EXPECT_EQ(c[3].kind, ScriptCommand::Kind::Stick);
    // Both values are exact in binary, so comparing floats for equality is sound here.
    EXPECT_EQ(c[3].x, -0.5f);
    EXPECT_EQ(c[3].y, 1.f);
}
