/*
 * Checks that calls made on an Input reach a listener as JSON arrays which can be written as text,
 * decoded and made again on a fresh Input with the same outcome. Heard collects the calls and Read
 * takes a snapshot, so that two inputs can be compared. One test walks the kInputFeeds tuple, so
 * an entry whose method stays silent, tells twice or shares a name fails. The last hands malformed
 * calls to DecodeInputFeed and looks for the reason it gives.
 */
#include "engine/core/input_feeds.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {
using nlohmann::json;

// What a listener hears.
struct Heard {
    std::vector<json> calls;
    explicit Heard(Input& input) {
        // The listener keeps a pointer to this object, so a Heard must stay where it was built for
        // as long as its Input is fed.
        input.SetListener([this](const json& call) { calls.push_back(call); });
    }
};

// Everything a frame can read of an Input for the keys it is asked about.
struct Seen {
    bool held, pressed, released;
    Vec3 position;
    std::vector<bool> keys;
    bool operator==(const Seen&) const = default;
};

Seen Read(const Input& input, const std::vector<std::string>& keys) {
    Seen s{input.GetMouseButton(),
           input.GetMouseButtonDown(),
           input.GetMouseButtonUp(),
           input.mousePosition(),
           {}};
    // One flag for each key in the order asked, so two snapshots compare only when made from the
    // same list.
    for (const std::string& k : keys) s.keys.push_back(input.GetKeyDown(k));
    return s;
}
}  // namespace

TEST(InputFeedsTest, ARecordedFrameMadeAgainGivesTheSameInputAndTheSameCalls) {
    Input played;
    Heard recording(played);
    played.PointerDown({360.25f, 990.5f, 0});
    played.PointerMove({354.0299987792969f, 990.541748046875f, 0});
    played.KeyDown("Escape");
    played.KeyDown("Space");
    played.PointerUp();
    played.PointerUp();  // a second release changes nothing, but was made

    Input replayed;
    Heard again(replayed);
    for (const json& call : recording.calls) {
        // Through the text a recording keeps, as a replay reads it.
        const json read = json::parse(call.dump());
        std::string problem;
        const auto make = DecodeInputFeed(read, problem);
        // A refused call decodes to something that tests false, so stop here rather than call it.
        ASSERT_TRUE(make) << problem;
        make(replayed);
    }
    EXPECT_EQ(again.calls, recording.calls);
    const std::vector<std::string> keys{"Escape", "Space", "Return"};
    EXPECT_EQ(Read(replayed, keys), Read(played, keys));
    // The point's z is not part of the call.
    EXPECT_EQ(recording.calls.front(), json::parse(R"(["down", 360.25, 990.5])"));
}

TEST(InputFeedsTest, EveryFeedTellsItsOwnCallUnderANameOfItsOwn) {
    // A feed method that forgets to tell would go unrecorded: each is made here by its entry.
    std::set<std::string> names;
    std::apply(
        [&names](const auto&... feed) {
            auto one = [&names]<auto Method>(const InputFeed<Method>& f) {
                Input input;
                Heard heard(input);
                typename input_feed::Arguments<decltype(Method)>::Values values;
                std::apply([&input](const auto&... v) { (input.*Method)(v...); }, values);
                // ASSERT returns from this lambda only, so the remaining entries are still tried.
                ASSERT_EQ(heard.calls.size(), 1u) << f.name;
                EXPECT_EQ(heard.calls[0][0], f.name);
                EXPECT_TRUE(names.insert(f.name).second) << f.name << " is named twice";
            };
            (one(feed), ...);
        },
        kInputFeeds);
    EXPECT_EQ(names.size(), std::tuple_size_v<std::remove_cv_t<decltype(kInputFeeds)>>);
}

TEST(InputFeedsTest, ACallNoFeedTakesIsRefusedWithWhy) {
    const struct {
        const char* call;
        const char* says;
    } cases[] = {
        {R"({"down": [1, 2]})", "[name, arguments...]"},
        {R"([])", "[name, arguments...]"},
        {R"([7, 1, 2])", "[name, arguments...]"},
        {R"(["jump"])", "\"jump\" is no kind of input"},
        {R"(["down", 1])", "\"down\" are not what it takes"},
        {R"(["down", 1, 2, 3])", "\"down\" are not what it takes"},
        {R"(["down", "1", 2])", "\"down\" are not what it takes"},
        {R"(["move", 1e300, 2])", "\"move\" are not what it takes"},
        {R"(["up", true])", "\"up\" are not what it takes"},
        {R"(["key"])", "\"key\" are not what it takes"},
        {R"(["key", 13])", "\"key\" are not what it takes"},
    };
    // In the "move" case 1e300 is good JSON but far beyond a float, so it is refused just as text
    // or a missing argument is.
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(DecodeInputFeed(json::parse(c.call), problem)) << c.call;
        EXPECT_NE(problem.find(c.says), std::string::npos) << c.call << ": " << problem;
    }
}
