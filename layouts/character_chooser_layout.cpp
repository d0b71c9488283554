#include "layouts/character_chooser_layout.h"

#include <string>

#include "art/character_card_painter.h"
#include "art/game_art.h"
#include "art/palette.h"
#include "boot/character_content.h"
#include "boot/character_unlocks.h"
#include "engine/gfx/skeleton_view.h"
#include "layouts/layout_kit.h"
#include "playfield/clips.h"
#include "playfield/gameplay_control.h"
#include "screens/desktop_keys.h"
#include "screens/panel_choose_character.h"
#include "screens/spine_char2.h"

using namespace character_cards;

namespace {
using namespace layout;

// Drawing order inside the panel: the card, then what lies on it.
constexpr int kCard = kPopupContent;
constexpr int kStage = kCard + 1;
constexpr int kPreview = kCard + 2;
constexpr int kOnCard = kCard + 3;
constexpr int kFrame = kCard + 4;
constexpr int kMark = kCard + 5;

// World units from the panel's centre. Three columns of cards, four rows; the last row holds the
// last score character and the bonus one, side by side.
constexpr float kColumnStep = kCardWidth + 0.2f;
constexpr float kRowStep = kCardHeight + 0.15f;
constexpr float kFirstRowY = 4.2f;
constexpr float kPreviewScale = 0.4f;
// Locked cards are dimmed to this, their characters nearly silhouettes.
constexpr Color kColorGray = Color::Hex(0x7a80a8);

Vec3 CardPosition(int id) {
    if (id >= 9) {
        const float x = (id == 9 ? -0.5f : 0.5f) * kColumnStep;
        return {x, kFirstRowY - 3 * kRowStep, 0};
    }
    return {static_cast<float>(id % 3 - 1) * kColumnStep,
            kFirstRowY - static_cast<float>(id / 3) * kRowStep, 0};
}

std::string ButtonName(int id) {
    return id == kCharacterAds ? "ButtonSetCharacterAds" + std::to_string(id)
                               : "ButtonSetCharacter" + std::to_string(id);
}

// The showcase the bonus character's preview performs: it struts, then cheers or poses, over and
// over, through the events of this animation.
AnimationClip Showcase() {
    AnimationClip clip;
    clip.name = "Char2Showcase";
    clip.length = 6;
    clip.loop = true;
    clip.events = {{0, "Char2Move"}, {3.2f, "Char2Action"}};
    return clip;
}

CharacterButton AddCard(Node& body, PanelChooseCharacter& panel, Runtime& runtime,
                        const GameArt& art, const CharacterEntry& character, int id) {
    const ChooserArt& a = art.chooser;
    const bool bonus = id == kCharacterAds;
    CharacterButton b;
    b.button = &AddButton(body, ButtonName(id), bonus ? a.cardBonus : a.card, CardPosition(id),
                          kCard, [&panel, id, bonus] {
                              if (bonus) {
                                  panel.ButtonSetCharacterAds(id);
                              } else {
                                  panel.ButtonSetCharacter(id);
                              }
                          });
    Button& card = *b.button;
    b.image = &AddSprite(card, "Stage", a.stage, {0, 0.42f, 0}, kStage);
    b.selectMark = &AddSprite(card, "SelectMark", a.selectMark, {0.98f, 1.2f, 0}, kMark);
    b.selectMark->SetActive(false);
    auto& preview = card.AddChild<SkeletonView>(character.skeleton);
    preview.setName("Preview");
    preview.setLocalPosition({0, -0.3f, 0});
    preview.setLocalScale({kPreviewScale, kPreviewScale, 1});
    preview.setSortingOrder(kPreview);
    b.preview = &preview;
    b.status = &AddSprite(card, "Status", a.statusUsed, {0, -1.08f, 0}, kOnCard);
    b.lock = &card.AddChild<Node>("Lock");
    AddSprite(*b.lock, "Padlock", a.lock, {0, 0.45f, 0}, kOnCard);
    if (id > 0 && id < kCharacterAds) {
        AddLabel(*b.lock, "Needs", {0, -1.08f, 0}, 0.25f, palette::kPanelTitle, kOnCard).text =
            "Best " + std::to_string(kCharacterThresholds[static_cast<size_t>(id - 1)]);
    }
    b.lock->SetActive(false);
    AddLabel(card, "Name", {0, -0.7f, 0}, 0.22f, palette::kPanelTitle, kOnCard).text =
        character.name;

    if (bonus) {
        auto& performance = preview.AddChild<Animator>();
        performance.AddState(Showcase());
        SpineChar2(preview, runtime.random).HookUp(performance);
    } else {
        preview.SetAnimation(0, "idle1", true);
    }
    return b;
}
}  // namespace

PanelChooseCharacter& BuildCharacterChooser(Node& root, GameplayControl& gc, Runtime& runtime,
                                            const GameArt& art, const CharacterSet& characters,
                                            DesktopKeys& keys) {
    auto& panel = root.AddChild<PanelChooseCharacter>(gc, runtime.log);
    panel.AddChild<Shade>();
    auto& body = AddSprite(panel, "Panel", art.chooser.panel, {0, 0, 0}, kPopup);
    Animate(body, Clips::PopIn());
    AddLabel(body, "Title", {0, 6.72f, 0}, 0.55f, palette::kPanelTitle, kPopupContent).text =
        "Characters";
    auto& caption = AddLabel(body, "CountCaption", {-0.12f, 5.98f, 0}, 0.26f, palette::kPanelText,
                             kPopupContent);
    caption.text = "UNLOCKED";
    caption.align = Canvas::Align::Right;
    panel.CountCharacterActive = &AddLabel(body, "CountCharacterActive", {0.12f, 5.98f, 0}, 0.34f,
                                           palette::kPanelTitle, kPopupContent);
    panel.CountCharacterActive->align = Canvas::Align::Left;

    for (int id = 0; id < static_cast<int>(characters.characters.size()); ++id) {
        const CharacterEntry& c = characters.at(id);
        panel.ListCharacter.push_back(c.skeleton);
        panel.ListButtonCharacter.push_back(AddCard(body, panel, runtime, art, c, id));
    }
    panel.ButtonCharacterAds = panel.ListButtonCharacter.at(kCharacterAds);
    panel.ImgSelect =
        &AddSprite(body, "ImgSelect", art.chooser.selectFrame, CardPosition(0), kFrame);
    Button& close = AddButton(body, "ButtonOkCharacter", art.chooser.buttonOk,
                              {0, kFirstRowY - 3 * kRowStep - kCardHeight / 2 - 0.68f, 0},
                              kPopupContent, [&panel] { panel.ButtonOk(); });
    keys.AddPanel(panel, close);

    panel.CharacterGamePlay = gc.character;
    panel.ColorGray = kColorGray;
    panel.Using = art.chooser.statusUsing;
    panel.Used = art.chooser.statusUsed;
    panel.SetActive(false);
    gc.PanelChooseCharacter = &panel;
    gc.characters = &panel;
    return panel;
}
