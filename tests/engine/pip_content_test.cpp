// The shipped character, as the play screen uses it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/gfx/pixmap.h"
#include "engine/gfx/skeleton_data.h"

namespace {
// Reads the whole file into memory before parsing. A file that cannot be opened leaves the text
// empty, and that is what LoadSkeleton then gets.
std::shared_ptr<SkeletonData> Pip() {
    const std::string file = TESSARO_CONTENT_DIR "/characters/pip.json";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return LoadSkeleton(text.str(), file);
}

// The pose a timeline gives at `time`, or the pose it rests in when `time` is past both ends.
std::pair<float, float> ValueAt(const SkeletonData::Timeline& t, float time) {
    // There is no interpolation: a time after the first key gives the last key, even if it lies
    // between the two. That suits the two ends asked for here and no time in between. The timeline
    // needs at least one key.
    const SkeletonData::Key& k = time <= t.keys.front().time ? t.keys.front() : t.keys.back();
    return {k.x, k.y};
}
}  // namespace

TEST(PipContentTest, HasThePlayScreensAnimationsAndTheyJoinUp) {
    const auto pip = Pip();
    struct Case {
        const char* name;
        float duration;
        bool loops;  // else it starts and ends in the rest pose, so the queue after it flows on
    };
    for (const Case& c : {Case{"idle1", 2, true}, Case{"idle2", 1.5f, false},
                          Case{"happy", 0.8f, false}, Case{"sad", 1.5f, true}}) {
        const SkeletonData::Animation* a = pip->FindAnimation(c.name);
        // Ends the test on a missing animation, since the lines below read through the pointer.
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_FLOAT_EQ(a->duration, c.duration) << c.name;
        for (const SkeletonData::Timeline& t : a->timelines) {
            const std::string what =
                std::string(c.name) + " " + pip->bones[static_cast<size_t>(t.bone)].name;
            const auto start = ValueAt(t, 0), end = ValueAt(t, a->duration);
            EXPECT_EQ(start, end) << what << " does not end where it starts";
            // A loop only has to meet itself at the seam, so its shared start and end pose may
            // differ from the rest pose.
            if (c.loops) continue;
            // Scale rests at 1, where it changes nothing; the other kinds rest at 0.
            const float rest = t.kind == SkeletonData::Timeline::Kind::Scale ? 1.f : 0.f;
            EXPECT_FLOAT_EQ(start.first, rest) << what;
            // For a rotation just the first number is checked against the rest value.
            if (t.kind != SkeletonData::Timeline::Kind::Rotate) {
                EXPECT_FLOAT_EQ(start.second, rest) << what;
            }
        }
    }
}

TEST(PipContentTest, EverySpritePaintsInsideItsBox) {
    const auto pip = Pip();
    for (const SkeletonData::Bone& b : pip->bones) {
        if (!b.sprite) continue;
        // Paints at 100 pixels per unit of sprite size, with fractions of a pixel cut off.
        Pixmap p(static_cast<int>(b.sprite->width() * 100),
                 static_cast<int>(b.sprite->height() * 100));
        b.sprite->Paint(p);
        int painted = 0, edge = 0;
        for (int y = 0; y < p.height(); ++y) {
            for (int x = 0; x < p.width(); ++x) {
                // Pixels are stored row by row in four bytes with alpha last. In a picture 50
                // wide, (3, 2) is pixel 103, so its alpha is byte 415.
                const uint8_t alpha = p.bytes()[(static_cast<size_t>(y * p.width() + x)) * 4 + 3];
                const bool onEdge = x == 0 || y == 0 || x == p.width() - 1 || y == p.height() - 1;
                painted += alpha > 0 ? 1 : 0;
                edge += onEdge && alpha > 0 ? 1 : 0;
            }
        }
        EXPECT_GT(painted, 0) << b.name;
        // Paint on the outermost pixels suggests that the shape goes on past its box.
        EXPECT_EQ(edge, 0) << b.name << " is cut off at its box";
    }
}
