#include "art/theme_content.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/io/content_error.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kShipped = TESSARO_CONTENT_DIR;

// A copy of the shipped themes, changed by `change`, in a content folder of its own.
struct BrokenThemes {
    explicit BrokenThemes(const std::function<void(json&)>& change) {
        fs::copy(kShipped / "themes", dir / "themes", fs::copy_options::recursive);
        json doc = json::parse(std::ifstream(kShipped / kThemeFile));
        change(doc);
        std::ofstream(dir / kThemeFile) << doc.dump(2);
    }
    // What loading them says; empty when they load.
    std::string Problem() const {
        try {
            LoadThemeContent(dir.path());
        } catch (const ContentError& e) {
            return e.what();
        }
        return {};
    }
    TempDir dir;
};

struct Malformed {
    const char* name;
    std::function<void(json&)> change;
    // What the message says after the file's name; the file named is themes.json unless given.
    std::string problem;
    const char* file = kThemeFile;
};

const Malformed kMalformed[] = {
    {"ColourNotAColour", [](json& d) { d["themes"][2]["board"]["rimTop"] = "#zz0000"; },
     R"(theme 2 "Candy": board: "rimTop" is #zz0000, not a colour (#rrggbb or #rrggbbaa))"},
    {"ColourMissing", [](json& d) { d["themes"][0]["cells"].erase("odd"); },
     R"(theme 0 "Night": cells: needs "odd")"},
    {"FourThemes", [](json& d) { d["themes"].erase(4); }, "holds 4 themes; the chooser shows 5"},
    {"SixThemes", [](json& d) { d["themes"].push_back(d["themes"][0]); },
     "holds 6 themes; the chooser shows 5"},
    {"NoThemes", [](json& d) { d.erase("themes"); }, R"(needs "themes")"},
    {"UnknownMotif", [](json& d) { d["themes"][1]["motif"] = "stripes"; },
     R"(theme 1 "Ocean": unknown motif "stripes" (plain, bubbles, sprinkles, neon or grain))"},
    {"UnknownButtonShape", [](json& d) { d["themes"][3]["buttons"]["shape"] = "star"; },
     R"(theme 3 "Neon": buttons: unknown shape "star" (disc, tile or ring))"},
    {"PointOfOneNumber", [](json& d) { d["themes"][3]["score"] = {1}; },
     R"(theme 3 "Neon": "score" is [1], not [x, y])"},
    {"PointNotNumbers",
     [](json& d) {
         d["themes"][4]["lower"] = {"0", "-5"};
     },
     R"(theme 4 "Wood": "lower" is ["0","-5"], not [x, y])"},
    {"NameNotAName", [](json& d) { d["themes"][0]["name"] = 5; },
     R"(theme 0: "name" is not a name)"},
    {"SeeThroughBackground", [](json& d) { d["themes"][4]["background"]["top"] = "#8a5a3480"; },
     R"(theme 4 "Wood": background: "top" and "bottom" must be opaque (#rrggbb))"},
    {"TopOutsideTheContent", [](json& d) { d["themes"][2]["top"] = "../../secret.json"; },
     R"(theme 2 "Candy": "top" leaves the content folder)"},
    {"TopAbsolute", [](json& d) { d["themes"][2]["top"] = "/etc/passwd"; },
     R"(theme 2 "Candy": "top" is not a path inside the content folder)"},
    {"TopMissing", [](json& d) { d["themes"][1]["top"] = "themes/none.json"; }, "file is missing",
     "themes/none.json"},
    {"TopWithoutItsAnimation", [](json& d) { d["themes"][1]["top"] = "themes/still.json"; },
     R"(has no animation "animation" (the top background's))", "themes/still.json"},
};

void PrintTo(const Malformed& m, std::ostream* out) {
    *out << m.name;
}

class ThemeContentMalformed : public ::testing::TestWithParam<Malformed> {};
}  // namespace

TEST(ThemeContentTest, TheShippedThemesLoadEachWithItsOwnMotifAndATopAnimation) {
    const std::vector<ThemeStyle> themes = LoadThemeContent(kShipped);
    ASSERT_EQ(themes.size(), 5u);
    std::set<std::string> names;
    std::set<ThemeStyle::Motif> motifs;
    for (const ThemeStyle& t : themes) {
        names.insert(t.name);
        motifs.insert(t.motif);
        ASSERT_NE(t.top, nullptr) << t.name;
        EXPECT_NE(t.top->FindAnimation("animation"), nullptr) << t.name;
        EXPECT_EQ(t.background.top.a, 1) << t.name;
    }
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(motifs.size(), 5u) << "every theme has a character of its own";
    EXPECT_EQ(themes[0].motif, ThemeStyle::Motif::Plain) << "the starting night look";
}

TEST_P(ThemeContentMalformed, StopsWithTheFileTheThemeTheFieldAndTheProblem) {
    const Malformed& m = GetParam();
    BrokenThemes broken(m.change);
    // A skeleton with no animation of the name the top background plays.
    std::ofstream(broken.dir / "themes/still.json")
        << R"({"bones": [{"name": "root"}], "animations": {"idle": {"duration": 1, "bones": {}}}})";
    EXPECT_EQ(broken.Problem(), (broken.dir / m.file).string() + ": " + m.problem);
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeContentMalformed, ::testing::ValuesIn(kMalformed),
                         [](const ::testing::TestParamInfo<Malformed>& c) {
                             return std::string(c.param.name);
                         });

TEST(ThemeContentTest, TextThatIsNotJsonIsReportedAtItsLine) {
    TempDir dir;
    std::ofstream(dir / kThemeFile) << "{\n  \"themes\": [\n    {,\n";
    try {
        LoadThemeContent(dir.path());
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), (dir / kThemeFile).string());
        EXPECT_EQ(e.line(), 3);
        EXPECT_EQ(e.problem(), "not valid JSON");
    }
}

TEST(ThemeContentTest, AThemeSkeletonThatIsMalformedNamesItsOwnFile) {
    BrokenThemes broken([](json&) {});
    std::ofstream(broken.dir / "themes/wood_top.json") << R"({"bones": []})";
    EXPECT_EQ(broken.Problem(),
              (broken.dir / "themes/wood_top.json").string() + ": needs a \"bones\" list");
}
