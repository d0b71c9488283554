#pragma once

#include <filesystem>
#include <vector>

#include "art/theme_style.h"

// The chooser offers exactly this many themes, ids 0 to 4.
inline constexpr int kThemeCount = 5;
inline constexpr const char* kThemeFile = "themes.json";

// The theme shown for a saved theme id: the id itself when it names one of the five, theme 0 for
// any other (a damaged or edited record).
inline int ThemeToShow(int id) {
    return id >= 0 && id < kThemeCount ? id : 0;
}

// Reads content/themes.json and the top-background skeletons it names, in theme id order. A
// malformed file stops start-up with a ContentError naming the file, the theme and the field.
std::vector<ThemeStyle> LoadThemeContent(const std::filesystem::path& contentDir);
