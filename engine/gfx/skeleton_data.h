#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/vec3.h"
#include "engine/gfx/sprite.h"

// A skeleton asset: bones in a hierarchy, each with its rest pose and the sprite drawn on it, and
// the animations that pose them. Positions are world units at scale 1, y up; angles are degrees,
// counter-clockwise.
struct SkeletonData {
    struct Bone {
        std::string name;
        int parent = -1;     // an earlier bone, or -1 for a root
        float x = 0, y = 0;  // rest offset from the parent, in the parent's space
        float rotation = 0;
        float scaleX = 1, scaleY = 1;
        SpriteRef sprite = nullptr;      // none for a bone that only carries others
        float spriteX = 0, spriteY = 0;  // where the sprite's centre sits in the bone's space
        int drawOrder = 0;               // higher draws over lower; equal orders in bone order
    };

    // How a key moves on to the next one.
    enum class Ease { Linear, In, Out, InOut };
    struct Key {
        float time;
        float x, y;  // rotate: degrees in x; translate: offset; scale: factors
        Ease ease = Ease::Linear;
    };
    struct Timeline {
        enum class Kind { Rotate, Translate, Scale };
        int bone;
        Kind kind;
        std::vector<Key> keys;  // sorted by time, within the animation's duration
    };
    struct Animation {
        std::string name;
        float duration = 0;
        std::vector<Timeline> timelines;
    };

    std::vector<Bone> bones;
    std::vector<Animation> animations;

    int FindBone(std::string_view name) const;  // -1 when there is none
    const Animation* FindAnimation(std::string_view name) const;
    // Bone indices in the order they are drawn.
    std::vector<int> DrawOrder() const;
    // Each bone's scale in the rest pose, for a view at scale 1 (turns are left out).
    std::vector<Vec3> RestScales() const;
    // Each bone's sprite with the scale it is drawn at in the rest pose, for a view at scale 1:
    // what to paint ahead of a view's first frame (turns are left out; a pose's sizes are near).
    std::vector<std::pair<SpriteRef, Vec3>> RestPoseSprites() const;
};

// Reads a skeleton from its JSON form and makes its sprites. Throws ContentError naming `file` and
// the problem when the content is malformed. The form, every field but names optional:
//
//   {"bones": [{"name": "body", "parent": "root", "x": 0, "y": 0.2, "rotation": 0,
//               "scaleX": 1, "scaleY": 1, "order": 3,
//               "sprite": {"width": 2.7, "height": 2.4, "x": 0, "y": 1.15, "blur": 0,
//                          "shapes": [{"kind": "ellipse", "x": 0, "y": 0, "width": 2.6,
//                                      "height": 2.3, "color": "#ffad6b",
//                                      "outline": "#6b3420", "outlineWidth": 0.07}]}}],
//    "animations": {"idle1": {"duration": 2, "bones": {"body": {
//        "rotate": [{"time": 0, "angle": 0, "ease": "inout"}],
//        "translate": [{"time": 0, "x": 0, "y": 0}], "scale": [{"time": 1, "x": 1.03}]}}}}}
//
// A parent is a bone listed before. Shapes are "ellipse", "rect" (with "radius" and a
// "colorBottom" to shade to) or "polygon" ("points": x, y pairs; no outline), painted in order;
// colours are "#rrggbb" or "#rrggbbaa". A key's "ease" (linear, in, out, inout) shapes the way to
// the next key. Keys turn the bone by degrees and move it from its rest place; scale keys
// multiply its rest scale, and a factor or offset left out keeps the rest. An "order" is a whole
// number from -1000 to 1000; a sprite's "width" and "height" are above 0 and at most 20, its
// "blur" at most 20.
std::shared_ptr<SkeletonData> LoadSkeleton(std::string_view json, const std::string& file);
