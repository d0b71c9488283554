/*
 * Plays a skeleton's animations on tracks and draws the resulting pose as sprites. Each Update
 * advances the tracks, which may move on to queued entries, and then Pose rebuilds the local poses
 * from rest, applies the tracks in order and blends from the pose saved at the last change. Draw
 * and WorldBone turn those local poses into world transforms when asked, so a new animation shows
 * from the next Update on. Playing entries point into data_, which is why changing the skeleton
 * empties the tracks.
 */
#include "engine/gfx/skeleton_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/world.h"
#include "engine/gfx/canvas.h"

namespace {
// Long enough to soften a change of animation, short enough not to blur a reaction.
constexpr float kBlendSeconds = 0.15f;
// Degrees in one radian: multiply to get degrees, divide to get radians.
constexpr float kDegrees = 180.f / std::numbers::pi_v<float>;

// Each curve runs from 0 at u = 0 to 1 at u = 1, so keys are met exactly. At u = 0.25, In gives
// 0.0625, Out 0.4375 and InOut about 0.156.
float Eased(SkeletonData::Ease ease, float u) {
    switch (ease) {
        case SkeletonData::Ease::Linear:
            return u;
        case SkeletonData::Ease::In:
            return u * u;
        case SkeletonData::Ease::Out:
            return u * (2 - u);
        case SkeletonData::Ease::InOut:
            return u * u * (3 - 2 * u);
    }
    return u;
}

// The value of a timeline at `t`, held before its first key and after its last.
std::pair<float, float> Sample(const std::vector<SkeletonData::Key>& keys, float t) {
    // Needs at least one key. Returning at both ends also guarantees that the search below finds a
    // key on either side of t.
    if (t <= keys.front().time) return {keys.front().x, keys.front().y};
    if (t >= keys.back().time) return {keys.back().x, keys.back().y};
    // Finds the first key later than t, so the one before it is at or before t. The two times
    // therefore differ and the division below is never by zero, even where keys share a time.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const SkeletonData::Key& k) { return v < k.time; });
    auto lo = hi - 1;
    // The earlier key's ease shapes the stretch. With linear keys of x 10 at time 1 and x 20 at
    // time 3, t = 1.5 gives u = 0.25 and x = 12.5.
    const float u = Eased(lo->ease, (t - lo->time) / (hi->time - lo->time));
    return {lo->x + (hi->x - lo->x) * u, lo->y + (hi->y - lo->y) * u};
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// The turn and scale a sprite is drawn with; a skew the sprite cannot show is dropped.
SkeletonView::BonePose Decompose(float a, float b, float c, float d, float x, float y) {
    // The column (a, c) is where the bone's x axis lands; its length is the width factor and its
    // angle the turn.
    const float scaleX = std::hypot(a, c);
    // Dividing the determinant by the width keeps the sign, so a mirrored bone comes out with a
    // negative scaleY: scales of -1, 1 become 1, -1 with a half turn. With no width there is
    // nothing to divide by, and the y axis's plain length is used.
    const float scaleY = scaleX > 0 ? (a * d - b * c) / scaleX : std::hypot(b, d);
    return {{x, y, 0}, {scaleX, scaleY, 1}, std::atan2(c, a) * kDegrees};
}
}  // namespace

SkeletonView::SkeletonView(std::shared_ptr<const SkeletonData> data) : Node("SkeletonView") {
    SetSkeletonData(std::move(data));
}

void SkeletonView::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    // Null becomes an empty skeleton, so the other methods can use data_ without a test.
    data_ = data ? std::move(data) : std::make_shared<const SkeletonData>();
    drawOrder_ = data_->DrawOrder();
    restScale_ = data_->RestScales();
    // Whatever played refers to the old skeleton's animations and bones.
    tracks_.clear();
    blendFrom_.clear();
    blendTime_ = 0;
    // Poses at once, so WorldBone and Draw match the new skeleton before the next Update.
    Pose();
}

// Creates missing tracks up to the one asked for, and gives null for a negative number. The
// pointer holds only until the list grows again.
SkeletonView::Track* SkeletonView::TrackAt(int track) {
    if (track < 0) return nullptr;
    const auto index = static_cast<size_t>(track);
    if (index >= tracks_.size()) tracks_.resize(index + 1);
    return &tracks_[index];
}

void SkeletonView::SetAnimation(int track, const std::string& animation, bool loop) {
    Track* t = TrackAt(track);
    if (t == nullptr) return;
    t->queue.clear();
    // An unknown name leaves the track empty; the blend still starts, so the bones ease back
    // instead of snapping.
    t->current.reset();
    if (const SkeletonData::Animation* a = data_->FindAnimation(animation)) {
        t->current = Entry(a, loop, 0);
    }
    BeginBlend();
}

void SkeletonView::AddAnimation(int track, const std::string& animation, bool loop, float delay) {
    const SkeletonData::Animation* a = data_->FindAnimation(animation);
    Track* t = TrackAt(track);
    // An unknown name leaves what the track plays and queues as it was.
    if (t == nullptr || a == nullptr) return;
    delay = std::max(0.f, delay);
    if (t->current) {
        t->queue.emplace_back(a, loop, delay);
        return;
    }
    // A negative start time counts the delay: with a delay of 0.5 the entry begins at -0.5 and
    // Pose holds its first frame until it passes 0.
    t->current = Entry(a, loop, delay, -delay);
    BeginBlend();
}

std::string SkeletonView::CurrentAnimation(int track) const {
    // Checks the range itself, because TrackAt would add tracks.
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return {};
    const Track& t = tracks_[static_cast<size_t>(track)];
    return t.current ? t.current->animation->name : std::string();
}

void SkeletonView::Update() {
    const float dt = world()->clock().delta;
    // Tracks go first: a change resets blendTime_, and adding dt afterwards makes the new blend
    // visible in this same frame.
    for (Track& t : tracks_) AdvanceTrack(t, dt);
    blendTime_ += dt;
    Pose();
}

// Loops because one long frame can finish several short entries; the time left over is handed to
// the next.
void SkeletonView::AdvanceTrack(Track& track, float seconds) {
    while (track.current) {
        Entry& now = *track.current;
        if (track.queue.empty()) {
            // With nothing queued the time simply grows, and Pose wraps or clamps it.
            now.time += seconds;
            return;
        }
        const float duration = now.animation->duration;
        // Fixed once, or a loop waiting out a delay would keep moving its end. With duration 2 and
        // time 5 the end is 6; a delay of 1 then hands over at 7, although another loop has begun
        // by then.
        if (!now.end) {
            now.end = now.loop && duration > 0
                          ? (std::floor(std::max(0.f, now.time) / duration) + 1) * duration
                          : duration;
        }
        const float next = *now.end + track.queue.front().delay;
        if (now.time + seconds < next) {
            now.time += seconds;
            return;
        }
        // The next one starts where this one's time ran out, but never earlier than this frame.
        seconds = std::min(seconds, now.time + seconds - next);
        // The leftover had to be worked out first, since now refers to the entry replaced here. At
        // time 1.9 with a step of 0.2 and a handover at 2, the new entry gets 0.1.
        track.current = track.queue.front();
        track.queue.pop_front();
        BeginBlend();
    }
}

void SkeletonView::BeginBlend() {
    // pose_ is what was last shown, possibly itself halfway through a blend, so an interrupted
    // blend carries on without a jump.
    blendFrom_ = pose_;
    blendTime_ = 0;
}

void SkeletonView::Pose() {
    const auto& bones = data_->bones;
    pose_.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const SkeletonData::Bone& b = bones[i];
        // Starting from rest each time means a track that stopped leaves nothing behind.
        pose_[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
    }
    for (const Track& t : tracks_) {
        if (!t.current) continue;
        const Entry& e = *t.current;
        const float duration = e.animation->duration;
        const float time = std::max(0.f, e.time);
        // At time 5 with duration 2, a loop is at 1 and a single run holds at 2.
        const float at =
            e.loop && duration > 0 ? std::fmod(time, duration) : std::min(time, duration);
        for (const SkeletonData::Timeline& line : e.animation->timelines) {
            const auto bone = static_cast<size_t>(line.bone);
            if (line.keys.empty() || bone >= bones.size()) continue;
            const SkeletonData::Bone& rest = bones[bone];
            Local& l = pose_[bone];
            const auto [x, y] = Sample(line.keys, at);
            switch (line.kind) {
                case SkeletonData::Timeline::Kind::Rotate:
                    // Keys are relative to rest and not to an earlier track's result, so the later
                    // track replaces it: rest 10 and key 30 give 40.
                    l.degrees = rest.rotation + x;
                    break;
                case SkeletonData::Timeline::Kind::Translate:
                    l.x = rest.x + x;
                    l.y = rest.y + y;
                    break;
                case SkeletonData::Timeline::Kind::Scale:
                    l.scaleX = rest.scaleX * x;
                    l.scaleY = rest.scaleY * y;
                    break;
            }
        }
    }
    // After a skeleton change blendFrom_ is empty, and the size test then skips the blend.
    if (blendTime_ >= kBlendSeconds || blendFrom_.size() != pose_.size()) return;
    const float u = blendTime_ / kBlendSeconds;
    for (size_t i = 0; i < pose_.size(); ++i) {
        const Local& from = blendFrom_[i];
        Local& to = pose_[i];
        to = {Lerp(from.x, to.x, u), Lerp(from.y, to.y, u), Lerp(from.degrees, to.degrees, u),
              Lerp(from.scaleX, to.scaleX, u), Lerp(from.scaleY, to.scaleY, u)};
    }
}

std::vector<SkeletonView::Affine> SkeletonView::WorldTransforms() const {
    const Vec3 origin = position();
    const Vec3 scale = lossyScale();
    // Roots hang from the node's position and scale.
    const Affine root{scale.x, 0, 0, scale.y, origin.x, origin.y};
    std::vector<Affine> world(pose_.size());
    for (size_t i = 0; i < pose_.size(); ++i) {
        const int parent = data_->bones[i].parent;
        // Transforms are filled in index order, so only an earlier parent is ready to use.
        const bool hasParent = parent >= 0 && static_cast<size_t>(parent) < i;
        const Affine& p = hasParent ? world[static_cast<size_t>(parent)] : root;
        const Local& l = pose_[i];
        const float cs = std::cos(l.degrees / kDegrees), sn = std::sin(l.degrees / kDegrees);
        // The parent's transform, then the bone's offset, turn and scale.
        const float la = cs * l.scaleX, lb = -sn * l.scaleY, lc = sn * l.scaleX, ld = cs * l.scaleY;
        Affine& w = world[i];
        w.a = p.a * la + p.b * lc;
        w.b = p.a * lb + p.b * ld;
        w.c = p.c * la + p.d * lc;
        w.d = p.c * lb + p.d * ld;
        // The offset goes through the parent's matrix: a parent at x = 1 with scale 2 puts a bone
        // with x = 3 at 7.
        w.x = p.a * l.x + p.b * l.y + p.x;
        w.y = p.c * l.x + p.d * l.y + p.y;
    }
    return world;
}

std::optional<SkeletonView::BonePose> SkeletonView::WorldBone(std::string_view bone) const {
    const int index = data_->FindBone(bone);
    if (index < 0) return std::nullopt;
    const Affine w = WorldTransforms()[static_cast<size_t>(index)];
    return Decompose(w.a, w.b, w.c, w.d, w.x, w.y);
}

void SkeletonView::Draw(Canvas& canvas) {
    const std::vector<Affine> world = WorldTransforms();
    for (int index : drawOrder_) {
        const auto i = static_cast<size_t>(index);
        const SkeletonData::Bone& bone = data_->bones[i];
        if (!bone.sprite) continue;
        const Affine& w = world[i];
        // Carries the sprite's centre from the bone's space into the world, so it turns and
        // stretches with the bone.
        const float x = w.a * bone.spriteX + w.b * bone.spriteY + w.x;
        const float y = w.c * bone.spriteX + w.d * bone.spriteY + w.y;
        const BonePose pose = Decompose(w.a, w.b, w.c, w.d, x, y);
        if (paintAtRestSize) {
            const Vec3 view = lossyScale(), rest = restScale_[i];
            // The size to paint at leaves the current pose out, so it stays the same while the
            // bone pulses and changes only with the view's scale.
            canvas.DrawSpriteFrom(*bone.sprite, {rest.x * view.x, rest.y * view.y, 1},
                                  pose.position, pose.scale, color, pose.degrees);
        } else {
            canvas.DrawSprite(*bone.sprite, pose.position, pose.scale, color, pose.degrees);
        }
    }
}
