/*
 * Checks the parser that turns lines of a game's name and its link into one field per game. Most
 * tests hand it text in memory and compare the links, or the whole message of the ContentError
 * thrown for a bad file. The last one loads the shipped file and checks that its links have the
 * form of store pages.
 */
#include "boot/cross_ads_links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/content_error.h"

namespace {
// The parser gets its text directly; this name is what its messages must begin with.
const std::string kName = "content/cross_promo.txt";

// Each entry ends in a newline, so the nth entry is line n of the text, counting from 1.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

const std::string kQuarrio = "Quarrio https://q.example/app?id=quarrio";
const std::string kPopsy = "Popsy https://p.example/app?id=popsy";
// The one plain http link among the four, so that both accepted schemes are covered.
const std::string kQuadrel = "Quadrel http://d.example/app?id=quadrel";
const std::string kMindleworks = "Mindleworks https://m.example/app?id=mindleworks";
}  // namespace

TEST(CrossAdsLinksTest, ReadsEachGamesLinkWhateverTheOrderCommentsAndLineEnds) {
    // Mixes leading spaces and a tab, trailing spaces, both kinds of line end and a last line
    // without one. The indented comment names Popsy but must not count as an entry for it.
    const std::string text = "# our games\n\n  " + kMindleworks + "  \r\n" + kQuadrel + "\n\t" +
                             kQuarrio + "\r\n   # Popsy is new\n" + kPopsy;
    const CrossAdsLinks links = ParseCrossAdsLinks(text, kName);
    EXPECT_EQ(links.CrossAdsQuarrio, "https://q.example/app?id=quarrio");
    EXPECT_EQ(links.CrossAdsPopsy, "https://p.example/app?id=popsy");
    EXPECT_EQ(links.CrossAdsQuadrel, "http://d.example/app?id=quadrel");
    EXPECT_EQ(links.CrossAdsMindleworks, "https://m.example/app?id=mindleworks");
}

// A '#' inside a link is part of it, not a comment.
TEST(CrossAdsLinksTest, AHashInsideALinkIsKept) {
    const CrossAdsLinks links = ParseCrossAdsLinks(
        Lines({"Quarrio https://q.example/#top", kPopsy, kQuadrel, kMindleworks}), kName);
    EXPECT_EQ(links.CrossAdsQuarrio, "https://q.example/#top");
}

TEST(CrossAdsLinksTest, AMalformedFileNamesTheLineAndTheProblem) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {Lines({kQuarrio, kPopsy, "Quadrell https://d.example", kMindleworks}),
         kName + ":3: \"Quadrell\" is not one of the games (Quarrio, Popsy, Quadrel, Mindleworks)"},
        {Lines({kQuarrio, "popsy https://p.example", kQuadrel, kMindleworks}),
         kName + ":2: \"popsy\" is not one of the games (Quarrio, Popsy, Quadrel, Mindleworks)"},
        {Lines({kQuarrio, kPopsy, "", kQuadrel, kMindleworks, kPopsy}),
         kName + ":6: Popsy is listed again (first on line 2)"},
        {Lines({kQuarrio, "Popsy", kQuadrel, kMindleworks}), kName + ":2: Popsy has no link"},
        {Lines({kQuarrio, kPopsy + " https://other.example", kQuadrel, kMindleworks}),
         kName + ":2: Popsy has more than one link: \"https://other.example\""},
        {Lines({kQuarrio, kPopsy, "Quadrel ftp://d.example/quadrel", kMindleworks}),
         kName + ":3: the link of Quadrel is not an http or https address: "
                 "\"ftp://d.example/quadrel\""},
        {Lines({"Quarrio file:///etc/passwd", kPopsy, kQuadrel, kMindleworks}),
         kName + ":1: the link of Quarrio is not an http or https address: \"file:///etc/passwd\""},
        {Lines({kQuarrio, kPopsy, kQuadrel, "Mindleworks market://details?id=m"}),
         kName + ":4: the link of Mindleworks is not an http or https address: "
                 "\"market://details?id=m\""},
        {Lines({kQuarrio, kPopsy, kQuadrel, "Mindleworks https://"}),
         kName + ":4: the link of Mindleworks is not an http or https address: \"https://\""},
        {Lines({kQuarrio, kPopsy, kQuadrel, "Mindleworks https:///m"}),
         kName + ":4: the link of Mindleworks is not an http or https address: \"https:///m\""},
        {Lines({kQuarrio, kPopsy, kQuadrel, "Mindleworks https://m.example/\x01x"}),
         kName + ":4: the link of Mindleworks is not an http or https address: "
                 "\"https://m.example/\x01x\""},
        {Lines({kQuarrio, kPopsy, kMindleworks}), kName + ": no link for Quadrel"},
        {"", kName + ": no link for Quarrio"},
    };
    for (const Case& c : cases) {
        try {
            ParseCrossAdsLinks(c.text, kName);
            // Adds a failure without leaving the loop, so one accepted text does not hide the
            // other cases.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST(CrossAdsLinksTest, TheShippedLinksAreStorePages) {
    const CrossAdsLinks links = LoadCrossAdsLinks(TESSARO_CONTENT_DIR);
    for (const std::string* link : {&links.CrossAdsQuarrio, &links.CrossAdsPopsy,
                                    &links.CrossAdsQuadrel, &links.CrossAdsMindleworks}) {
        // A search backwards from position 0 can match only there, so 0 means that the link starts
        // with the prefix and anything else that it does not.
        EXPECT_EQ(link->rfind("https://play.google.com/store/apps/details?id=", 0), 0u) << *link;
    }
    // Guards against one link pasted for both games, which the prefix check would let through.
    EXPECT_NE(links.CrossAdsPopsy, links.CrossAdsMindleworks);
}
