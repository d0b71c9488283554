#pragma once

#include <vector>

#include "sound/audio_manager.h"

// The game's clip list, as authored: one clip for each AudioClipType, in the enumeration's order,
// each a recipe of the synthesiser. A clip is made the first time it is played.
std::vector<AudioManager::AudioStruct> GameClipList();
