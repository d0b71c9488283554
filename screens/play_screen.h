#pragma once

#include "engine/core/node.h"

// The play screen. For now it shows that it has taken over from the loading screen.
void BuildPlayScreen(Node& root);
