/*
 * Runs particle bursts in a real World and checks that they repeat by seed, fade in time and
 * launch within their settings. The fixture gives each test a new World and default settings; a
 * test changes the settings first, then calls Burst, then lets Frames advance the time before it
 * reads the particles.
 */
#include "engine/gfx/particle_burst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/random.h"
#include "engine/core/world.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

SpriteRef Spark() {
    return std::make_shared<const Sprite>("spark", 1.f, 1.f, [](Pixmap&) {});
}

struct ParticleBurstTest : ::testing::Test {
    World world;
    ParticleBurst::Settings settings;

    // A new generator for each call, so bursts with equal settings can differ through their seed
    // alone.
    ParticleBurst& Burst(uint64_t seed) {
        Random random(seed);
        return world.screenRoot().AddChild<ParticleBurst>(Spark(), settings, random);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
};
}  // namespace

TEST_F(ParticleBurstTest, TheSameSeedGivesTheSameBurst) {
    ParticleBurst& a = Burst(42);
    ParticleBurst& b = Burst(42);
    ParticleBurst& c = Burst(43);
    Frames(20);
    // An assertion that ends the test, because the loop below uses a's count to index b as well.
    ASSERT_EQ(a.particles().size(), 14u);
    ASSERT_EQ(b.particles().size(), 14u);
    bool differs = false;
    for (size_t i = 0; i < a.particles().size(); ++i) {
        const auto& p = a.particles()[i];
        const auto& q = b.particles()[i];
        EXPECT_EQ(p.offset, q.offset);
        EXPECT_EQ(p.degrees, q.degrees);
        EXPECT_EQ(p.size, q.size);
        EXPECT_EQ(p.Opacity(), q.Opacity());
        // One differing offset is enough, so a chance match between two seeds does no harm.
        differs |= !(p.offset == c.particles()[i].offset);
    }
    EXPECT_TRUE(differs);
}

TEST_F(ParticleBurstTest, EveryParticleHasFadedByTheLifetime) {
    settings.lifetime = 0.5f;
    ParticleBurst& burst = Burst(7);
    // 6 frames are 0.1 s of the 0.5 s lifetime, early enough for all 14 to be more than half
    // opaque.
    Frames(6);
    EXPECT_FALSE(burst.finished());
    int shown = 0;
    for (const auto& p : burst.particles()) shown += p.Opacity() > 0.5f ? 1 : 0;
    EXPECT_EQ(shown, 14);
    Frames(24);  // 0.5 s
    EXPECT_TRUE(burst.finished());
    for (const auto& p : burst.particles()) EXPECT_EQ(p.Opacity(), 0);
    // Once faded a particle stays where it went out.
    const Vec3 where = burst.particles()[0].offset;
    Frames(10);
    EXPECT_EQ(burst.particles()[0].offset, where);
}

TEST_F(ParticleBurstTest, ParticlesFlyMostlyUpwardsWithinTheSettingsAndFall) {
    // Enough particles for the share that flies upwards to be steady.
    settings.count = 400;
    settings.speedMin = 3;
    settings.speedMax = 5;
    settings.sizeMin = 0.2f;
    settings.sizeMax = 0.3f;
    ParticleBurst& burst = Burst(3);
    Frames(1);
    int upwards = 0;
    for (const auto& p : burst.particles()) {
        // One frame of gravity on top of the launch speed.
        const float vy = p.velocity.y + settings.gravity / 60.f;
        const float speed = std::hypot(p.velocity.x, vy);
        EXPECT_GE(speed, 3 - 1e-3);
        EXPECT_LE(speed, 5 + 1e-3);
        EXPECT_GE(p.size, 0.2f);
        EXPECT_LE(p.size, 0.3f);
        EXPECT_LE(p.lifetime, settings.lifetime);
        upwards += vy > 0 ? 1 : 0;
    }
    // More than 60% of the 400 must rise, but not all of them, so the spread has to include some
    // downward launches.
    EXPECT_GT(upwards, 240);
    EXPECT_LT(upwards, 400);

    const float before = burst.particles()[0].velocity.y;
    Frames(6);
    // Six frames are 0.1 s, so gravity takes a tenth of its value off the upward speed.
    EXPECT_NEAR(burst.particles()[0].velocity.y, before - settings.gravity * 0.1f, 1e-3);
}
