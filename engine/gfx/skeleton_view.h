#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/vec3.h"
#include "engine/gfx/color.h"
#include "engine/gfx/skeleton_data.h"

// A small skeletal animation view: bones in a hierarchy, each carrying a sprite, posed by named
// animations played on tracks. A track plays one animation and may queue more after it.
//
// A non-looping animation ends after its duration and then holds its last pose; a looping one
// ends at the end of its current loop once something is queued after it. A later track poses the
// bones it animates over what earlier tracks did. When a track moves on to another animation the
// pose blends into the new one over a moment, so nothing jumps. An animation name the skeleton
// does not have plays nothing.
class SkeletonView : public Node {
public:
    explicit SkeletonView(std::shared_ptr<const SkeletonData> data);

    // Rebuilds the view from another skeleton: every track is emptied and the bones stand in the
    // new skeleton's rest pose, with no blend from the old one (their bones need not match).
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& skeleton() const { return data_; }

    // Replaces what track `track` plays (and its queue) with `animation`.
    void SetAnimation(int track, const std::string& animation, bool loop);
    // Queues `animation` after the last one queued on `track`, `delay` seconds after it ends. On
    // an empty track it starts `delay` seconds from now.
    void AddAnimation(int track, const std::string& animation, bool loop, float delay);
    // The animation track `track` plays now; empty when none.
    std::string CurrentAnimation(int track) const;

    // Where a bone is drawn: its world position, scale and turn in degrees counter-clockwise.
    struct BonePose {
        Vec3 position;
        Vec3 scale;
        float degrees;
    };
    std::optional<BonePose> WorldBone(std::string_view bone) const;

    // Tints every sprite (alpha included).
    Color color{1, 1, 1, 1};
    // Draws each sprite from its texture at the rest pose's size, stretched to its pose: for an
    // ambient loop of pulsing sprites, which would otherwise paint a texture for every size they
    // pass through, again at every loop once the cache has let the old ones go.
    bool paintAtRestSize = false;

protected:
    void Update() override;
    void Draw(Canvas& canvas) override;

private:
    struct Entry {
        Entry(const SkeletonData::Animation* a, bool repeat, float wait, float start = 0)
            : animation(a), loop(repeat), delay(wait), time(start) {}
        const SkeletonData::Animation* animation;
        bool loop;
        float delay;
        float time;
        std::optional<float> end;  // fixed once something is queued after it
    };
    struct Track {
        std::optional<Entry> current;
        std::deque<Entry> queue;
    };
    // A bone's place relative to its parent.
    struct Local {
        float x, y, degrees, scaleX, scaleY;
    };
    // A bone's transform into the world: a 2 x 2 matrix and an offset.
    struct Affine {
        float a, b, c, d, x, y;
    };

    Track* TrackAt(int track);
    void AdvanceTrack(Track& track, float seconds);
    void BeginBlend();
    void Pose();
    std::vector<Affine> WorldTransforms() const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<int> drawOrder_;
    std::vector<Vec3> restScale_;  // each bone's scale in the rest pose, for a view at scale 1
    std::vector<Track> tracks_;
    std::vector<Local> pose_;
    std::vector<Local> blendFrom_;
    float blendTime_ = 0;
};
