#pragma once

#include <cstdint>
#include <span>

// Effects overlap freely, and in play they stack past full scale: a clearing drop sets the piece
// down and chimes in the same frame, and a quick player's next clear comes while the last chime
// still rings. SDL_mixer adds its channels with saturation, which cuts such a peak flat, a harsh
// crackle. So every channel is mixed at 1 / kMixHeadroom of its level, where four effects at full
// scale still add up in range, and the finished mix is brought back up here: a sample up to the
// knee (0.85 of full scale, where the loudest of the game's effects peaks) comes out as it went in,
// so an effect on its own sounds as it was made; above it the level bends smoothly towards full
// scale, which it never reaches.
inline constexpr int kMixHeadroom = 4;

// One sample of the mix, made at 1 / kMixHeadroom of its level, back at its level and limited.
int16_t RestoredSample(int16_t mixed);
// Every sample of a mix, in place.
void RestoreMix(std::span<int16_t> mix);
