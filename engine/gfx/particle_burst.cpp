#include "engine/gfx/particle_burst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/gfx/canvas.h"

namespace {
// Directions spread over 270 degrees centred on straight up: most fly upwards, a few drop out
// below the sides, which reads as a burst rather than a fountain.
constexpr float kSpread = 0.75f * std::numbers::pi_v<float>;
constexpr float kMaxSpin = 540.f;
// Each particle lives between this share of the burst's lifetime and all of it, so they do not
// all vanish on the same frame.
constexpr float kShortestLife = 0.6f;

float Between(Random& random, float low, float high) {
    return low + (high - low) * random.Value();
}
}  // namespace

ParticleBurst::ParticleBurst(SpriteRef sprite, Settings settings, Random& random)
    : Node("ParticleBurst"), sprite_(std::move(sprite)), settings_(settings) {
    const int count = std::max(0, settings_.count);
    particles_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float angle = std::numbers::pi_v<float> / 2 + Between(random, -kSpread, kSpread);
        const float speed = Between(random, settings_.speedMin, settings_.speedMax);
        Particle p;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
        p.degrees = Between(random, 0, 360);
        p.spin = Between(random, -kMaxSpin, kMaxSpin);
        p.size = Between(random, settings_.sizeMin, settings_.sizeMax);
        p.lifetime = settings_.lifetime * Between(random, kShortestLife, 1);
        particles_.push_back(p);
    }
}

float ParticleBurst::Particle::Opacity() const {
    if (lifetime <= 0) return 0;
    const float left = std::clamp(1 - age / lifetime, 0.f, 1.f);
    // Stays bright for most of its flight and goes quickly at the end.
    return left * (2 - left);
}

bool ParticleBurst::finished() const {
    return std::all_of(particles_.begin(), particles_.end(),
                       [](const Particle& p) { return p.Opacity() <= 0; });
}

void ParticleBurst::Update() {
    const float dt = world()->clock().delta;
    for (Particle& p : particles_) {
        if (p.age >= p.lifetime) continue;
        p.age += dt;
        p.velocity.y -= settings_.gravity * dt;
        p.offset = p.offset + p.velocity * dt;
        p.degrees += p.spin * dt;
    }
}

void ParticleBurst::Draw(Canvas& canvas) {
    if (!sprite_ || sprite_->width() <= 0) return;
    const Vec3 origin = position();
    for (const Particle& p : particles_) {
        const float opacity = p.Opacity();
        if (opacity <= 0) continue;
        // Shrinks a little as it fades, like a spark burning out.
        const float scale = p.size / sprite_->width() * (0.6f + 0.4f * opacity);
        canvas.DrawSprite(*sprite_, origin + p.offset, {scale, scale, 1},
                          settings_.color.WithAlpha(settings_.color.a * opacity), p.degrees);
    }
}
