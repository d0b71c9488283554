#include "engine/gfx/sprite_cache.h"

SpriteCache::~SpriteCache() = default;
