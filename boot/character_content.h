#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/skeleton_data.h"

// One character as authored: its skeleton and the name its card in the chooser shows.
struct CharacterEntry {
    std::string name;
    std::string file;  // as messages name it
    std::shared_ptr<const SkeletonData> skeleton;
};

// Every character the game ships, indexed by id.
struct CharacterSet {
    std::vector<CharacterEntry> characters;

    bool Has(int id) const { return id >= 0 && static_cast<size_t>(id) < characters.size(); }
    const CharacterEntry& at(int id) const { return characters.at(static_cast<size_t>(id)); }
};

inline constexpr const char* kCharacterList = "characters/list.txt";
// What every character must be able to play: the play screen's idle, cheer and defeat.
inline constexpr std::array<const char*, 4> kCharacterAnimations = {"idle1", "idle2", "happy",
                                                                    "sad"};
// What the always-open character plays besides, in its showcase in the chooser.
inline constexpr std::array<const char*, 2> kShowcaseAnimations = {"foster", "press2"};

// Reads the list of characters and every skeleton it names, and checks that each has the
// animations it needs. A malformed list or file throws ContentError naming it, the line where
// there is one, and the problem.
CharacterSet LoadCharacterContent(const std::filesystem::path& contentDir);
