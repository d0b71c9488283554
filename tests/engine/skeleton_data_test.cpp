#include "engine/gfx/skeleton_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/content_error.h"

namespace {
using nlohmann::json;

json Ellipse() {
    return {{"kind", "ellipse"},      {"width", 1},          {"height", 1}, {"color", "#ffcc00"},
            {"outline", "#33220080"}, {"outlineWidth", 0.05}};
}

// In nlohmann's brace lists, a list whose elements are all pairs starting with a string becomes an
// object, and other lists become arrays, so one pair of braces more or less can change the type.
// Bones are listed parent first, and the tests below rely on the indices: root 0, body 1, eye 2.
json Skeleton() {
    return {
        {"bones",
         {{{"name", "root"}},
          {{"name", "body"},
           {"parent", "root"},
           {"y", 1.5},
           {"order", 2},
           {"sprite", {{"width", 1}, {"height", 1}, {"y", 0.25}, {"shapes", {Ellipse()}}}}},
          {{"name", "eye"},
           {"parent", "body"},
           {"x", 0.3},
           {"rotation", 10},
           {"order", 1},
           {"sprite",
            {{"width", 0.4},
             {"height", 0.4},
             {"shapes",
              {{{"kind", "polygon"},
                {"points", {0, 0.2, -0.2, -0.2, 0.2, -0.2}},
                {"color", "#000000"}}}}}}}}},
        {"animations",
         {{"blink",
           {{"duration", 1.5},
            {"bones",
             {{"eye", {{"scale", {{{"time", 0}}, {{"time", 0.1}, {"y", 0.1}, {"ease", "inout"}}}}}},
              {"body",
               {{"rotate", {{{"time", 1}, {"angle", -5}}}},
                {"translate", {{{"time", 0}, {"x", 0.5}}}}}}}}}}}}};
}

// `change` works on a fresh document, so cases cannot affect each other.
std::string Text(const std::function<void(json&)>& change) {
    json doc = Skeleton();
    change(doc);
    return doc.dump(2);
}
}  // namespace

TEST(SkeletonDataTest, ReadsBonesSpritesAndAnimations) {
    const auto data = LoadSkeleton(Text([](json&) {}), "characters/pip.json");
    ASSERT_EQ(data->bones.size(), 3u);
    const SkeletonData::Bone& eye = data->bones[2];
    EXPECT_EQ(eye.parent, 1);
    EXPECT_FLOAT_EQ(eye.x, 0.3f);
    EXPECT_FLOAT_EQ(eye.rotation, 10);
    // A bone without a parent has -1; the others hold the index of the parent in `bones`.
    EXPECT_EQ(data->bones[0].parent, -1);
    EXPECT_FALSE(data->bones[0].sprite);
    ASSERT_TRUE(data->bones[1].sprite);
    EXPECT_FLOAT_EQ(data->bones[1].spriteY, 0.25f);
    EXPECT_FLOAT_EQ(eye.sprite->width(), 0.4f);
    // Drawing follows "order", not the list: root gives none and comes first, then eye with 1 and
    // body with 2, hence the indices 0, 2, 1.
    EXPECT_EQ(data->DrawOrder(), (std::vector<int>{0, 2, 1}));

    const SkeletonData::Animation* blink = data->FindAnimation("blink");
    ASSERT_NE(blink, nullptr);
    EXPECT_FLOAT_EQ(blink->duration, 1.5f);
    // Each kind of movement of a bone is a timeline: scale for the eye, rotate and translate for
    // the body. The loop tells them apart by kind and so does not depend on their order.
    ASSERT_EQ(blink->timelines.size(), 3u);
    for (const SkeletonData::Timeline& t : blink->timelines) {
        const SkeletonData::Key& k = t.keys.back();
        if (t.kind == SkeletonData::Timeline::Kind::Scale) {
            EXPECT_EQ(t.bone, 2);
            EXPECT_FLOAT_EQ(k.x, 1);  // a factor left out is 1, an offset left out 0
            EXPECT_FLOAT_EQ(k.y, 0.1f);
            EXPECT_EQ(k.ease, SkeletonData::Ease::InOut);
        } else if (t.kind == SkeletonData::Timeline::Kind::Translate) {
            EXPECT_FLOAT_EQ(k.x, 0.5f);
            EXPECT_FLOAT_EQ(k.y, 0);
        } else {
            // A rotate key has one number, the angle, and it is kept in `x`.
            EXPECT_FLOAT_EQ(k.x, -5);
            EXPECT_EQ(k.ease, SkeletonData::Ease::Linear);
        }
    }
    EXPECT_EQ(data->FindAnimation("dance"), nullptr);
}

TEST(SkeletonDataTest, RejectsMalformedContentWithTheFileAndTheProblem) {
    struct Case {
        std::function<void(json&)> change;
        const char* problem;
    };
    auto bone = [](json& d, int i) -> json& { return d["bones"][static_cast<size_t>(i)]; };
    auto shape = [bone](json& d) -> json& { return bone(d, 1)["sprite"]["shapes"][0]; };
    auto blink = [](json& d) -> json& { return d["animations"]["blink"]; };
    const Case cases[] = {
        {[](json& d) { d.erase("bones"); }, "needs a \"bones\" list"},
        {[](json& d) { d = json::array(); }, "not a JSON object"},
        {[bone](json& d) { bone(d, 2)["parent"] = "head"; },
         "bone \"eye\": parent \"head\" is not a bone defined before it"},
        {[bone](json& d) { bone(d, 1)["parent"] = "eye"; },
         "parent \"eye\" is not a bone defined before it"},
        {[bone](json& d) { bone(d, 2)["name"] = "body"; },
         "bone 2: bone \"body\" is defined twice"},
        {[bone](json& d) { bone(d, 1).erase("name"); }, "bone 1: needs \"name\""},
        {[bone](json& d) { bone(d, 2)["x"] = "0.3"; },
         "bone \"eye\": \"x\" is \"0.3\", not a number"},
        {[bone](json& d) { bone(d, 2)["rotation"] = true; }, "\"rotation\" is true, not a number"},
        {[shape](json& d) { shape(d)["kind"] = "star"; },
         "bone \"body\": sprite shape 0: unknown kind \"star\" (ellipse, rect or polygon)"},
        {[shape](json& d) { shape(d)["color"] = "#ffcc0"; }, "\"color\" is #ffcc0, not a colour"},
        {[shape](json& d) { shape(d)["outline"] = "red"; }, "\"outline\" is red, not a colour"},
        {[shape](json& d) { shape(d).erase("color"); }, "shape 0: needs \"color\""},
        {[shape](json& d) { shape(d)["width"] = 0; }, "\"width\" must be above 0"},
        {[bone](json& d) { bone(d, 1)["sprite"]["height"] = 500; },
         "sprite: \"height\" must be above 0"},
        {[bone](json& d) { bone(d, 2)["order"] = 3444444444444444; },
         "bone \"eye\": \"order\" is 3.44444e+15, not a whole number from -1000 to 1000"},
        {[bone](json& d) { bone(d, 1)["order"] = -2147483649.0; }, "\"order\" is -2.14748e+09"},
        {[bone](json& d) { bone(d, 1)["order"] = 1001; }, "\"order\" is 1001, not a whole"},
        {[bone](json& d) { bone(d, 1)["order"] = 2.5; }, "\"order\" is 2.5, not a whole"},
        {[bone](json& d) { bone(d, 1)["sprite"]["blur"] = 1e30; },
         "bone \"body\": sprite: \"blur\" is 1e+30, above 20"},
        {[bone](json& d) { bone(d, 1)["sprite"]["shapes"] = json::array(); },
         "needs a \"shapes\" list"},
        {[bone](json& d) {
             bone(d, 2)["sprite"]["shapes"][0]["points"] = {0, 0, 1, 1};
         },
         "needs \"points\": at least three x, y pairs"},
        {[bone](json& d) { bone(d, 2)["sprite"]["shapes"][0]["points"][3] = 1e300; },
         "\"points\" holds 1e+300, not a number in range"},
        {[bone](json& d) { bone(d, 1)["x"] = -1e300; }, "\"x\" is out of range"},
        {[bone](json& d) { bone(d, 2)["sprite"]["shapes"][0]["points"][3] = "a"; },
         "\"points\" holds \"a\", not a number"},
        {[blink](json& d) {
             blink(d)["bones"]["tail"] = {{"rotate", {{{"time", 0}}}}};
         },
         "animation \"blink\": bone \"tail\" is not in the skeleton"},
        {[blink](json& d) {
             blink(d)["bones"]["eye"]["spin"] = {{{"time", 0}}};
         },
         "bone \"eye\": \"spin\" is not a timeline (rotate, translate or scale)"},
        {[blink](json& d) { blink(d)["bones"]["body"]["rotate"][0]["time"] = 2; },
         "rotate key 0: time 2 is outside the duration 1.5"},
        {[blink](json& d) { blink(d)["bones"]["eye"]["scale"][1]["time"] = -1; },
         "time -1 is outside"},
        {[blink](json& d) { blink(d)["bones"]["eye"]["scale"][0]["time"] = 0.5; },
         "scale key 1: comes before the key ahead of it"},
        {[blink](json& d) { blink(d)["bones"]["eye"]["scale"][1]["ease"] = "bouncy"; },
         "unknown ease \"bouncy\" (linear, in, out or inout)"},
        {[blink](json& d) { blink(d)["bones"]["eye"]["scale"][1]["y"] = "thin"; },
         "scale key 1: \"y\" is \"thin\", not a number"},
        {[blink](json& d) { blink(d)["bones"]["eye"]["scale"][1].erase("time"); },
         "needs \"time\""},
        {[blink](json& d) { blink(d)["duration"] = 0; },
         "animation \"blink\": \"duration\" must be above 0"},
        {[blink](json& d) { blink(d).erase("bones"); }, "animation \"blink\": needs \"bones\""},
        {[](json& d) {
             d["animations"] = {1, 2};
         },
         "\"animations\" is not an object"},
    };
    for (const Case& c : cases) {
        try {
            LoadSkeleton(Text(c.change), "characters/pip.json");
            ADD_FAILURE() << "accepted: " << c.problem;
        } catch (const ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.problem), std::string::npos) << what;
            EXPECT_EQ(what.rfind("characters/pip.json: ", 0), 0u) << what;
        }
    }
}

TEST(SkeletonDataTest, ANumberTooLargeForAnyTypeIsAContentError) {
    try {
        // 1e999 is beyond even a double, so the parser itself gives up, and the expected message
        // names neither a bone nor a line.
        LoadSkeleton("{\"bones\": [{\"name\": \"root\", \"x\": 1e999}]}", "pip.json");
        ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), "pip.json: holds a number too large to read");
    }
}

TEST(SkeletonDataTest, BrokenJsonNamesTheLine) {
    try {
        LoadSkeleton("{\n  \"bones\": [\n    {\"name\": \"root\",}\n  ]\n}\n", "pip.json");
        ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
        // The comma before the closing brace is on the third line of the text.
        EXPECT_EQ(e.line(), 3);
        EXPECT_EQ(std::string(e.what()), "pip.json:3: not valid JSON");
    }
}

// A child's sprite is drawn at its own scale times every parent's, as the view poses it at rest.
TEST(SkeletonDataTest, RestPoseSpritesCarryTheScalesOfTheirChainOfBones) {
    const auto data = LoadSkeleton(Text([](json& doc) {
                                       doc["bones"][0]["scaleX"] = 2;
                                       doc["bones"][1]["scaleY"] = 0.5;
                                       doc["bones"][2]["scaleX"] = 3;
                                   }),
                                   "characters/pip.json");
    const auto sprites = data->RestPoseSprites();
    ASSERT_EQ(sprites.size(), 2u) << "the root carries no sprite";
    // The list follows the bones, not the drawing order, in which the eye comes before the body.
    EXPECT_EQ(sprites[0].first, data->bones[1].sprite);
    // The body has scaleY 0.5 and its parent scaleX 2, giving 2 and 0.5. The eye multiplies its
    // own scaleX 3 into that: 3 * 2 = 6, with 0.5 inherited.
    EXPECT_EQ(sprites[0].second, (Vec3{2, 0.5f, 1}));
    EXPECT_EQ(sprites[1].first, data->bones[2].sprite);
    EXPECT_EQ(sprites[1].second, (Vec3{6, 0.5f, 1}));
}
