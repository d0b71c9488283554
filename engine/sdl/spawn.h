#pragma once

#include <string>
#include <vector>

// Starts the program `argv[0]` (looked up on PATH) with exactly these arguments, each one whole: no
// shell sees them, so nothing in a file name can become a command or an option of another. The
// game does not wait for it; its exit is collected in the background, so it leaves no zombie.
// False, with the reason in `error`, when it could not be started.
bool SpawnProgram(const std::vector<std::string>& argv, std::string& error);
