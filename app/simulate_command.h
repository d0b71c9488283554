#pragma once

#include <cstdio>

#include "app/options.h"

// `tessaro --simulate N`: the balance tool instead of the game. It reads the pieces and the
// weights of the content folder, plays N games of the built-in player on the rules alone on every
// core, writes the report to `out` and the time it took to `err`. Returns the exit code: 0, or 2
// for malformed content (its file:line: problem line goes to `err`). No window, no sound device
// and no saved game are touched.
int RunSimulateCommand(const Options& options, std::FILE* out, std::FILE* err);
