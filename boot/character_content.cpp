#include "boot/character_content.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "boot/character_unlocks.h"
#include "boot/text_scan.h"
#include "engine/io/content_error.h"

namespace {
// A card in the chooser has room for this many characters of a name.
constexpr size_t kMaxNameLength = 12;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A file of the characters' own folder and nothing else: the list must not lead the game to read
// anywhere else on the disk.
bool IsPlainJsonName(std::string_view name) {
    constexpr std::string_view kExtension = ".json";
    if (name.size() <= kExtension.size() || !name.ends_with(kExtension)) return false;
    return std::all_of(
        name.begin(), name.end() - static_cast<std::ptrdiff_t>(kExtension.size()),
        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
}

void RequireAnimations(const SkeletonData& skeleton, const std::string& file,
                       std::span<const char* const> names, const char* why) {
    for (const char* name : names) {
        if (skeleton.FindAnimation(name) == nullptr) {
            throw ContentError(file, 0, "needs the animation " + Quoted(name) + " (" + why + ")");
        }
    }
}

CharacterEntry ReadCharacter(const std::filesystem::path& path, const std::string& name,
                             bool performs) {
    const std::string file = path.generic_string();
    std::shared_ptr<const SkeletonData> skeleton = LoadSkeleton(ReadWholeFile(path, file), file);
    RequireAnimations(*skeleton, file, kCharacterAnimations, "the play screen plays it");
    if (performs) {
        RequireAnimations(*skeleton, file, kShowcaseAnimations, "the chooser's showcase plays it");
    }
    return {name, file, std::move(skeleton)};
}

struct ListLine {
    std::string file;
    std::string name;
};

std::vector<ListLine> ReadList(std::string_view text, const std::string& listName) {
    std::vector<ListLine> lines;
    int number = 0;
    for (std::string_view line : TextScan::Split(text, '\n')) {
        ++number;
        line = line.substr(0, std::min(line.find('#'), line.size()));
        const std::vector<std::string_view> words = TextScan::Words(line);
        if (words.empty()) continue;
        if (words.size() < 3) {
            throw ContentError(listName, number, "needs an id, a file and a name");
        }
        const std::string expected = std::to_string(lines.size());
        if (words[0] != expected) {
            throw ContentError(listName, number,
                               "the id is " + Quoted(words[0]) + ", expected " + expected +
                                   " (ids count from 0, one a line, in order)");
        }
        if (!IsPlainJsonName(words[1])) {
            throw ContentError(listName, number,
                               Quoted(words[1]) +
                                   " is not a file of this folder (letters, digits, '_' and '-', "
                                   "then .json)");
        }
        // The name is the rest of the line, spaces inside it kept.
        const auto nameStart = static_cast<size_t>(words[2].data() - line.data());
        const std::string name(TextScan::TrimSpace(line.substr(nameStart)));
        if (name.size() > kMaxNameLength) {
            throw ContentError(listName, number,
                               "the name " + Quoted(name) + " is longer than " +
                                   std::to_string(kMaxNameLength) + " characters");
        }
        if (lines.size() == static_cast<size_t>(kCharacterCount)) {
            throw ContentError(listName, number,
                               "a character past the game's " + std::to_string(kCharacterCount));
        }
        lines.push_back({std::string(words[1]), name});
    }
    if (lines.size() != static_cast<size_t>(kCharacterCount)) {
        throw ContentError(listName, 0,
                           "names " + std::to_string(lines.size()) + " characters; the game has " +
                               std::to_string(kCharacterCount) + " (ids 0 to " +
                               std::to_string(kCharacterCount - 1) + ")");
    }
    return lines;
}
}  // namespace

CharacterSet LoadCharacterContent(const std::filesystem::path& contentDir) {
    const std::filesystem::path listPath = contentDir / kCharacterList;
    const std::string listName = listPath.generic_string();
    const std::vector<ListLine> lines = ReadList(ReadWholeFile(listPath, listName), listName);
    // One after the other, on the caller's thread (the game reads them beside the rest of the
    // start): a reader each was slower, since threads of their own cost more to start and to
    // clean up after than the few hundred microseconds of reading they would share.
    CharacterSet set;
    for (size_t id = 0; id < lines.size(); ++id) {
        set.characters.push_back(ReadCharacter(listPath.parent_path() / lines[id].file,
                                               lines[id].name,
                                               id == static_cast<size_t>(kCharacterAds)));
    }
    return set;
}
