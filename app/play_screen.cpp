#include "app/play_screen.h"

#include "app/layout_kit.h"
#include "app/pause_panels_layout.h"
#include "app/social_layout.h"
#include "engine/core/hit_area.h"
#include "engine/gfx/cached_layer.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/on_end_animation.h"
#include "engine/gfx/skeleton_view.h"
#include "playfield/art/game_art.h"
#include "playfield/art/palette.h"
#include "playfield/block_color.h"
#include "playfield/clips.h"
#include "playfield/gameplay_control.h"
#include "playfield/text_effect.h"
#include "screens/lose_popup_control.h"
#include "screens/replaying.h"
#include "screens/ui_top_control.h"
#include "sound/audio_manager.h"
#include "tutorial/tutorial_control.h"
#include "tutorial/tutorial_hand.h"

namespace {
using namespace layout;

// Layout, in world units around the screen's centre.
constexpr float kTopY = 6.9f;
constexpr float kBoardTopY = 4.95f;
constexpr float kBoardBottomY = -3.05f;
constexpr float kSlotsY = -5.75f;
constexpr float kSlotSpacing = 3.05f;

class Background : public Node {
public:
    Background() : Node("Background") { setSortingOrder(kBackground); }

protected:
    void Draw(Canvas& canvas) override {
        canvas.VerticalGradient(palette::kBackgroundTop, palette::kBackgroundBottom);
    }
};

// The parts of the screen that seldom change, drawn once into one picture: the background, the
// board's plate, the 64 cell squares and the slots' strip. It draws the cells' own squares (the
// cells' views are switched off) and repaints when any of them moves, scales, shows, hides or
// changes sprite or tint, as in the board's entry effect or a change of theme.
class Backdrop : public CachedLayer {
public:
    explicit Backdrop(const GameplayControl& gc) : CachedLayer("Backdrop"), gc_(gc) {
        setSortingOrder(kBackground);
        setOpaque(true);  // the background gradient covers the whole screen
    }

    class Squares : public Node {
    public:
        Squares(const GameplayControl& gc, SpriteRef boardBase)
            : Node("Squares"), gc_(gc), boardBase_(std::move(boardBase)) {}

    protected:
        void Draw(Canvas& canvas) override {
            if (gc_.Board != nullptr && boardBase_) {
                canvas.DrawSprite(*boardBase_, gc_.Board->position(), gc_.Board->lossyScale(),
                                  {1, 1, 1, 1});
            }
            for (const Grid* g : gc_.listAllGrids) {
                if (g->sprite && g->activeInHierarchy()) {
                    canvas.DrawSprite(*g->sprite, g->position(), g->lossyScale(), g->color);
                }
            }
        }

    private:
        const GameplayControl& gc_;
        SpriteRef boardBase_;
    };

protected:
    // The exact values the squares are drawn with; any change repaints the picture.
    void DescribeContent(Content& content) const override {
        if (gc_.Board != nullptr) content.Add(gc_.Board->position());
        if (gc_.Board != nullptr) content.Add(gc_.Board->lossyScale());
        if (gc_.blockBg != nullptr) content.Add(gc_.blockBg->position());
        for (const Grid* g : gc_.listAllGrids) {
            content.Add(g->activeInHierarchy());
            content.Add(g->sprite.get());
            content.Add(g->position());
            content.Add(g->lossyScale());
            content.Add(g->color);
        }
    }

private:
    const GameplayControl& gc_;
};

Block& AddBlock(Node& parent, std::string name, const GameArt& art, int order) {
    auto& b = parent.AddChild<Block>(std::move(name));
    b.setSortingOrder(order);
    for (auto& column : b.listBlockCell) {
        for (SpriteView* cell : column) {
            cell->setSortingOrder(order);
            cell->sprite = art.block[0];
        }
    }
    return b;
}

UITopControl& BuildTopBar(Node& layout, GameplayControl& gc, const GameArt& art,
                          std::shared_ptr<const SkeletonData> character) {
    Node& top = layout.AddChild<Node>("TopBar");
    top.setLocalPosition({0, kTopY, 0});
    auto& bar = top.AddChild<UITopControl>();
    bar.tScore = &AddLabel(bar, "tScore", {0, 0, 0}, 0.95f, palette::kTitle, kEffects);
    AddLabel(bar, "BestCaption", {2.95f, -0.2f, 0}, 0.26f, palette::kSubtitle, kEffects).text =
        "BEST";
    bar.tBest = &AddLabel(bar, "tBest", {2.95f, -0.72f, 0}, 0.42f, palette::kBarFillTop, kEffects);
    bar.ani = &Animate(bar, Clips::PopIn());
    bar.ButtonSetting = &AddButton(bar, "ShowPauseMenu", art.buttonPause, {3.95f, 0.7f, 0},
                                   kTopButtons, [&bar] { bar.ShowPauseMenu(); });
    bar.ButtonChooseThem = &AddButton(bar, "ChooseTheme", art.buttonTheme, {1.95f, 0.7f, 0},
                                      kTopButtons, [&bar] { bar.ChooseTheme(); });
    bar.ButtonChoseChar = &AddButton(bar, "ChooseCharacter", art.buttonCharacter, {2.95f, 0.7f, 0},
                                     kTopButtons, [&bar] { bar.ChooseCharacter(); });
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

    auto& view = top.AddChild<SkeletonView>(std::move(character));
    view.setName("Character");
    view.setLocalPosition({-3.2f, -0.55f, 0});
    view.setLocalScale({kCharacterScale, kCharacterScale, 1});
    view.setSortingOrder(kCharacter);
    gc.character = &view;
    return bar;
}

void BuildBoard(Node& root, GameplayControl& gc, const GameArt& art) {
    gc.PossMid1 = &root.AddChild<Node>("PossMid1");
    gc.PossMid1->setLocalPosition({0, kBoardTopY, 0});
    gc.PossMid2 = &root.AddChild<Node>("PossMid2");
    gc.PossMid2->setLocalPosition({0, kBoardBottomY, 0});
    gc.Board = &root.AddChild<Node>("Board");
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

void BuildSlots(Node& root, Node& backdrop, GameplayControl& gc, const GameArt& art) {
    gc.blockBgPos = &root.AddChild<Node>("blockBgPos");
    gc.blockBgPos->setLocalPosition({0, kSlotsY, 0});
    gc.blockBg = &AddSprite(backdrop, "blockBg", art.slotBackground, {0, kSlotsY, 0}, kSlots - 1);
    for (int k = 0; k < 3; ++k) {
        Node& slot = root.AddChild<Node>("Slot" + std::to_string(k));
        slot.setLocalPosition({static_cast<float>(k - 1) * kSlotSpacing, kSlotsY, 0});
        Block& b = AddBlock(slot, "StartBlock" + std::to_string(k), art, kSlots);
        // The slot's whole width answers a press, not just the piece's cells.
        const float half = kSlotSpacing / 2 / Block::kSlotScale;
        b.hitArea = &b.AddChild<HitArea>("HitArea", half, half, [&b] { b.OnMouseDown(); });
        gc.listStartBlock.push_back(&b);
    }
    gc.moveBlock = &AddBlock(root, "moveBlock", art, kDragged);
}

// The effects are made once, with their clips attached, and left inactive; the controller holds a
// pointer to each and no picture or text is chosen here.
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

    // Two levels on purpose: the outer node can be put where the points were won, while the clip
    // sits on the label inside and moves it from there. Only the label starts inactive.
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
            colors.listBlockColorStruct.push_back(
                {static_cast<BlockColor>(c),
                 art.block[static_cast<size_t>(c)],
                 {art.particle[static_cast<size_t>(c)], {1, 1, 1, 1}}});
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

// The hand's picture is shifted by minus its tip, which puts the fingertip on the hand node's own
// origin: a tip at (-0.3, 0.5) moves the picture to (0.3, -0.5). Code that places the hand
// therefore gives the target point itself, with no offset.
void BuildTutorial(Node& root, GameplayControl& gc, const GameArt& art) {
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
}

void BuildLosePopup(Node& root, GameplayControl& gc, const GameArt& art) {
    auto& popup = root.AddChild<LosePopupControl>(gc);
    popup.setName("LosePopup");
    popup.AddChild<Shade>();
    auto& body = AddSprite(popup, "Panel", art.panel, {0, 0.4f, 0}, kPopup);
    // The clip is put on the panel, not on the popup, so the texts and buttons hung from the panel
    // pop in with it and the Shade does not.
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
    // Centres four places on the panel: i = 0, 1, 2, 3 gives x = -2.28, -0.76, 0.76, 2.28. A fifth
    // button would need another middle than 1.5.
    const auto at = [](int i) {
        return Vec3{(static_cast<float>(i) - 1.5f) * kButtonSpacing, kButtonRowY, 0};
    };
    auto& replay = AddSprite(body, "bPlay", art.buttonReplay, at(0), kPopupContent);
    // The area shrinks with its button: a half size of 0.8 at kButtonScale 0.8 reaches 0.64, short
    // of the 0.76 that is half the spacing, so the replay and share areas stay within their own
    // places.
    replay.AddChild<HitArea>("bPlayArea", 0.8f, 0.8f, [&popup] { popup.bPlayClick(); });
    Node& rank = AddButton(body, "bLeaderboardClick", art.social.buttonLeaderboard, at(1),
                           kPopupContent, [&popup] { popup.bLeaderboardClick(); });
    Node& rate = AddButton(body, "bRateClick", art.social.buttonRate, at(2), kPopupContent,
                           [&popup] { popup.bRateClick(); });
    auto& share = AddSprite(body, "bShare", art.buttonShare, at(3), kPopupContent);
    share.AddChild<HitArea>("bShareClick", 0.8f, 0.8f, [&popup] { popup.bShareClick(); });
    // The casts give the braced list one element type; without them the mix of sprite and node
    // pointers would not compile. Scaling the button also scales whatever hangs from it.
    for (Node* button : {static_cast<Node*>(&replay), &rank, &rate, static_cast<Node*>(&share)}) {
        button->setLocalScale({kButtonScale, kButtonScale, 1});
    }
    popup.SetActive(false);
    gc.LosePopup = &popup;
}
}  // namespace

void BuildPlayScreen(Node& root, Runtime& runtime, const GameArt& art,
                     std::shared_ptr<const SkeletonData> character, LocalGamesService& games) {
    root.AddChild<PlayTables>(art);
    auto& audio = root.AddChild<AudioManager>();
    auto& gc = root.AddChild<GameplayControl>(runtime);
    gc.audio = &audio;
    auto& backdrop = root.AddChild<Backdrop>(gc);
    backdrop.AddChild<Background>();
    backdrop.AddChild<Backdrop::Squares>(gc, art.boardBase);
    gc.ColorSprGrid1 = palette::kCellLight;
    gc.ColorSprGrid2 = palette::kCellDark;
    // The whole layout hangs from TopPoss, so the camera fit of a tall screen moves it as one.
    Node& layout = root.AddChild<Node>("TopPoss");
    gc.TopPoss = &layout;
    UITopControl& bar = BuildTopBar(layout, gc, art, std::move(character));
    BuildBoard(layout, gc, art);
    BuildSlots(layout, backdrop, gc, art);
    BuildEffects(layout, gc);
    BuildTutorial(root, gc, art);
    BuildLosePopup(root, gc, art);
    DesktopKeys& keys = BuildPausePanels(root, gc, bar, runtime.platform, art);
    BuildSocialPanels(root, gc, keys, art, games);
}
