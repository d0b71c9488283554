#include "engine/gfx/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/gfx/shape_sprite.h"
#include "engine/io/json_fields.h"

namespace {
// A sprite bigger than this is a slip of the pen, and would cost a huge texture.
constexpr float kMaxSpriteSize = 20;
// Draw orders are small whole numbers; the bound keeps the read inside an int.
constexpr int kMaxDrawOrder = 1000;

// Streams the number so a message reads 0.5, where std::to_string would give 0.500000.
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
    float Size(JsonValue object, const char* key, const std::string& where) const;
    int DrawOrder(JsonValue bone, const std::string& where) const;
    float Blur(JsonValue sprite, const std::string& where) const;

    SkeletonData::Bone ReadBone(JsonValue b, const SkeletonData& data, size_t index) const;
    SpriteRef ReadSprite(JsonValue s, const std::string& name, const std::string& where) const;
    ShapeSprite::Shape ReadShape(JsonValue s, const std::string& where) const;
    SkeletonData::Animation ReadAnimation(const std::string& name, JsonValue a,
                                          const SkeletonData& data) const;
    std::vector<SkeletonData::Key> ReadKeys(JsonValue keys, SkeletonData::Timeline::Kind kind,
                                            float duration, const std::string& where) const;
};

// Reads a dimension that must be given, for sprites and shapes alike. Zero and negatives are
// refused and exactly 20 passes.
float SkeletonReader::Size(JsonValue object, const char* key, const std::string& where) const {
    const float v = Required(object, key, where);
    if (v <= 0 || v > kMaxSpriteSize) {
        // The cast to int makes the message say 20 and not 20.000000.
        Fail(where, Quoted(key) + " must be above 0 and at most " +
                        std::to_string(static_cast<int>(kMaxSpriteSize)));
    }
    return v;
}

int SkeletonReader::DrawOrder(JsonValue bone, const std::string& where) const {
    const float v = Number(bone, "order", 0, where);
    if (v != std::trunc(v) || std::abs(v) > static_cast<float>(kMaxDrawOrder)) {
        Fail(where, "\"order\" is " + Decimal(v) + ", not a whole number from " +
                        std::to_string(-kMaxDrawOrder) + " to " + std::to_string(kMaxDrawOrder));
    }
    return static_cast<int>(v);
}

// The blur becomes a radius in pixels, an int; one wider than the largest sprite softens nothing
// more and would not fit.
float SkeletonReader::Blur(JsonValue sprite, const std::string& where) const {
    const float v = std::max(0.f, Number(sprite, "blur", 0, where));
    if (v > kMaxSpriteSize) {
        Fail(where, "\"blur\" is " + Decimal(v) + ", above " +
                        std::to_string(static_cast<int>(kMaxSpriteSize)));
    }
    return v;
}

std::shared_ptr<SkeletonData> SkeletonReader::Read(std::string_view text) const {
    const JsonDocument document = Parse(text);
    const JsonValue doc = document.Root();
    if (!doc.IsObject()) Fail("", "not a JSON object");
    const auto bones = doc.Find("bones");
    if (!bones || !bones->IsArray() || bones->size() == 0) {
        // Code after a Fail counts on it not returning: the loop below dereferences bones without
        // another test.
        Fail("", "needs a \"bones\" list");
    }

    auto data = std::make_shared<SkeletonData>();
    for (size_t i = 0; i < bones->size(); ++i) {
        // ReadBone runs before the push, so data holds just bones 0 to i - 1 while bone i is read.
        // A bone that names itself or a later one as parent therefore fails.
        data->bones.push_back(ReadBone((*bones)[i], *data, i));
    }
    if (doc.Contains("animations")) {
        // Needs the complete bone list, since timelines store bone indices.
        for (const auto& [name, a] : Object(doc, "animations", "").Members()) {
            data->animations.push_back(ReadAnimation(std::string(name), a, *data));
        }
    }
    return data;
}

SkeletonData::Bone SkeletonReader::ReadBone(JsonValue b, const SkeletonData& data,
                                            size_t index) const {
    const std::string at = "bone " + std::to_string(index);
    if (!b.IsObject()) Fail(at, "not an object");
    SkeletonData::Bone bone;
    bone.name = Text(b, "name", at);
    const std::string where = "bone " + Quoted(bone.name);
    if (data.FindBone(bone.name) >= 0) Fail(at, where + " is defined twice");
    if (b.Contains("parent")) {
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
    bone.drawOrder = DrawOrder(b, where);
    if (b.Contains("sprite")) {
        JsonValue sprite = Object(b, "sprite", where);
        bone.sprite = ReadSprite(sprite, bone.name, where + ": sprite");
        bone.spriteX = Number(sprite, "x", 0, where + ": sprite");
        bone.spriteY = Number(sprite, "y", 0, where + ": sprite");
    }
    return bone;
}

SpriteRef SkeletonReader::ReadSprite(JsonValue s, const std::string& name,
                                     const std::string& where) const {
    ShapeSprite sprite;
    sprite.width = Size(s, "width", where);
    sprite.height = Size(s, "height", where);
    sprite.blur = Blur(s, where);
    const auto shapes = s.Find("shapes");
    if (!shapes || !shapes->IsArray() || shapes->size() == 0) {
        Fail(where, "needs a \"shapes\" list");
    }
    for (size_t i = 0; i < shapes->size(); ++i) {
        sprite.shapes.push_back(ReadShape((*shapes)[i], where + " shape " + std::to_string(i)));
    }
    return sprite.Make(name);
}

ShapeSprite::Shape SkeletonReader::ReadShape(JsonValue s, const std::string& where) const {
    using Kind = ShapeSprite::Shape::Kind;
    if (!s.IsObject()) Fail(where, "not an object");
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
    // ColorOf is handed a fallback, so the missing colour is refused here, before that fallback
    // could stand in for it.
    if (!s.Contains("color")) Fail(where, "needs \"color\"");
    shape.color = ColorOf(s, "color", Color{}, where);
    // A polygon is described by its points alone and returns early; position, size, radius and
    // bottom colour in its JSON are not read.
    if (shape.kind == Kind::Polygon) {
        const auto points = s.Find("points");
        // The list is flat, x and y by turns: 6 numbers make a triangle, 7 fail as an odd count, 8
        // make four corners.
        if (!points || !points->IsArray() || points->size() < 6 || points->size() % 2 != 0) {
            Fail(where, "needs \"points\": at least three x, y pairs");
        }
        for (size_t i = 0; i < points->size(); ++i) {
            const auto v = AsFloat((*points)[i]);
            if (!v) {
                Fail(where, "\"points\" holds " + Dump((*points)[i]) + ", not a number in range");
            }
            shape.points.push_back(*v);
        }
        if (s.Contains("outline")) Fail(where, "a polygon takes no outline");
        return shape;
    }
    shape.x = Number(s, "x", 0, where);
    shape.y = Number(s, "y", 0, where);
    shape.width = Size(s, "width", where);
    shape.height = Size(s, "height", where);
    shape.radius = std::max(0.f, Number(s, "radius", 0, where));
    // Falls back to the main colour, so a shape without "colorBottom" has the same colour at both
    // ends.
    shape.colorBottom = ColorOf(s, "colorBottom", shape.color, where);
    // Without "outline" the colour has alpha 0, whatever width is given below.
    shape.outline = ColorOf(s, "outline", Color{0, 0, 0, 0}, where);
    shape.outlineWidth = std::max(0.f, Number(s, "outlineWidth", 0, where));
    return shape;
}

SkeletonData::Animation SkeletonReader::ReadAnimation(const std::string& name, JsonValue a,
                                                      const SkeletonData& data) const {
    using Kind = SkeletonData::Timeline::Kind;
    const std::string where = "animation " + Quoted(name);
    if (!a.IsObject()) Fail(where, "not an object");
    SkeletonData::Animation animation;
    animation.name = name;
    animation.duration = Required(a, "duration", where);
    // A looping view divides by the duration, so zero is refused along with negatives.
    if (animation.duration <= 0) Fail(where, "\"duration\" must be above 0");
    for (const auto& [boneName, timelines] : Object(a, "bones", where).Members()) {
        const std::string at = where + ": bone " + Quoted(boneName);
        const int bone = data.FindBone(boneName);
        // The timeline keeps the index and not the name, so bones must not be reordered once
        // animations are read.
        if (bone < 0) Fail(where, "bone " + Quoted(boneName) + " is not in the skeleton");
        if (!timelines.IsObject()) Fail(at, "not an object");
        for (const auto& [kindName, keys] : timelines.Members()) {
            // Rotate is preset, so the last branch below only has to refuse names that are none of
            // the three.
            Kind kind = Kind::Rotate;
            if (kindName == "translate") {
                kind = Kind::Translate;
            } else if (kindName == "scale") {
                kind = Kind::Scale;
            } else if (kindName != "rotate") {
                Fail(at, Quoted(kindName) + " is not a timeline (rotate, translate or scale)");
            }
            animation.timelines.push_back(
                {bone, kind,
                 ReadKeys(keys, kind, animation.duration, at + ": " + std::string(kindName))});
        }
    }
    return animation;
}

std::vector<SkeletonData::Key> SkeletonReader::ReadKeys(JsonValue keys,
                                                        SkeletonData::Timeline::Kind kind,
                                                        float duration,
                                                        const std::string& where) const {
    using Ease = SkeletonData::Ease;
    // SkeletonView's Sample reads the first and last key straight away, so an empty list must not
    // get through.
    if (!keys.IsArray() || keys.size() == 0) Fail(where, "needs a list of keys");
    std::vector<SkeletonData::Key> out;
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string at = where + " key " + std::to_string(i);
        const JsonValue k = keys[i];
        if (!k.IsObject()) Fail(at, "not an object");
        // A rotate key uses x alone; its y stays 0.
        SkeletonData::Key key{Required(k, "time", at), 0, 0};
        // Both ends are allowed: with a duration of 2, times 0 and 2 pass and 2.1 fails.
        if (key.time < 0 || key.time > duration) {
            Fail(at, "time " + Decimal(key.time) + " is outside the duration " + Decimal(duration));
        }
        // Equal times pass, which lets an animation jump: with keys at 0, 1, 1 and 2, the value
        // heads for the first key at 1 and continues from the second.
        if (!out.empty() && key.time < out.back().time) {
            Fail(at, "comes before the key ahead of it");
        }
        if (kind == SkeletonData::Timeline::Kind::Rotate) {
            key.x = Number(k, "angle", 0, at);
        } else {
            // A missing field takes the value that changes nothing, factor 1 or offset 0. A scale
            // key with just "x": 1.03 widens the bone and leaves its height.
            const float rest = kind == SkeletonData::Timeline::Kind::Scale ? 1.f : 0.f;
            key.x = Number(k, "x", rest, at);
            key.y = Number(k, "y", rest, at);
        }
        // "linear" needs no branch of its own below, because Key starts out with it.
        const std::string ease = k.Contains("ease") ? Text(k, "ease", at) : "linear";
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

// Searches from the front, so a lookup costs time in proportion to the bone count.
int SkeletonData::FindBone(std::string_view name) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The pointer leads into the animations vector and holds only while that vector is neither changed
// nor destroyed. Gives null for an unknown name.
const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const Animation& a : animations) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

std::vector<int> SkeletonData::DrawOrder() const {
    std::vector<int> order(bones.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // The sort must be stable to keep bone order among equals: orders 3, 0, 3 give the indices 1,
    // 0, 2.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return bones[static_cast<size_t>(a)].drawOrder < bones[static_cast<size_t>(b)].drawOrder;
    });
    return order;
}

std::shared_ptr<SkeletonData> LoadSkeleton(std::string_view json, const std::string& file) {
    return SkeletonReader(file).Read(json);
}

// One forward pass is enough because a parent's scale is finished before its children need it. A
// parent at 2 with a child at 0.5 gives the child 1.
std::vector<Vec3> SkeletonData::RestScales() const {
    std::vector<Vec3> scale(bones.size(), Vec3{1, 1, 1});
    for (size_t i = 0; i < bones.size(); ++i) {
        const Bone& b = bones[i];
        // A parent index at or past the bone's own would read a scale not worked out yet, so such
        // a bone is treated as a root.
        const bool hasParent = b.parent >= 0 && static_cast<size_t>(b.parent) < i;
        const Vec3 parent = hasParent ? scale[static_cast<size_t>(b.parent)] : Vec3{1, 1, 1};
        scale[i] = {parent.x * b.scaleX, parent.y * b.scaleY, 1};
    }
    return scale;
}

// Bones without a sprite are skipped, so positions in the result are not bone indices.
std::vector<std::pair<SpriteRef, Vec3>> SkeletonData::RestPoseSprites() const {
    const std::vector<Vec3> scale = RestScales();
    std::vector<std::pair<SpriteRef, Vec3>> sprites;
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].sprite) sprites.emplace_back(bones[i].sprite, scale[i]);
    }
    return sprites;
}
