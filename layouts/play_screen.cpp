#include "layouts/play_screen.h"

#include "art/block_mark.h"
#include "art/game_art.h"
#include "art/palette.h"
#include "art/play_layout.h"
#include "art/theme_art.h"
#include "boot/character_content.h"
#include "boot/game_manager.h"
#include "engine/core/hit_area.h"
#include "engine/gfx/on_end_animation.h"
#include "engine/gfx/skeleton_view.h"
#include "layouts/ads_layout.h"
#include "layouts/backdrop.h"
#include "layouts/character_chooser_layout.h"
#include "layouts/cross_ads_layout.h"
#include "layouts/layout_kit.h"
#include "layouts/pause_panels_layout.h"
#include "layouts/social_layout.h"
#include "layouts/theme_chooser_layout.h"
#include "playfield/block_color.h"
#include "playfield/clips.h"
#include "playfield/gameplay_control.h"
#include "playfield/text_effect.h"
#include "screens/cross_ads_scripts.h"
#include "screens/desktop_keys.h"
#include "screens/lose_popup_control.h"
#include "screens/panel_choose_character.h"
#include "screens/panel_choose_theme.h"
#include "screens/replaying.h"
#include "screens/ui_manager.h"
#include "screens/ui_top_control.h"
#include "services/api.h"
#include "sound/audio_manager.h"
#include "sound/game_clips.h"
#include "tutorial/tutorial_control.h"
#include "tutorial/tutorial_hand.h"

namespace {
using namespace layout;

using namespace play_layout;

UITopControl& BuildTopBar(Node& layout, GameplayControl& gc, const GameArt& art, const Theme& look,
                          std::shared_ptr<const SkeletonData> character, ThemedParts& parts) {
    Node& top = layout.AddChild<Node>("TopBar");
    top.setLocalPosition({0, kTopY, 0});
    auto& bar = top.AddChild<UITopControl>(gc);
    parts.topPanel =
        &AddSprite(bar, "PopupBot1", look.Popup_game_play_03, kTopPanel, kTopPanelLayer);
    // The score first and the best second: a theme moves them to its own places.
    parts.scores = &bar.AddChild<Node>("TransScore");
    bar.tScore = &AddLabel(*parts.scores, "tScore", {0, 0, 0}, 0.95f, palette::kTitle, kEffects);
    bar.tBest = &AddLabel(*parts.scores, "tBest", {2.95f, -0.72f, 0}, 0.42f, palette::kBarFillTop,
                          kEffects);
    AddLabel(*bar.tBest, "BestCaption", {0, 0.52f, 0}, 0.26f, palette::kSubtitle, kEffects).text =
        "BEST";
    bar.ani = &Animate(bar, Clips::PopIn());
    bar.ButtonSetting = &AddButton(bar, "ShowPauseMenu", look.ButtonSetting, kPauseButton,
                                   kTopButtons, [&bar] { bar.ShowPauseMenu(); });
    bar.ButtonChooseThem = &AddButton(bar, "ChooseTheme", look.ButtonChooseThem, kThemeButton,
                                      kTopButtons, [&bar] { bar.ChooseTheme(); });
    bar.ButtonChoseChar =
        &AddButton(bar, "ChooseCharacter", look.ButtonChooseChar, kCharacterButton, kTopButtons,
                   [&bar] { bar.ChooseCharacter(); });
    // The badges sit on the upper right of their buttons and start hidden: the controller's start
    // shows the ones whose news is still unseen.
    const Vec3 corner{0.34f, 0.32f, 0};
    gc.NotificationTheme =
        &AddSprite(*bar.ButtonChooseThem, "NotificationTheme", art.badge, corner, kTopButtons + 1);
    gc.NotificationCharacter = &AddSprite(*bar.ButtonChoseChar, "NotificationCharacter", art.badge,
                                          corner, kTopButtons + 1);
    gc.NotificationTheme->SetActive(false);
    gc.NotificationCharacter->SetActive(false);
    gc.topBar = &bar;
    parts.topBar = &bar;

    auto& view = top.AddChild<SkeletonView>(std::move(character));
    view.setName("Character");
    view.setLocalPosition({-3.2f, -0.55f, 0});
    view.setLocalScale({kCharacterScale, kCharacterScale, 1});
    view.setSortingOrder(kCharacter);
    gc.character = &view;
    return bar;
}

// The animated top background, in the sky above the board and behind the top bar.
void BuildTopBackground(Node& layout, const Theme& look, ThemedParts& parts) {
    auto& sky = layout.AddChild<SkeletonView>(look.SkeletonDataAssetTop);
    sky.setName("SpineBgTop");
    sky.setLocalPosition({0, kTopY, 0});
    sky.setSortingOrder(kTopBackground);
    // Its sprites pulse through many sizes: each is painted once, at its rest size.
    sky.paintAtRestSize = true;
    parts.topBackground = &sky;
}

// The service hub's interstitial, as the board asks for it. The hub outlives every screen.
class HubInterstitial : public Node, public Interstitial {
public:
    explicit HubInterstitial(API& hub) : Node("HubInterstitial"), hub_(hub) {}
    void ShowFull(std::function<void()> done) override { hub_.ShowFull(done); }

private:
    API& hub_;
};

void BuildBoard(Node& root, Backdrop& backdrop, GameplayControl& gc, const GameArt& art,
                const Theme& look, ThemedParts& parts) {
    gc.PossMid1 = &root.AddChild<Node>("PossMid1");
    gc.PossMid1->setLocalPosition({0, kBoardTopY, 0});
    gc.PossMid2 = &root.AddChild<Node>("PossMid2");
    gc.PossMid2->setLocalPosition({0, kBoardBottomY, 0});
    gc.Board = &root.AddChild<Node>("Board");
    parts.boardBase = &AddSprite(*gc.Board, "BgBoard", look.Base_arena, {0, 0, 0}, kCells);
    backdrop.AddPlate(*parts.boardBase);
    SpriteRef hint = art.hintMarker;
    gc.gridPrefap = [hint](Grid& g) {
        // The backdrop draws the cell's square; the cell draws its block and marker.
        g.enabled = false;
        g.setSortingOrder(kCells);
        g.subGrid->setSortingOrder(kBlocks);
        g.hintGrid->setSortingOrder(kMarkers);
        g.hintGrid->sprite = hint;
    };
}

void BuildSlots(Node& root, Backdrop& backdrop, GameplayControl& gc, const GameArt& art,
                const Theme& look, ThemedParts& parts) {
    parts.lowerPanel =
        &AddSprite(root, "ImagePopupLower", look.PopupLower, {0, kSlotsY, 0}, kSlots - 1);
    backdrop.AddPlate(*parts.lowerPanel);
    gc.blockBgPos = &root.AddChild<Node>("blockBgPos");
    gc.blockBgPos->setLocalPosition({0, kSlotsY, 0});
    parts.slots =
        &AddSprite(backdrop, "blockBg", look.Down_popup_Show_block, {0, kSlotsY, 0}, kSlots - 1);
    gc.blockBg = parts.slots;
    for (int k = 0; k < 3; ++k) {
        Node& slot = root.AddChild<Node>("Slot" + std::to_string(k));
        slot.setLocalPosition({static_cast<float>(k - 1) * kSlotSpacing, kSlotsY, 0});
        Block& b = AddBlock(slot, "StartBlock" + std::to_string(k), art.block[0], kSlots);
        // The slot's whole width answers a press, not just the piece's cells.
        const float half = kSlotSpacing / 2 / Block::kSlotScale;
        b.hitArea = &b.AddChild<HitArea>("HitArea", half, half, [&b] { b.OnMouseDown(); });
        gc.listStartBlock.push_back(&b);
    }
    gc.moveBlock = &AddBlock(root, "moveBlock", art.block[0], kDragged);
}

void BuildEffects(Node& root, GameplayControl& gc) {
    auto& praise = root.AddChild<Replaying<SpriteView>>("textEffectRender");
    praise.setLocalPosition({0, 1.2f, 0});
    praise.setSortingOrder(kEffects);
    praise.ani = &Animate(praise, Clips::PopAndFade());
    praise.SetActive(false);
    gc.textEffectRender = &praise;

    auto& unlock = root.AddChild<Replaying<SpriteView>>("textEffectUnlockRender");
    unlock.setLocalPosition({0, 2.6f, 0});
    unlock.setSortingOrder(kEffects);
    unlock.ani = &Animate(unlock, Clips::PopAndFade());
    unlock.SetActive(false);
    gc.textEffectUnlockRender = &unlock;

    gc.getScoreEffect = &root.AddChild<Node>("getScoreEffect");
    auto& label = gc.getScoreEffect->AddChild<Replaying<TextLabel>>("tGetScoreEffect", 0.55f);
    label.color = palette::kTitle;
    label.setSortingOrder(kEffects);
    label.ani = &Animate(label, Clips::RiseAndFade());
    label.SetActive(false);
    gc.tGetScoreEffect = &label;
}

// The play screen's two tables, alive as long as the screen.
class PlayTables : public Node {
public:
    explicit PlayTables(const GameArt& art) : Node("PlayTables") {
        colors.sprGrid = art.cellBackground;
        for (int c = 0; c < kBlockColorCount; ++c) {
            const auto at = static_cast<size_t>(c);
            const auto colour = static_cast<BlockColor>(c);
            colors.listBlockColorStruct.push_back(
                {colour, art.block[at], {art.particle[at], {1, 1, 1, 1}}});
            colors.listBlockColorStructColourBlind.push_back(
                {colour, art.colourBlindBlock[at], {art.colourBlindParticle[at], {1, 1, 1, 1}}});
        }
        words.listTextEffectStruct = {{TextEffectType::TE_COOL, art.praiseCool},
                                      {TextEffectType::TE_GOOD, art.praiseGood},
                                      {TextEffectType::TE_EXCELENT, art.praiseExcellent},
                                      {TextEffectType::TE_UnlockTheme, art.unlockTheme},
                                      {TextEffectType::TE_UnlockCharacter, art.unlockCharacter}};
    }

    BlockColorDefine colors;
    TextEffectDefine words;
};

// How the blocks are drawn, for the state dump: in the colour-blind look, with the mark of each
// block colour from BC_0 on, or in the game's own (no marks); null until the board is built.
nlohmann::ordered_json DisplayState(const GameplayControl& gc) {
    if (gc.listAllGrids.size() != 64) return nullptr;
    nlohmann::ordered_json marks = nullptr;
    if (gc.colourBlindMode()) {
        marks = nlohmann::ordered_json::array();
        for (BlockMark mark : kBlockMarks) marks.push_back(BlockMarkName(mark));
    }
    return {{"colourBlind", gc.colourBlindMode()}, {"marks", std::move(marks)}};
}

TutorialControl& BuildTutorial(Node& root, GameplayControl& gc, const GameArt& art) {
    auto& tutorial = root.AddChild<TutorialControl>(gc);
    auto& hand = root.AddChild<TutorialHand>();
    hand.sprClick = art.handPress;
    hand.sprRelease = art.handRelease;
    hand.render->sprite = art.handPress;
    hand.render->setSortingOrder(kHand);
    // The fingertip, not the middle of the picture, is what points at the cell.
    hand.render->setLocalPosition(Vec3{0, 0, 0} - art.handTip);
    hand.SetActive(false);
    tutorial.tutorialHand = &hand;
    gc.tutorial = &tutorial;
    return tutorial;
}

void BuildLosePopup(Node& root, GameplayControl& gc, const GameArt& art) {
    auto& popup = root.AddChild<LosePopupControl>(gc);
    popup.setName("LosePopup");
    popup.AddChild<Shade>();
    auto& body = AddSprite(popup, "Panel", art.panel, {0, 0.4f, 0}, kPopup);
    popup.ani = &Animate(body, Clips::PopIn());
    AddLabel(body, "Title", {0, 3.0f, 0}, 0.6f, palette::kPanelTitle, kPopupContent).text =
        "Game over";
    AddLabel(body, "ScoreCaption", {0, 1.9f, 0}, 0.3f, palette::kPanelText, kPopupContent).text =
        "SCORE";
    popup.tScore =
        &AddLabel(body, "tScore", {0, 1.0f, 0}, 1.0f, palette::kPanelTitle, kPopupContent);
    AddLabel(body, "BestCaption", {0, -0.2f, 0}, 0.28f, palette::kPanelText, kPopupContent).text =
        "BEST";
    popup.tBest = &AddLabel(body, "tBest", {0, -0.8f, 0}, 0.5f, palette::kPanelText, kPopupContent);
    popup.ImgNewScore = &AddSprite(body, "ImgNewScore", art.newBest, {0, 4.3f, 0}, kPopupContent);
    // The four buttons sit in one row along the panel's foot, replay first.
    constexpr float kButtonRowY = -2.5f, kButtonSpacing = 1.52f, kButtonScale = 0.8f;
    const auto at = [](int i) {
        return Vec3{(static_cast<float>(i) - 1.5f) * kButtonSpacing, kButtonRowY, 0};
    };
    auto& replay = AddSprite(body, "bPlay", art.buttonReplay, at(0), kPopupContent);
    replay.AddChild<HitArea>("bPlayArea", 0.8f, 0.8f, [&popup] { popup.bPlayClick(); });
    Node& rank = AddButton(body, "bLeaderboardClick", art.social.buttonLeaderboard, at(1),
                           kPopupContent, [&popup] { popup.bLeaderboardClick(); });
    Node& rate = AddButton(body, "bRateClick", art.social.buttonRate, at(2), kPopupContent,
                           [&popup] { popup.bRateClick(); });
    auto& share = AddSprite(body, "bShare", art.buttonShare, at(3), kPopupContent);
    share.AddChild<HitArea>("bShareClick", 0.8f, 0.8f, [&popup] { popup.bShareClick(); });
    for (Node* button : {static_cast<Node*>(&replay), &rank, &rate, static_cast<Node*>(&share)}) {
        button->setLocalScale({kButtonScale, kButtonScale, 1});
    }
    popup.SetActive(false);
    gc.LosePopup = &popup;
}
}  // namespace

GameplayControl& BuildPlayScreen(Node& root, Runtime& runtime, const GameArt& art,
                                 const ThemeArt& themes, const CharacterSet& characters,
                                 const CrossAdsLinks& crossAds, LocalGamesService& games,
                                 const HouseAdView& fullScreenAds,
                                 const StateSections::Scope& sections) {
    root.AddChild<PlayTables>(art);
    UiManager& fit = AddScreenFit(root);
    auto& audio = root.AddChild<AudioManager>(GameClipList(), &runtime.audio);
    // The sound sits below the game state, so it is handed the record's switch to read.
    audio.isSoundOn = [] {
        const GameManager* gm = GameManager::instance;
        return gm == nullptr || !gm->dataSave || gm->dataSave->isSoundOn;
    };
    auto& gc = root.AddChild<GameplayControl>(runtime);
    gc.audio = &audio;
    if (API::Instance != nullptr) gc.interstitial = &root.AddChild<HubInterstitial>(*API::Instance);
    auto& backdrop = root.AddChild<Backdrop>(gc);
    // The layout is dressed in the starting theme; the controller's start puts on the saved one.
    const Theme& look = themes.themes.front();
    ThemedParts parts;
    parts.background = &backdrop.background();
    parts.background->sprite = look.Bg;
    gc.ColorSprGrid1 = look.ColorSprGrid1;
    gc.ColorSprGrid2 = look.ColorSprGrid2;
    // The whole layout hangs from TopPoss, so the camera fit of a tall screen moves it as one.
    Node& layout = root.AddChild<Node>("TopPoss");
    gc.TopPoss = &layout;
    parts.layout = &layout;
    BuildTopBackground(layout, look, parts);
    // The controller's start puts the saved character in its view.
    UITopControl& bar = BuildTopBar(layout, gc, art, look, characters.at(0).skeleton, parts);
    BuildBoard(layout, backdrop, gc, art, look, parts);
    BuildSlots(layout, backdrop, gc, art, look, parts);
    BuildEffects(layout, gc);
    const TutorialControl& tutorial = BuildTutorial(root, gc, art);
    BuildLosePopup(root, gc, art);
    DesktopKeys& keys = BuildPausePanels(root, gc, bar, runtime.platform, art);
    keys.AddPanel(*gc.LosePopup);
    const auto& theme = BuildThemeChooser(root, runtime, gc, themes, parts, keys);
    const auto& character = BuildCharacterChooser(root, gc, runtime, art, characters, keys);
    const auto& crossPromotion = BuildCrossAdsPanel(root, runtime, art, crossAds, audio, keys);
    BuildSocialPanels(root, gc, keys, art, games);
    BuildBannerSpace(root, fit, gc);

    sections.Add("services.screenFit", [&fit] { return fit.State(); });
    sections.Add("play", [&gc] { return gc.State(); });
    sections.Add("play.tutorial", [&tutorial] { return tutorial.State(); });
    sections.Add("display", [&gc] { return DisplayState(gc); });
    sections.Add("services.ratePrompt", [&gc] {
        return nlohmann::ordered_json{
            {"shown", gc.RatePopup != nullptr && gc.RatePopup->activeInHierarchy()}};
    });
    sections.Add("topBar", [&bar] { return bar.State(); });
    sections.Add("keys", [&keys, &fullScreenAds] { return keys.State(fullScreenAds); });
    sections.Add("theme", [&theme] { return theme.State(); });
    sections.Add("character", [&character] { return character.State(); });
    sections.Add("crossAds", [&crossPromotion] { return crossPromotion.State(); });
    sections.Add("sounds", [&audio] { return audio.SoundsState(); });
    sections.Add("audio", [&audio] { return audio.State(); });
    return gc;
}
