/*
 * Checks the loader that reads characters/list.txt and the skeleton files it names. Each test
 * writes its own small content folder, loads it, and looks either at the resulting set or at the
 * exact text of the ContentError. The malformed cases all start from the same good folder and
 * break one thing in it, so the message expected can only come from that change.
 */
#include "boot/character_content.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/io/content_error.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// A skeleton of one bone with the animations named.
std::string Skeleton(std::initializer_list<const char*> animations) {
    // The raw text leaves two braces open, the root object's and that of the animations; the
    // return closes both.
    std::string text = R"({"bones": [{"name": "root"}], "animations": {)";
    bool first = true;
    for (const char* a : animations) {
        // JSON allows no comma after the last entry, so the comma goes before each name but the
        // first.
        if (!first) text += ", ";
        first = false;
        text += "\"" + std::string(a) + R"(": {"duration": 1, "bones": {}})";
    }
    return text + "}}";
}

// Character 10 is written with the second skeleton; a case below shows that the first is refused
// there because it has no \"foster\".
const std::string kPlayer = Skeleton({"idle1", "idle2", "happy", "sad"});
const std::string kShowcase = Skeleton({"idle1", "idle2", "happy", "sad", "foster", "press2"});

struct Folder {
    TempDir dir;

    // Creating a folder that exists does nothing, so any write may come first. Opening the stream
    // empties an existing file, which lets a test replace a good character after GoodList has
    // written it. Binary mode keeps line ends as given.
    void Write(const std::string& name, const std::string& text) const {
        fs::create_directories(dir / "characters");
        std::ofstream(dir / "characters" / name, std::ios::binary) << text;
    }
    // Eleven good characters, c0.json to c10.json, listed in order.
    std::string GoodList() const {
        std::string list = "# the characters\n";
        for (int id = 0; id <= 10; ++id) {
            Write("c" + std::to_string(id) + ".json", id == 10 ? kShowcase : kPlayer);
            list += std::to_string(id) + " c" + std::to_string(id) + ".json Name " +
                    std::to_string(id) + "\n";
        }
        // The list is only returned, not written, so that a test can alter it first.
        return list;
    }
    // The generic form has forward slashes on every platform, as the expected messages need.
    std::string ListName() const { return (dir / "characters/list.txt").generic_string(); }
    std::string File(const std::string& name) const {
        return (dir / "characters" / name).generic_string();
    }
};

// Changes the first match only. The text must contain it: otherwise find gives npos and replace
// throws std::out_of_range, so a case that no longer fits GoodList fails loudly.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}
}  // namespace

TEST(CharacterContentTest, ReadsTheListInOrderWithNamesThatKeepTheirSpaces) {
    Folder f;
    // The two spaces inside the name must stay, while the spaces before the '#' and the comment
    // itself go.
    f.Write("list.txt", Replace(f.GoodList(), "Name 3", "Mr  Boo  # a comment") + "\n# the end\n");
    const CharacterSet set = LoadCharacterContent(f.dir.path());
    ASSERT_EQ(set.characters.size(), 11u);
    EXPECT_EQ(set.at(3).name, "Mr  Boo");
    EXPECT_EQ(set.at(10).file, f.File("c10.json"));
    ASSERT_TRUE(set.at(10).skeleton);
    EXPECT_NE(set.at(10).skeleton->FindAnimation("press2"), nullptr);
    EXPECT_TRUE(set.Has(0) && set.Has(10));
    EXPECT_FALSE(set.Has(-1) || set.Has(11));
}

// Each broken list or file stops the start with the file, the line where there is one, and what
// is wrong.
TEST(CharacterContentTest, AMalformedListOrCharacterNamesTheFileAndTheProblem) {
    struct Case {
        const char* what;
        // May change the list text, the files in the folder, or both.
        std::function<void(const Folder&, std::string&)> breakIt;
        // A function rather than a string, because the path in the message is known only once the
        // case's folder exists.
        std::function<std::string(const Folder&)> message;
    };
    const Case cases[] = {
        {"an id out of order",
         [](const Folder&, std::string& list) { list = Replace(list, "4 c4.json", "5 c4.json"); },
         [](const Folder& f) {
             return f.ListName() +
                    ":6: the id is \"5\", expected 4 (ids count from 0, one a line, "
                    "in order)";
         }},
        {"a line without a name",
         [](const Folder&, std::string& list) {
             list = Replace(list, "2 c2.json Name 2", "2 c2.json");
         },
         [](const Folder& f) { return f.ListName() + ":4: needs an id, a file and a name"; }},
        {"a file outside the folder",
         [](const Folder&, std::string& list) {
             list = Replace(list, "1 c1.json", "1 ../c1.json");
         },
         [](const Folder& f) {
             return f.ListName() +
                    ":3: \"../c1.json\" is not a file of this folder (letters, digits, '_' and "
                    "'-', then .json)";
         }},
        {"a name too long for its card",
         [](const Folder&, std::string& list) {
             // 21 characters, against a limit of 12.
             list = Replace(list, "Name 7", "Bartholomew the Great");
         },
         [](const Folder& f) {
             return f.ListName() +
                    ":9: the name \"Bartholomew the Great\" is longer than 12 characters";
         }},
        {"a character too few",
         [](const Folder&, std::string& list) {
             // Ids 0 to 9 are still in order, so the shortage shows only at the end of the list
             // and the message has no line number.
             list = Replace(list, "10 c10.json Name 10\n", "");
         },
         [](const Folder& f) {
             return f.ListName() + ": names 10 characters; the game has 11 (ids 0 to 10)";
         }},
        {"a character too many",
         [](const Folder&, std::string& list) { list += "11 c1.json Extra\n"; },
         [](const Folder& f) { return f.ListName() + ":13: a character past the game's 11"; }},
        {"a listed file that is missing",
         [](const Folder& f, std::string&) { fs::remove(f.dir / "characters/c5.json"); },
         [](const Folder& f) { return f.File("c5.json") + ": file is missing"; }},
        {"a character that cannot be sad",
         [](const Folder& f, std::string&) {
             // Written over the good c6.json; the list itself stays as it was.
             f.Write("c6.json", Skeleton({"idle1", "idle2", "happy"}));
         },
         [](const Folder& f) {
             return f.File("c6.json") + ": needs the animation \"sad\" (the play screen plays it)";
         }},
        {"an always-open character without its pose",
         [](const Folder& f, std::string&) { f.Write("c10.json", kPlayer); },
         [](const Folder& f) {
             return f.File("c10.json") +
                    ": needs the animation \"foster\" (the chooser's showcase plays it)";
         }},
        {"a character file that is not JSON",
         [](const Folder& f, std::string&) { f.Write("c8.json", "{\"bones\": [\n  {oops}\n]}"); },
         [](const Folder& f) { return f.File("c8.json") + ":2: not valid JSON"; }},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps the damage of one out of the next.
        Folder f;
        std::string list = f.GoodList();
        // The order matters: GoodList has written the good files that this step may overwrite or
        // remove, and the list is saved only after its text has been altered.
        c.breakIt(f, list);
        f.Write("list.txt", list);
        try {
            LoadCharacterContent(f.dir.path());
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message(f)) << c.what;
        }
    }
}

TEST(CharacterContentTest, AMissingListStopsTheStartNamingIt) {
    // GoodList is not called, so not even the characters folder is there.
    Folder f;
    try {
        LoadCharacterContent(f.dir.path());
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), f.ListName() + ": file is missing");
    }
}
