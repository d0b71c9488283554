#pragma once

#include <array>

// The best score that opens themes 1, 2 and 3: the chooser shows them open from it on, and the
// snapshot announces each once when a new best first reaches it.
inline constexpr std::array<int, 3> kThemeThresholds{500, 1200, 1800};
