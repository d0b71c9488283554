#pragma once

#include "engine/core/node.h"

class GameplayControl;
class UiManager;

// The play screen's room for the banner. The screen-fit manager is added before the controller,
// so it starts first and the camera's first fit already keeps the banner's room clear; the
// backdrop of the banner's area once the layout is built.
UiManager& AddScreenFit(Node& root);
void BuildBannerSpace(Node& root, UiManager& fit, GameplayControl& gc);
