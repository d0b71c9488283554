/*
 * Looks sprites up by linear search, the first match winning, and publishes the latest table built
 * through a static pointer.
 */
#include "playfield/text_effect.h"

TextEffectDefine* TextEffectDefine::instance = nullptr;

TextEffectDefine::TextEffectDefine() {
    instance = this;
}

TextEffectDefine::~TextEffectDefine() {
    // A newer table may already have taken the pointer.
    if (instance == this) instance = nullptr;
}

SpriteRef TextEffectDefine::GetTextEffectSpriteByType(TextEffectType type) const {
    for (const TextEffectStruct& entry : listTextEffectStruct) {
        if (entry.type == type) return entry.sprite;
    }
    return nullptr;
}
