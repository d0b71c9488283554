#pragma once

// The theme and character choosers as the play screen's controller sees them: at start it dresses
// the screen in the saved theme (before the board is built, so the cells take its tints) and puts
// the saved character beside the board. The choosers live with the screens above the board.
class ThemeLook {
public:
    virtual ~ThemeLook() = default;
    virtual void SetThemHandle(int id) = 0;
};

class CharacterLook {
public:
    virtual ~CharacterLook() = default;
    virtual void SetCharacterHandle(int idCharacter) = 0;
};
