#include "screens/panel_choose_character.h"

#include <cmath>
#include <string>

#include "boot/character_unlocks.h"
#include "boot/game_manager.h"
#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "playfield/gameplay_control.h"
#include "sound/audio_manager.h"

namespace {
constexpr Color kWhite{1, 1, 1, 1};

DataSaveModule& Record() {
    return *GameManager::instance->dataSave;
}

void Show(Node* n, bool shown) {
    if (n != nullptr) n->SetActive(shown);
}
}  // namespace

PanelChooseCharacter::PanelChooseCharacter(GameplayControl& play, Log& log)
    : Node("PanelChooseCharacter"), play_(play), log_(log) {}

bool PanelChooseCharacter::Known(int id) const {
    // An id needs both a skeleton and a button: with 5 skeletons and 4 buttons, id 4 is not known.
    // The sign is tested first because a negative id cast to size_t would become a huge number.
    return id >= 0 && static_cast<size_t>(id) < ListCharacter.size() &&
           static_cast<size_t>(id) < ListButtonCharacter.size();
}

void PanelChooseCharacter::OnEnable() {
    play_.runtime().settings.SetInt("notificationCharacter", 0);
    Show(play_.NotificationCharacter, false);
    const int saved = Record().IdCharacter;
    // A saved id outside the lists has no button to mark, so the mark goes to the character in
    // use.
    MoveSelectTo(Known(saved) ? saved : idInUse_);
    // Starts at 1 for character 0, which the loop leaves out; the ad character is added after it.
    // With three characters opened by the loop, the label counts 1 + 3 + 1 = 5.
    _countCharActive = 1;
    const int best = Record().bestScore;
    for (int id = 1; id < kCharacterAds; ++id) {
        if (CharacterOpen(id, best)) {
            InitActive(id);
        } else {
            InitNonActive(id);
        }
    }
    ++_countCharActive;
    Show(ButtonCharacterAds.lock, false);
    Show(ButtonCharacterAds.status, true);
    if (CountCharacterActive != nullptr) {
        CountCharacterActive->text =
            std::to_string(_countCharActive) + "/" + std::to_string(kCharacterCount);
    }
    // Play stays stopped until ButtonOk clears this.
    play_.isFailed = true;
}

void PanelChooseCharacter::InitActive(int id) {
    // An id without a button is not counted either.
    if (!Known(id)) return;
    ++_countCharActive;
    const CharacterButton& b = ListButtonCharacter[static_cast<size_t>(id)];
    if (b.button != nullptr) b.button->interactable = true;
    Show(b.lock, false);
    Show(b.status, true);
    Tint(b, kWhite);
}

void PanelChooseCharacter::InitNonActive(int id) {
    if (!Known(id)) return;
    const CharacterButton& b = ListButtonCharacter[static_cast<size_t>(id)];
    if (b.button != nullptr) b.button->interactable = false;
    Show(b.lock, true);
    Show(b.status, false);
    Tint(b, ColorGray);
}

void PanelChooseCharacter::Tint(const CharacterButton& b, Color c) {
    if (b.button != nullptr) b.button->color = c;
    if (b.image != nullptr) b.image->color = c;
    if (b.selectMark != nullptr) b.selectMark->color = c;
    if (b.preview != nullptr) b.preview->color = c;
}

void PanelChooseCharacter::ButtonSetCharacter(int idCharacter) {
    play_.PlaySound(AudioClipType::AC_BUTTON);
    // Saved first: the choice is kept even if showing it goes wrong.
    Record().IdCharacter = idCharacter;
    GameManager::instance->SaveData();
    SetCharacterHandle(idCharacter);
    // Uses idInUse_ rather than the id pressed, so that after a fallback to character 0 the mark
    // is on the one really shown.
    MoveSelectTo(idInUse_);
}

void PanelChooseCharacter::ButtonSetCharacterAds(int idCharacter) {
    ButtonSetCharacter(idCharacter);
}

void PanelChooseCharacter::SetCharacterHandle(int idCharacter) {
    if (!Known(idCharacter)) {
        log_.Write("character: the saved character " + std::to_string(idCharacter) +
                   " is not one of 0 to " +
                   std::to_string(static_cast<int>(ListCharacter.size()) - 1) +
                   "; character 0 is shown instead");
        // Only what is shown falls back; the saved id is not changed here. If the lists lack even
        // character 0, idInUse_ and the picture stay as they were.
        idCharacter = 0;
        if (!Known(idCharacter)) return;
    }
    idInUse_ = idCharacter;
    if (CharacterGamePlay != nullptr) {
        CharacterGamePlay->SetSkeletonData(ListCharacter[static_cast<size_t>(idCharacter)]);
        CharacterGamePlay->SetAnimation(0, play_.AnimationIdle1, true);
    }
    Show(ListButtonCharacter[static_cast<size_t>(idCharacter)].image, true);
    // Goes over every button so that the previous choice loses its mark. The status sprite is set
    // on locked buttons too, but whether it is visible is left to InitActive and InitNonActive.
    for (size_t id = 0; id < ListButtonCharacter.size(); ++id) {
        const CharacterButton& b = ListButtonCharacter[id];
        const bool chosen = id == static_cast<size_t>(idCharacter);
        Show(b.selectMark, chosen);
        if (b.status != nullptr) {
            b.status->sprite = chosen ? Using : Used;
            b.status->setLocalScale({1, 1, 1});
        }
    }
}

void PanelChooseCharacter::ButtonOk() {
    play_.PlaySound(AudioClipType::AC_BUTTON);
    play_.isFailed = false;
    SetActive(false);
}

void PanelChooseCharacter::MoveSelectTo(int id) {
    if (ImgSelect == nullptr || !Known(id)) return;
    const Button* b = ListButtonCharacter[static_cast<size_t>(id)].button;
    if (b != nullptr) ImgSelect->setPosition(b->position());
}

nlohmann::ordered_json PanelChooseCharacter::State() const {
    nlohmann::ordered_json open = nlohmann::ordered_json::array();
    const int best = Record().bestScore;
    for (int id = 0; id < kCharacterCount; ++id) {
        if (CharacterOpen(id, best)) open.push_back(id);
    }
    auto near = [](Vec3 a, Vec3 b) {
        return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f;
    };
    nlohmann::ordered_json framed = nullptr;
    for (size_t id = 0; id < ListButtonCharacter.size(); ++id) {
        const Node* button = ListButtonCharacter[id].button;
        if (ImgSelect != nullptr && button != nullptr &&
            near(ImgSelect->position(), button->position())) {
            framed = id;
        }
    }
    const SkeletonView* character = play_.character;
    const Node* badge = play_.NotificationCharacter;
    return {{"inUse", idInUse_},
            {"animation", character != nullptr ? character->CurrentAnimation(0) : ""},
            {"count", CountCharacterActive != nullptr ? CountCharacterActive->text : std::string()},
            {"open", std::move(open)},
            {"framed", std::move(framed)},
            {"badge", badge != nullptr && badge->activeInHierarchy()},
            {"notificationCharacter", play_.runtime().settings.GetInt("notificationCharacter", 0)}};
}
