#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tutorial_script/tutorial_module.h"

// Reads the tutorial script, a JSON document {"tutorial": [step, ...]} whose keys are the field
// names of TutorialModule. Checked as it is read: the game needs three steps, each with 64 cells,
// three slots holding catalogue pieces, a start slot that holds a piece and a target on the board.
// Throws ContentError naming `file` and the step.
std::vector<TutorialModule> ParseTutorialScript(std::string_view text, const std::string& file,
                                                int pieceCount);
