#include "boot/boot_content.h"

#include <fstream>
#include <sstream>

#include "engine/io/content_error.h"
#include "boot/piece_content.h"
#include "tutorial/tutorial_script.h"

namespace {
constexpr const char* kTutorialFile = "Tutorial.json";
}

BootContent LoadBootContent(const std::filesystem::path& contentDir) {
    PieceContent pieces = LoadPieceContent(contentDir);
    const std::string tutorialName = (contentDir / kTutorialFile).string();
    std::ifstream in(contentDir / kTutorialFile, std::ios::binary);
    if (!in) throw ContentError(tutorialName, 0, "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<TutorialModule> tutorial =
        ParseTutorialScript(text.str(), tutorialName, static_cast<int>(pieces.DataCube.size()));
    return {std::move(pieces.DataCube), std::move(pieces.DataPercent), std::move(tutorial)};
}
