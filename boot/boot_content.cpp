#include "boot/boot_content.h"

#include "boot/piece_content.h"
#include "engine/io/content_error.h"
#include "tutorial_script/tutorial_script.h"

namespace {
constexpr const char* kTutorialFile = "Tutorial.json";
}

BootContent LoadBootContent(const std::filesystem::path& contentDir) {
    PieceContent pieces = LoadPieceContent(contentDir);
    // The reader and the parser get the same path text, so errors from either can name the same
    // file.
    const std::string tutorialName = (contentDir / kTutorialFile).string();
    std::vector<TutorialModule> tutorial =
        ParseTutorialScript(ReadWholeFile(contentDir / kTutorialFile, tutorialName), tutorialName,
                            static_cast<int>(pieces.DataCube.size()));
    return {std::move(pieces.DataCube), std::move(pieces.DataPercent), std::move(tutorial)};
}
