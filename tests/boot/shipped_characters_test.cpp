// The shipped characters, as the play screen and the chooser use them: every one in the list.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "boot/character_content.h"
#include "boot/character_unlocks.h"
#include "engine/gfx/pixmap.h"

namespace {
// Loaded at the first call and then shared by the tests, which get it const and so cannot change
// it for one another.
const CharacterSet& Shipped() {
    static const CharacterSet set = LoadCharacterContent(TESSARO_CONTENT_DIR);
    return set;
}

// The pose a timeline gives at `time`, or the pose it rests in when `time` is past both ends.
std::pair<float, float> ValueAt(const SkeletonData::Timeline& t, float time) {
    // There is no interpolation: a time up to the first key gives that key, and a later one gives
    // the last key. The result is right for the two ends of an animation, not between keys, and
    // the timeline needs at least one key.
    const SkeletonData::Key& k = time <= t.keys.front().time ? t.keys.front() : t.keys.back();
    return {k.x, k.y};
}

struct Use {
    const char* name;
    bool loops;  // else it starts and ends in the rest pose, so the queue after it flows on
    float shortest, longest;  // seconds: a cheer that drags would lag behind the play
};
constexpr Use kPlayScreen[] = {{"idle1", true, 1, 4},
                               {"idle2", false, 0.8f, 2.5f},
                               {"happy", false, 0.5f, 1.2f},
                               {"sad", true, 1, 4}};
constexpr Use kShowcase[] = {{"foster", true, 0.5f, 3}, {"press2", true, 0.5f, 3}};

void ExpectJoinsUp(const CharacterEntry& c, const Use& use) {
    const SkeletonData::Animation* a = c.skeleton->FindAnimation(use.name);
    // ASSERT_NE returns from this helper alone, so the caller goes on with the next animation and
    // a null pointer is not read below.
    ASSERT_NE(a, nullptr) << c.file << " " << use.name;
    EXPECT_GE(a->duration, use.shortest) << c.file << " " << use.name;
    EXPECT_LE(a->duration, use.longest) << c.file << " " << use.name;
    EXPECT_FALSE(a->timelines.empty()) << c.file << " " << use.name << " moves nothing";
    for (const SkeletonData::Timeline& t : a->timelines) {
        const std::string what =
            c.file + " " + use.name + " " + c.skeleton->bones[static_cast<size_t>(t.bone)].name;
        const auto start = ValueAt(t, 0), end = ValueAt(t, a->duration);
        if (use.loops && t.kind == SkeletonData::Timeline::Kind::Rotate) {
            // A loop may turn a bone round whole turns (a sparkle circling): the same pose.
            EXPECT_FLOAT_EQ(std::remainder(end.first - start.first, 360.f), 0) << what;
            // The exact comparison below would refuse a full turn from 0 to 360, whose remainder
            // here is 0; an end at 350 leaves -10 and fails.
            continue;
        }
        EXPECT_EQ(start, end) << what << " does not end where it starts";
        // A loop needs to join up with itself. A one-shot must also start at rest, and as its end
        // equals its start it ends there too.
        if (use.loops) continue;
        // Scale multiplies, so its rest value is 1; the other kinds rest at 0. A rotation is
        // compared in its first value alone.
        const float rest = t.kind == SkeletonData::Timeline::Kind::Scale ? 1.f : 0.f;
        EXPECT_FLOAT_EQ(start.first, rest) << what;
        if (t.kind != SkeletonData::Timeline::Kind::Rotate) {
            EXPECT_FLOAT_EQ(start.second, rest) << what;
        }
    }
}
}  // namespace

TEST(ShippedCharactersTest, ListsElevenCharactersWithTheirOwnFilesAndNames) {
    const CharacterSet& set = Shipped();
    ASSERT_EQ(set.characters.size(), static_cast<size_t>(kCharacterCount));
    EXPECT_EQ(set.at(0).file, TESSARO_CONTENT_DIR "/characters/pip.json");
    // Sets drop duplicates, so a size equal to the list's means no file or name occurs twice.
    std::set<std::string> files, names;
    for (const CharacterEntry& c : set.characters) {
        files.insert(c.file);
        names.insert(c.name);
    }
    EXPECT_EQ(files.size(), set.characters.size());
    EXPECT_EQ(names.size(), set.characters.size());
}

TEST(ShippedCharactersTest, EachHasThePlayScreensAnimationsAndTheyJoinUp) {
    for (const CharacterEntry& c : Shipped().characters) {
        for (const Use& use : kPlayScreen) ExpectJoinsUp(c, use);
    }
}

TEST(ShippedCharactersTest, TheAlwaysOpenOnePerformsItsShowcase) {
    for (const Use& use : kShowcase) ExpectJoinsUp(Shipped().at(kCharacterAds), use);
}

TEST(ShippedCharactersTest, EverySpritePaintsInsideItsBox) {
    for (const CharacterEntry& c : Shipped().characters) {
        for (const SkeletonData::Bone& b : c.skeleton->bones) {
            if (!b.sprite) continue;
            Pixmap p(static_cast<int>(b.sprite->width() * 100),
                     static_cast<int>(b.sprite->height() * 100));
            b.sprite->Paint(p);
            int painted = 0, edge = 0;
            for (int y = 0; y < p.height(); ++y) {
                for (int x = 0; x < p.width(); ++x) {
                    // Pixels are four bytes, row after row, with alpha last: pixel (1, 0) has its
                    // alpha at byte 7.
                    const uint8_t alpha =
                        p.bytes()[(static_cast<size_t>(y * p.width() + x)) * 4 + 3];
                    const bool onEdge =
                        x == 0 || y == 0 || x == p.width() - 1 || y == p.height() - 1;
                    painted += alpha > 0 ? 1 : 0;
                    edge += onEdge && alpha > 0 ? 1 : 0;
                }
            }
            // A blank sprite would pass the edge test, so some paint is required too. Paint on the
            // outermost pixels is taken as a sign that the drawing runs past its box.
            EXPECT_GT(painted, 0) << c.file << " " << b.name;
            EXPECT_EQ(edge, 0) << c.file << " " << b.name << " is cut off at its box";
        }
    }
}
