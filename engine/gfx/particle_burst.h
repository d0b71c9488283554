#pragma once

#include <vector>

#include "engine/core/node.h"
#include "engine/core/vec3.h"
#include "engine/gfx/color.h"
#include "engine/gfx/sprite.h"

class Random;

// A burst of small sprites that fly out from the node, fall under gravity, spin and fade. It
// draws itself; destroy the node when it is over.
class ParticleBurst : public Node {
public:
    struct Settings {
        int count = 14;
        float speedMin = 2.5f, speedMax = 6.f;  // world units a second
        float gravity = 14.f;
        float lifetime = 0.8f;
        float sizeMin = 0.18f, sizeMax = 0.38f;  // world units
        Color color{1, 1, 1, 1};
    };
    // Every particle's flight is drawn from `random` here, so a seed gives the same burst.
    ParticleBurst(SpriteRef sprite, Settings settings, Random& random);

    struct Particle {
        Vec3 offset;  // from the node
        Vec3 velocity;
        float degrees;
        float spin;  // degrees a second
        float size;
        float lifetime;
        float age = 0;
        // 1 when it appears, 0 once its lifetime is over.
        float Opacity() const;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    // True once every particle has faded out.
    bool finished() const;

protected:
    void Update() override;
    void Draw(Canvas& canvas) override;

private:
    SpriteRef sprite_;
    Settings settings_;
    std::vector<Particle> particles_;
};
