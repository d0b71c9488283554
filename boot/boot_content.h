#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "boot/cube.h"
#include "tutorial_script/tutorial_module.h"

// Every authored file the boot reads, loaded and checked before the game starts: a malformed file
// stops start-up with a ContentError that names it, rather than surfacing as a strange game.
struct BootContent {
    std::vector<Cube> DataCube;
    std::string DataPercent;
    std::vector<TutorialModule> tutorial;
};

BootContent LoadBootContent(const std::filesystem::path& contentDir);
