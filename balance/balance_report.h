#pragma once

#include <string>

#include "balance/simulation.h"

// The balance tool's report of a run (format in docs/scripting.md): the spread of the final scores
// and of the moves, a histogram of the scores, and how often the odds of each tier were dealt
// at. It depends on the games alone, never on the time they took or the threads that played them,
// so the reports of two weight texts can be compared line by line. `run` holds one game or more;
// `content` names the folder it read.
std::string BalanceReport(const Simulation& run, const std::string& content);
