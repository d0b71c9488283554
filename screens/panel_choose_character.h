#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/node.h"
#include "engine/gfx/button.h"
#include "engine/gfx/color.h"
#include "engine/gfx/skeleton_data.h"
#include "engine/gfx/skeleton_view.h"
#include "engine/gfx/sprite_view.h"
#include "engine/gfx/text_label.h"
#include "playfield/looks.h"

class GameplayControl;
class Log;

// One character's button in the chooser, as the layout builds it: the button, whose picture is
// the card, and what it carries in this order: 0 an image (the stage the preview stands on), 1 the
// selection mark, 2 the skeletal preview of the character, 3 the status icon, 4 the lock mark.
struct CharacterButton {
    Button* button = nullptr;
    SpriteView* image = nullptr;
    SpriteView* selectMark = nullptr;
    SkeletonView* preview = nullptr;
    SpriteView* status = nullptr;
    Node* lock = nullptr;
};

// The character chooser: lets the player pick who stands beside the board among the characters
// the best score has opened, and puts the saved one there when the play screen starts. While it is
// shown it holds the play screen's input block. Each showing runs the opening steps.
class PanelChooseCharacter : public Node, public CharacterLook {
public:
    PanelChooseCharacter(GameplayControl& play, Log& log);

    // Set by the layout before the first frame.
    std::vector<std::shared_ptr<const SkeletonData>> ListCharacter;  // by character id
    SkeletonView* CharacterGamePlay = nullptr;
    Node* ImgSelect = nullptr;
    // By character id, the always-open character's button included (it is ButtonCharacterAds).
    std::vector<CharacterButton> ListButtonCharacter;
    CharacterButton ButtonCharacterAds;
    Color ColorGray{1, 1, 1, 1};
    SpriteRef Using;
    SpriteRef Used;
    TextLabel* CountCharacterActive = nullptr;

    void ButtonSetCharacter(int idCharacter);
    void ButtonSetCharacterAds(int idCharacter);
    // Puts the character beside the board and marks it here, without sound or saving. An id no
    // character has (a damaged or edited record) shows character 0, and the log says so.
    void SetCharacterHandle(int idCharacter) override;
    void ButtonOk();
    void InitActive(int id);
    void InitNonActive(int id);

    int countCharActive() const { return _countCharActive; }
    // The character standing beside the board.
    int idInUse() const { return idInUse_; }
    // For the state dump: who stands beside the board and what it plays, the count as last shown,
    // who the best score opens, the card the frame sits on, and the badge with its settings key.
    nlohmann::ordered_json State() const;

protected:
    void OnEnable() override;

private:
    bool Known(int id) const;
    void MoveSelectTo(int id);
    void Tint(const CharacterButton& b, Color c);

    GameplayControl& play_;
    Log& log_;
    int _countCharActive = 0;
    int idInUse_ = 0;
};
