/*
 * Declares a list that pairs effect types with sprites, reachable through one static pointer.
 */
#pragma once

#include <vector>

#include "engine/gfx/sprite.h"

enum class TextEffectType { TE_COOL = 0, TE_GOOD, TE_EXCELENT, TE_UnlockTheme, TE_UnlockCharacter };

struct TextEffectStruct {
    TextEffectType type;
    SpriteRef sprite;
};

// The sprites of the praise and unlock words. One per play screen.
class TextEffectDefine {
public:
    TextEffectDefine();
    ~TextEffectDefine();
    TextEffectDefine(const TextEffectDefine&) = delete;
    TextEffectDefine& operator=(const TextEffectDefine&) = delete;

    // Null before the first table is built and again once the table it points at is destroyed.
    static TextEffectDefine* instance;

    std::vector<TextEffectStruct> listTextEffectStruct;

    SpriteRef GetTextEffectSpriteByType(TextEffectType type) const;
};
