/*
 * Checks how the ad configuration and the house ad cards are parsed, first from the shipped
 * content directory and then from JSON held in the tests. The malformed inputs are run from tables
 * that pair a text with the exact message of the ContentError it must raise. The parsers take a
 * file name as their second argument, and it comes back as the start of each expected message.
 */
#include "services/ad_content.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/content_error.h"

namespace {
TEST(AdContentTest, TheShippedConfigurationAndCardsLoad) {
    const AdContent content = LoadAdContent(TESSARO_CONTENT_DIR);
    EXPECT_FALSE(content.data.IsModeTest);
    // The platform value Other yields the Android record, so the shipped Android settings are what
    // gets checked here.
    const AdmobInfor& android = content.data.For(RunningPlatform::Other).Admob;
    EXPECT_FALSE(android.AdmobBannerId.empty());
    EXPECT_FALSE(android.AdmobFullId.empty());
    EXPECT_FALSE(android.AdmobVideoId.empty());
    EXPECT_TRUE(android.IsUseBanner && android.IsUseFull && android.IsUseVideo);
    EXPECT_EQ(android.BannerPosition, AdSdk::AdPosition::Bottom);
    std::vector<std::string> games;
    for (const HouseAdCard& c : content.cards) games.push_back(c.name);
    EXPECT_EQ(games, (std::vector<std::string>{"Quarrio", "Popsy", "Quadrel", "Mindleworks"}));
}

// An object that names a single field must change that field alone. The text sets IsUseVideo to
// false for Android, so the other Android fields and the whole iOS record have to come out with
// their defaults.
TEST(AdContentTest, AFieldLeftOutKeepsTheDefaultOfANewRecord) {
    const ApiData data = ParseApiData(R"({"AndroidInfor": {"Admob": {"IsUseVideo": false}}})", "f");
    const AdmobInfor& a = data.AndroidInfor.Admob;
    EXPECT_TRUE(a.AdmobFullId.empty());
    EXPECT_TRUE(a.IsUseBanner);
    EXPECT_TRUE(a.IsUseFull);
    EXPECT_FALSE(a.IsUseVideo);
    EXPECT_EQ(a.BannerSize, "SmartBanner");
    EXPECT_EQ(a.BannerPosition, AdSdk::AdPosition::Bottom);
    EXPECT_TRUE(data.IosInfor.Admob.IsUseVideo);
}

struct Malformed {
    const char* text;
    const char* message;
};

TEST(AdContentTest, AMalformedConfigurationIsAClearContentError) {
    // Nested fields are reported by their dotted path, as in IosInfor.Admob.AdmobFullId. The
    // syntax error carries a line number instead: the broken token "tru" stands after the first
    // newline, hence "ads.json:2".
    const Malformed cases[] = {
        {"{\n\"IsModeTest\": tru\n}", "ads.json:2: not valid JSON"},
        {"[]", "ads.json: not a JSON object"},
        {R"({"IsModeTest": 1})", "ads.json: IsModeTest is not true or false"},
        {R"({"IsModTest": true})", "ads.json: the file has no field \"IsModTest\""},
        {R"({"IosInfor": []})", "ads.json: IosInfor is not an object"},
        {R"({"IosInfor": {"Admob": {"AdmobFullId": 7}}})",
         "ads.json: IosInfor.Admob.AdmobFullId is not a text"},
        {R"({"AndroidInfor": {"Admob": {"BannerPosition": "Middle"}}})",
         "ads.json: AndroidInfor.Admob.BannerPosition is \"Middle\", not \"Top\" or \"Bottom\""},
        {R"({"AndroidInfor": {"Admob": {"IsUseFul": false}}})",
         "ads.json: AndroidInfor.Admob has no field \"IsUseFul\""},
    };
    for (const Malformed& c : cases) {
        try {
            ParseApiData(c.text, "ads.json");
            // ADD_FAILURE does not end the test, so one wrongly accepted text still lets the
            // remaining cases run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(AdContentTest, MalformedCardsAreAClearContentError) {
    const std::string game =
        R"({"name": "Popsy", "tagline": "Pop", "colors": ["#ffffff", "#000000"]})";
    // Games are numbered from 1 in the messages. The overlong tagline has 37 bytes against the
    // limit of 32.
    const Malformed cases[] = {
        {R"({"games": []})", "cards.json: needs a \"games\" list of at least one game"},
        {R"({"games": [{"tagline": "x", "colors": ["#ffffff", "#000000"]}]})",
         "cards.json: game 1 needs \"name\", a text"},
        {R"({"games": [{"name": "Popsy", "tagline": "x", "colors": ["#fff", "#000000"]}]})",
         "cards.json: game 1: a colour is written #rrggbb"},
        {R"({"games": [{"name": "Popsy", "tagline": "x", "colors": ["#ffffff"]}]})",
         "cards.json: game 1 needs \"colors\", a light and a deep one"},
        {R"({"games": [{"name": "Popsy", "tagline": "a tagline far too long for the banner",
             "colors": ["#ffffff", "#000000"]}]})",
         "cards.json: game 1: \"tagline\" is longer than 32 bytes"},
    };
    for (const Malformed& c : cases) {
        try {
            ParseHouseAdCards(c.text, "cards.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // The counterpart to the rejections: a complete card in the same list form is accepted.
    EXPECT_EQ(ParseHouseAdCards(R"({"games": [)" + game + "]}", "cards.json").size(), 1u);
}
}  // namespace
