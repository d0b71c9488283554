#include "engine/gfx/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/gfx/shape_sprite.h"
#include "engine/io/json_fields.h"

namespace {
using nlohmann::json;

// A sprite bigger than this is a slip of the pen, and would cost a huge texture.
constexpr float kMaxSpriteSize = 20;

std::string Decimal(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Reads one skeleton file; every problem names the file and where in it the problem is.
class SkeletonReader : private JsonFields {
public:
    explicit SkeletonReader(const std::string& file) : JsonFields(file) {}

    std::shared_ptr<SkeletonData> Read(std::string_view text) const;

private:
    float Size(const json& object, const char* key, const std::string& where) const;

    SkeletonData::Bone ReadBone(const json& b, const SkeletonData& data, size_t index) const;
    SpriteRef ReadSprite(const json& s, const std::string& name, const std::string& where) const;
    ShapeSprite::Shape ReadShape(const json& s, const std::string& where) const;
    SkeletonData::Animation ReadAnimation(const std::string& name, const json& a,
                                          const SkeletonData& data) const;
    std::vector<SkeletonData::Key> ReadKeys(const json& keys, SkeletonData::Timeline::Kind kind,
                                            float duration, const std::string& where) const;
};

float SkeletonReader::Size(const json& object, const char* key, const std::string& where) const {
    const float v = Required(object, key, where);
    if (v <= 0 || v > kMaxSpriteSize) {
        Fail(where, Quoted(key) + " must be above 0 and at most " +
                        std::to_string(static_cast<int>(kMaxSpriteSize)));
    }
    return v;
}

std::shared_ptr<SkeletonData> SkeletonReader::Read(std::string_view text) const {
    const json doc = Parse(text);
    if (!doc.is_object()) Fail("", "not a JSON object");
    auto bones = doc.find("bones");
    if (bones == doc.end() || !bones->is_array() || bones->empty()) {
        Fail("", "needs a \"bones\" list");
    }

    auto data = std::make_shared<SkeletonData>();
    for (size_t i = 0; i < bones->size(); ++i) {
        data->bones.push_back(ReadBone((*bones)[i], *data, i));
    }
    if (doc.contains("animations")) {
        for (const auto& [name, a] : Object(doc, "animations", "").items()) {
            data->animations.push_back(ReadAnimation(name, a, *data));
        }
    }
    return data;
}

SkeletonData::Bone SkeletonReader::ReadBone(const json& b, const SkeletonData& data,
                                            size_t index) const {
    const std::string at = "bone " + std::to_string(index);
    if (!b.is_object()) Fail(at, "not an object");
    SkeletonData::Bone bone;
    bone.name = Text(b, "name", at);
    const std::string where = "bone " + Quoted(bone.name);
    if (data.FindBone(bone.name) >= 0) Fail(at, where + " is defined twice");
    if (b.contains("parent")) {
        const std::string parent = Text(b, "parent", where);
        bone.parent = data.FindBone(parent);
        if (bone.parent < 0) {
            Fail(where, "parent " + Quoted(parent) + " is not a bone defined before it");
        }
    }
    bone.x = Number(b, "x", 0, where);
    bone.y = Number(b, "y", 0, where);
    bone.rotation = Number(b, "rotation", 0, where);
    bone.scaleX = Number(b, "scaleX", 1, where);
    bone.scaleY = Number(b, "scaleY", 1, where);
    bone.drawOrder = static_cast<int>(Number(b, "order", 0, where));
    if (b.contains("sprite")) {
        const json& sprite = Object(b, "sprite", where);
        bone.sprite = ReadSprite(sprite, bone.name, where + ": sprite");
        bone.spriteX = Number(sprite, "x", 0, where + ": sprite");
        bone.spriteY = Number(sprite, "y", 0, where + ": sprite");
    }
    return bone;
}

SpriteRef SkeletonReader::ReadSprite(const json& s, const std::string& name,
                                     const std::string& where) const {
    ShapeSprite sprite;
    sprite.width = Size(s, "width", where);
    sprite.height = Size(s, "height", where);
    sprite.blur = std::max(0.f, Number(s, "blur", 0, where));
    auto shapes = s.find("shapes");
    if (shapes == s.end() || !shapes->is_array() || shapes->empty()) {
        Fail(where, "needs a \"shapes\" list");
    }
    for (size_t i = 0; i < shapes->size(); ++i) {
        sprite.shapes.push_back(ReadShape((*shapes)[i], where + " shape " + std::to_string(i)));
    }
    return sprite.Make(name);
}

ShapeSprite::Shape SkeletonReader::ReadShape(const json& s, const std::string& where) const {
    using Kind = ShapeSprite::Shape::Kind;
    if (!s.is_object()) Fail(where, "not an object");
    ShapeSprite::Shape shape;
    const std::string kind = Text(s, "kind", where);
    if (kind == "ellipse") {
        shape.kind = Kind::Ellipse;
    } else if (kind == "rect") {
        shape.kind = Kind::Rect;
    } else if (kind == "polygon") {
        shape.kind = Kind::Polygon;
    } else {
        Fail(where, "unknown kind " + Quoted(kind) + " (ellipse, rect or polygon)");
    }
    if (!s.contains("color")) Fail(where, "needs \"color\"");
    shape.color = ColorOf(s, "color", Color{}, where);
    if (shape.kind == Kind::Polygon) {
        auto points = s.find("points");
        if (points == s.end() || !points->is_array() || points->size() < 6 ||
            points->size() % 2 != 0) {
            Fail(where, "needs \"points\": at least three x, y pairs");
        }
        for (const json& p : *points) {
            const auto v = AsFloat(p);
            if (!v) Fail(where, "\"points\" holds " + p.dump() + ", not a number in range");
            shape.points.push_back(*v);
        }
        if (s.contains("outline")) Fail(where, "a polygon takes no outline");
        return shape;
    }
    shape.x = Number(s, "x", 0, where);
    shape.y = Number(s, "y", 0, where);
    shape.width = Size(s, "width", where);
    shape.height = Size(s, "height", where);
    shape.radius = std::max(0.f, Number(s, "radius", 0, where));
    shape.colorBottom = ColorOf(s, "colorBottom", shape.color, where);
    shape.outline = ColorOf(s, "outline", Color{0, 0, 0, 0}, where);
    shape.outlineWidth = std::max(0.f, Number(s, "outlineWidth", 0, where));
    return shape;
}

SkeletonData::Animation SkeletonReader::ReadAnimation(const std::string& name, const json& a,
                                                      const SkeletonData& data) const {
    using Kind = SkeletonData::Timeline::Kind;
    const std::string where = "animation " + Quoted(name);
    if (!a.is_object()) Fail(where, "not an object");
    SkeletonData::Animation animation;
    animation.name = name;
    animation.duration = Required(a, "duration", where);
    if (animation.duration <= 0) Fail(where, "\"duration\" must be above 0");
    for (const auto& [boneName, timelines] : Object(a, "bones", where).items()) {
        const std::string at = where + ": bone " + Quoted(boneName);
        const int bone = data.FindBone(boneName);
        if (bone < 0) Fail(where, "bone " + Quoted(boneName) + " is not in the skeleton");
        if (!timelines.is_object()) Fail(at, "not an object");
        for (const auto& [kindName, keys] : timelines.items()) {
            Kind kind = Kind::Rotate;
            if (kindName == "translate") {
                kind = Kind::Translate;
            } else if (kindName == "scale") {
                kind = Kind::Scale;
            } else if (kindName != "rotate") {
                Fail(at, Quoted(kindName) + " is not a timeline (rotate, translate or scale)");
            }
            animation.timelines.push_back(
                {bone, kind, ReadKeys(keys, kind, animation.duration, at + ": " + kindName)});
        }
    }
    return animation;
}

std::vector<SkeletonData::Key> SkeletonReader::ReadKeys(const json& keys,
                                                        SkeletonData::Timeline::Kind kind,
                                                        float duration,
                                                        const std::string& where) const {
    using Ease = SkeletonData::Ease;
    if (!keys.is_array() || keys.empty()) Fail(where, "needs a list of keys");
    std::vector<SkeletonData::Key> out;
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string at = where + " key " + std::to_string(i);
        const json& k = keys[i];
        if (!k.is_object()) Fail(at, "not an object");
        SkeletonData::Key key{Required(k, "time", at), 0, 0};
        if (key.time < 0 || key.time > duration) {
            Fail(at, "time " + Decimal(key.time) + " is outside the duration " + Decimal(duration));
        }
        if (!out.empty() && key.time < out.back().time) {
            Fail(at, "comes before the key ahead of it");
        }
        if (kind == SkeletonData::Timeline::Kind::Rotate) {
            key.x = Number(k, "angle", 0, at);
        } else {
            const float rest = kind == SkeletonData::Timeline::Kind::Scale ? 1.f : 0.f;
            key.x = Number(k, "x", rest, at);
            key.y = Number(k, "y", rest, at);
        }
        const std::string ease = k.contains("ease") ? Text(k, "ease", at) : "linear";
        if (ease == "in") {
            key.ease = Ease::In;
        } else if (ease == "out") {
            key.ease = Ease::Out;
        } else if (ease == "inout") {
            key.ease = Ease::InOut;
        } else if (ease != "linear") {
            Fail(at, "unknown ease " + Quoted(ease) + " (linear, in, out or inout)");
        }
        out.push_back(key);
    }
    return out;
}
}  // namespace

int SkeletonData::FindBone(std::string_view name) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const Animation& a : animations) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

std::vector<int> SkeletonData::DrawOrder() const {
    std::vector<int> order(bones.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return bones[static_cast<size_t>(a)].drawOrder < bones[static_cast<size_t>(b)].drawOrder;
    });
    return order;
}

std::shared_ptr<SkeletonData> LoadSkeleton(std::string_view json, const std::string& file) {
    return SkeletonReader(file).Read(json);
}

std::vector<Vec3> SkeletonData::RestScales() const {
    std::vector<Vec3> scale(bones.size(), Vec3{1, 1, 1});
    for (size_t i = 0; i < bones.size(); ++i) {
        const Bone& b = bones[i];
        const bool hasParent = b.parent >= 0 && static_cast<size_t>(b.parent) < i;
        const Vec3 parent = hasParent ? scale[static_cast<size_t>(b.parent)] : Vec3{1, 1, 1};
        scale[i] = {parent.x * b.scaleX, parent.y * b.scaleY, 1};
    }
    return scale;
}

std::vector<std::pair<SpriteRef, Vec3>> SkeletonData::RestPoseSprites() const {
    const std::vector<Vec3> scale = RestScales();
    std::vector<std::pair<SpriteRef, Vec3>> sprites;
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].sprite) sprites.emplace_back(bones[i].sprite, scale[i]);
    }
    return sprites;
}
