#include "devtools/test_block_control.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/playfield/playfield_fixture.h"

namespace {
class TestBlockControlTest : public PlayfieldTest {
protected:
    TestBlockControlTest() { viewer.block = &piece; }

    // The shape's blocks as the piece shows them, as [a, b] pairs.
    std::vector<std::pair<int, int>> Shown() const {
        std::vector<std::pair<int, int>> cells;
        for (int a = 0; a < 5; ++a) {
            for (int b = 0; b < 5; ++b) {
                if (piece.listBlockCell[static_cast<size_t>(a)][static_cast<size_t>(b)]
                        ->activeSelf()) {
                    cells.emplace_back(a, b);
                }
            }
        }
        return cells;
    }

    void Keys(std::initializer_list<const char*> names) {
        for (const char* name : names) world.input().KeyDown(name);
        Frames(1);
    }

    Block& piece = world.screenRoot().AddChild<Block>("piece");
    TestBlockControl& viewer = world.screenRoot().AddChild<TestBlockControl>();
};

const std::vector<std::pair<int, int>> kSingle = {{2, 2}};
const std::vector<std::pair<int, int>> kBar = {{1, 2}, {2, 2}, {3, 2}};
const std::vector<std::pair<int, int>> kCorner = {{2, 2}, {2, 3}, {3, 2}};

TEST_F(TestBlockControlTest, WithOneShapeNeitherArrowChangesTheView) {
    AddShape(kBar);
    Frames(1);
    EXPECT_EQ(viewer.shownId(), 0);
    EXPECT_EQ(Shown(), kBar);
    for (const char* key : {"Right", "Left", "Up", "Down"}) {
        Keys({key});
        EXPECT_EQ(viewer.shownId(), 0) << key;
        EXPECT_EQ(Shown(), kBar) << key;
    }
}

// Both keys in one frame: the right arrow acts first, so at the first shape the pair steps there
// and back, and at the last the right arrow does nothing and the left one steps back.
TEST_F(TestBlockControlTest, BothArrowsInOneFrameActRightFirst) {
    AddShape(kSingle);
    AddShape(kBar);
    AddShape(kCorner);
    Frames(1);
    Keys({"Left", "Right"});
    EXPECT_EQ(viewer.shownId(), 0);
    EXPECT_EQ(Shown(), kSingle);
    Keys({"Right"});
    Keys({"Right"});
    ASSERT_EQ(viewer.shownId(), 2);
    Keys({"Left", "Right"});
    EXPECT_EQ(viewer.shownId(), 1);
    EXPECT_EQ(Shown(), kBar);
}
}  // namespace
