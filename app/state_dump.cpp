#include "app/state_dump.h"

#include <algorithm>
#include <cmath>

#include "app/services_dump.h"
#include "app/valid_utf8.h"
#include "boot/character_unlocks.h"
#include "boot/game_manager.h"
#include "boot/loading_control.h"
#include "devtools/test_block_control.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/platform.h"
#include "engine/io/settings_store.h"
#include "playfield/art/block_mark.h"
#include "playfield/gameplay_control.h"
#include "screens/cross_ads_scripts.h"
#include "screens/desktop_keys.h"
#include "screens/panel_choose_character.h"
#include "screens/panel_choose_theme.h"
#include "screens/ui_top_control.h"
#include "services/api.h"
#include "services/gpg_leaderboard_manager.h"
#include "services/house_ad_view.h"
#include "sound/audio_manager.h"
#include "tutorial/tutorial_control.h"

namespace {
using nlohmann::ordered_json;

ordered_json Lines(const std::vector<std::string>& lines) {
    ordered_json out = ordered_json::array();
    for (const std::string& line : lines) out.push_back(ValidUtf8(line));
    return out;
}

const char* BootStateName(LoadingControl::BootState s) {
    switch (s) {
        case LoadingControl::BootState::NotStarted:
            return "not started";
        case LoadingControl::BootState::Step1:
            return "step 1";
        case LoadingControl::BootState::Waiting:
            return "waiting";
        case LoadingControl::BootState::Step2:
            return "step 2";
        case LoadingControl::BootState::Ended:
            return "ended";
    }
    return "";
}

ordered_json Boot() {
    ordered_json boot;
    const LoadingControl* lc = LoadingControl::Ins;
    boot["state"] = lc != nullptr ? BootStateName(lc->bootState()) : "not started";
    boot["waitProgress"] = lc != nullptr ? lc->waitProgress() : 0.f;
    if (lc != nullptr && lc->playScreenLoad()) {
        const ScreenLoad& load = *lc->playScreenLoad();
        boot["playScreenLoad"] = {{"name", load.name},
                                  {"progress", load.progress},
                                  {"allowSceneActivation", load.allowSceneActivation},
                                  {"isDone", load.isDone}};
    } else {
        boot["playScreenLoad"] = nullptr;
    }
    return boot;
}

ordered_json Catalogue(const GameManager& gm) {
    ordered_json entries = ordered_json::array();
    for (const BlockDataStruct& e : gm.listBlockDataStruct) {
        ordered_json grid = ordered_json::array();
        for (int x = 0; x < BlockShape::kSize; ++x) grid.push_back((*e.grid)[x]);
        entries.push_back({{"percent", e.percent},
                           {"pos", e.pos},
                           {"percentNumMin", e.percentNumMin},
                           {"percentNumMax", e.percentNumMax},
                           {"grid", std::move(grid)}});
    }
    return {{"listBlockDataStruct", std::move(entries)},
            {"SumPercentBlock", gm.SumPercentBlock},
            {"_levelPercent", gm._levelPercent}};
}

ordered_json Piece(const Block& b) {
    ordered_json fits = ordered_json::array();
    for (const Grid* g : b.listGridsCanMatch) fits.push_back({g->X, g->Y});
    return {{"id", b.id},
            {"blockColor", static_cast<int>(b.blockColor())},
            {"shown", b.activeSelf()},
            {"haveMatchPos", b.haveMatchPos()},
            {"listGridsCanMatch", std::move(fits)}};
}

bool Shown(const Node* n) {
    return n != nullptr && n->activeInHierarchy();
}

ordered_json Play(const GameplayControl& gc) {
    ordered_json play;
    play["score"] = gc.score();
    play["bestScore"] = gc.bestScore();
    play["isFailed"] = gc.isFailed;
    play["isLost"] = gc.isLost();
    play["comboMatchCount"] = gc.comboMatchCount;
    play["TimePlay"] = gc.TimePlay;
    ordered_json cells = ordered_json::array();
    for (size_t x = 0; x < 8; ++x) {
        for (size_t y = 0; y < 8; ++y) {
            const Grid& g = *gc.grids[x][y];
            cells.push_back({{"X", g.X},
                             {"Y", g.Y},
                             {"haveBlockCell", g.haveBlockCell()},
                             {"gridCol", static_cast<int>(g.gridCol())},
                             {"subGrid", g.subGrid->activeSelf()},
                             {"hintGrid", g.hintGrid->activeSelf()}});
        }
    }
    play["cells"] = std::move(cells);
    ordered_json slots = ordered_json::array();
    for (const Block* b : gc.listStartBlock) slots.push_back(Piece(*b));
    play["listStartBlock"] = std::move(slots);
    play["moveBlock"] = Piece(*gc.moveBlock);
    play["popups"] = {{"LosePopup", Shown(gc.LosePopup)},
                      {"RatePopup", Shown(gc.RatePopup)},
                      {"PausePopup", Shown(gc.PausePopup)},
                      {"QuitGamePopup", Shown(gc.QuitGamePopup)},
                      {"PanelChooseTheme", Shown(gc.PanelChooseTheme)},
                      {"PanelChooseCharacter", Shown(gc.PanelChooseCharacter)},
                      {"NotificationTheme", Shown(gc.NotificationTheme)},
                      {"NotificationCharacter", Shown(gc.NotificationCharacter)}};
    const TutorialControl* t = TutorialControl::instance;
    if (t != nullptr) {
        ordered_json target = nullptr;
        if (t->tutorialGridPos != nullptr) target = {t->tutorialGridPos->X, t->tutorialGridPos->Y};
        play["tutorial"] = {
            {"isShowingTutorial", t->isShowingTutorial}, {"count", t->count}, {"target", target}};
    }
    return play;
}

// The cross-promotion panel, from the play screen's load on: whether it shows, and each tile's
// link and whether it is on screen.
ordered_json CrossAds(World& world) {
    auto* ads = dynamic_cast<CrossAdsScripts*>(world.screenRoot().Find("CrossAdsScripts"));
    if (ads == nullptr) return nullptr;
    ordered_json tiles;
    auto tile = [&tiles, ads](const char* game, const std::string& link) {
        tiles[game] = {{"shown", Shown(ads->Find(std::string("ButtonCrossAds") + game))},
                       {"link", ValidUtf8(link)}};
    };
    tile("Quarrio", ads->CrossAdsQuarrio);
    tile("Popsy", ads->CrossAdsPopsy);
    tile("Quadrel", ads->CrossAdsQuadrel);
    tile("Mindleworks", ads->CrossAdsMindleworks);
    return {{"shown", Shown(ads->CrossAds)}, {"tiles", std::move(tiles)}};
}

ordered_json PieceViewer(World& world) {
    const auto* viewer =
        dynamic_cast<const TestBlockControl*>(world.screenRoot().Find("TestBlockControl"));
    if (viewer == nullptr || GameManager::instance == nullptr) return nullptr;
    return {{"id", viewer->shownId()}, {"count", GameManager::instance->listBlockData.size()}};
}

ordered_json OpenedUrls(const Platform& platform) {
    ordered_json out = ordered_json::array();
    if (const auto* recording = dynamic_cast<const RecordingPlatform*>(&platform)) {
        for (const std::string& url : recording->openedUrls()) out.push_back(ValidUtf8(url));
    }
    return out;
}

// The leaderboard manager's view of the sign-in, and the games service's own state.
ordered_json Leaderboard() {
    const GPG_LeaderboardManager* m = GPG_LeaderboardManager::instance;
    if (m == nullptr) return nullptr;
    ordered_json out = {{"isLoginSuccess", m->isLoginSuccess},
                        {"userName", ValidUtf8(m->userName)},
                        {"userId", ValidUtf8(m->userId)},
                        {"loadedScore", m->loadedScore() ? ordered_json(*m->loadedScore())
                                                         : ordered_json(nullptr)}};
    out["service"] = m->service().State();
    return out;
}

ordered_json TopBarState(const UITopControl& bar) {
    auto text = [](const TextLabel* label) {
        return label != nullptr ? label->text : std::string();
    };
    return {{"score", text(bar.tScore)},
            {"best", text(bar.tBest)},
            {"isShowingPauseMenu", bar.isShowingPauseMenu}};
}

bool Near(Vec3 a, Vec3 b) {
    return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f;
}

// The character beside the board and the chooser's state: who is open for the best score, the
// count as last shown, the badge and its key, and which card the chooser's frame sits on.
ordered_json Character(const GameplayControl& gc, const SettingsStore& settings) {
    const auto* panel = dynamic_cast<const PanelChooseCharacter*>(gc.PanelChooseCharacter);
    if (panel == nullptr) return nullptr;
    ordered_json open = ordered_json::array();
    const int best = GameManager::instance->dataSave->bestScore;
    for (int id = 0; id < kCharacterCount; ++id) {
        if (CharacterOpen(id, best)) open.push_back(id);
    }
    ordered_json framed = nullptr;
    for (size_t id = 0; id < panel->ListButtonCharacter.size(); ++id) {
        const Node* button = panel->ListButtonCharacter[id].button;
        if (panel->ImgSelect != nullptr && button != nullptr &&
            Near(panel->ImgSelect->position(), button->position())) {
            framed = id;
        }
    }
    return {{"inUse", panel->idInUse()},
            {"animation", gc.character != nullptr ? gc.character->CurrentAnimation(0) : ""},
            {"count", panel->CountCharacterActive != nullptr ? panel->CountCharacterActive->text
                                                             : std::string()},
            {"open", std::move(open)},
            {"framed", std::move(framed)},
            {"badge", Shown(gc.NotificationCharacter)},
            {"notificationCharacter", settings.GetInt("notificationCharacter", 0)}};
}

ordered_json Sounds() {
    ordered_json out = ordered_json::array();
    if (AudioManager::instance != nullptr) {
        for (AudioClipType c : AudioManager::instance->played()) out.push_back(AudioClipName(c));
    }
    return out;
}

// The sound output as the sound manager sees it.
ordered_json AudioState() {
    const AudioManager* am = AudioManager::instance;
    if (am == nullptr) return nullptr;
    return {{"soundVolume", am->soundVolume()},
            {"musicVolume", am->musicVolume()},
            {"deviceOpen", am->deviceOpen()},
            {"clipCount", am->clipCount()}};
}

ordered_json Events() {
    ordered_json out = ordered_json::array();
    if (API::Instance == nullptr) return out;
    for (const API::AnalyticsEvent& e : API::Instance->events()) {
        ordered_json value;
        std::visit(
            [&value](const auto& v) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) value = v;
            },
            e.value);
        const ordered_json parameter =
            e.parameter.empty() ? ordered_json(nullptr) : ordered_json(e.parameter);
        out.push_back({{"name", e.name}, {"parameter", parameter}, {"value", value}});
    }
    return out;
}

// The theme chooser and what it shows; null before the play screen's first frame.
ordered_json ThemeSection(const GameplayControl& gc, const SettingsStore& settings) {
    const auto* chooser = dynamic_cast<const PanelChooseTheme*>(gc.PanelChooseTheme);
    if (chooser == nullptr) return nullptr;
    const auto& open = chooser->shownOpen();
    return {{"inUse", chooser->themeInUse()},
            {"count", chooser->CountThemeActive->text},
            {"open", open ? ordered_json(*open) : ordered_json(nullptr)},
            {"badge", Shown(gc.NotificationTheme)},
            {"notificationTheme", settings.GetInt("notificationTheme", 0)}};
}

// How the blocks are drawn: in the colour-blind look, with the mark of each block colour from BC_0
// on, or in the game's own (no marks).
ordered_json Display(const GameplayControl& gc) {
    ordered_json marks = nullptr;
    if (gc.colourBlindMode()) {
        marks = ordered_json::array();
        for (BlockMark mark : kBlockMarks) marks.push_back(BlockMarkName(mark));
    }
    return {{"colourBlind", gc.colourBlindMode()}, {"marks", std::move(marks)}};
}

ordered_json Settings(const SettingsStore& settings) {
    ordered_json out = ordered_json::object();
    for (const auto& [key, value] : settings.Entries()) {
        ordered_json& entry = out[ValidUtf8(key)];
        if (const auto* text = std::get_if<std::string>(&value)) {
            entry = ValidUtf8(*text);
        } else {
            std::visit([&entry](const auto& v) { entry = v; }, value);
        }
    }
    return out;
}

// The name a script's `click` takes for the button an area belongs to.
ordered_json ButtonName(const Node* area) {
    if (area == nullptr) return nullptr;
    return area->parent() != nullptr ? area->parent()->name() : area->name();
}

ordered_json Keys(World& world, const GameplayControl& gc) {
    const auto* keys = dynamic_cast<const DesktopKeys*>(world.screenRoot().Find("DesktopKeys"));
    const auto* ad = dynamic_cast<const HouseAdView*>(world.persistentRoot().Find("HouseAdView"));
    const Node* focus = nullptr;
    const Node* panel = nullptr;
    // A full-screen ad has the keys over everything else.
    if (ad != nullptr && ad->focused() != nullptr) {
        focus = ad->focused();
        panel = ad;
    } else if (keys != nullptr) {
        focus = keys->focused();
        panel = keys->focusedPanel();
    }
    ordered_json held = nullptr, cell = nullptr;
    if (gc.heldByKeys()) {
        const auto& slots = gc.listStartBlock;
        const auto slot = std::find(slots.begin(), slots.end(), gc.startBlock());
        if (slot != slots.end()) held = slot - slots.begin();
        cell = {gc.keyCell().x, gc.keyCell().y};
    }
    return {{"focus", ButtonName(focus)},
            {"panel", panel != nullptr ? ordered_json(panel->name()) : ordered_json(nullptr)},
            {"held", held},
            {"cell", cell}};
}

ordered_json Share(const Platform& platform) {
    ordered_json requests = ordered_json::array();
    for (const ShareRequest& r : platform.shareRequests()) {
        requests.push_back({{"path", ValidUtf8(r.file.string())},
                            {"mime", ValidUtf8(r.mimeType)},
                            {"text", ValidUtf8(r.text)},
                            {"subject", ValidUtf8(r.subject)},
                            {"chooser", r.chooser}});
    }
    ordered_json captures = ordered_json::array();
    for (const std::filesystem::path& file : platform.requestedScreenshots()) {
        captures.push_back(ValidUtf8(file.string()));
    }
    return {{"requests", std::move(requests)}, {"captures", std::move(captures)}};
}
}  // namespace

ordered_json StateDump(World& world, const Log& log, const SettingsStore& settings,
                       const Platform& platform, uint64_t seed) {
    ordered_json dump;
    dump["frame"] = world.clock().frame;
    dump["time"] = world.clock().time;
    dump["realtime"] = world.clock().realtime;
    dump["seed"] = seed;
    dump["screen"] = world.activeScreen();
    dump["boot"] = Boot();
    const GameManager* gm = GameManager::instance;
    if (gm != nullptr && gm->dataSave) {
        dump["dataSave"] = ordered_json::parse(gm->dataSave->ToJson());
    } else {
        dump["dataSave"] = nullptr;
    }
    dump["settings"] = Settings(settings);
    dump["catalogue"] = gm != nullptr ? Catalogue(*gm) : ordered_json(nullptr);
    // The play screen is made while the loading screen waits, but it starts (its room for the
    // banner made, its sound set) only once it has replaced it.
    const bool playScreenOpen = world.activeScreen() == LoadingControl::kPlayScreen;
    dump["services"] = ServicesDump(playScreenOpen);
    dump["services"]["leaderboard"] = Leaderboard();
    dump["services"]["ratePrompt"] = {{"shown", GameplayControl::instance != nullptr &&
                                                    Shown(GameplayControl::instance->RatePopup)}};
    dump["platform"] = {{"fullscreen", platform.fullscreen()},
                        {"screenSleep", platform.screenSleepFollowsSystem() ? "system" : "awake"},
                        {"quitRequested", platform.quitRequested()},
                        {"openedUrls", OpenedUrls(platform)}};
    // The play screen exists from its background load on; its board from its first frame.
    const GameplayControl* gc = GameplayControl::instance;
    const bool playing = gc != nullptr && gc->listAllGrids.size() == 64;
    dump["play"] = playing ? Play(*gc) : ordered_json(nullptr);
    const UITopControl* bar = UITopControl::instance;
    dump["topBar"] = playing && bar != nullptr ? TopBarState(*bar) : ordered_json(nullptr);
    dump["keys"] = playing ? Keys(world, *gc) : ordered_json(nullptr);
    dump["theme"] = playing ? ThemeSection(*gc, settings) : ordered_json(nullptr);
    dump["character"] = playing ? Character(*gc, settings) : ordered_json(nullptr);
    dump["display"] = playing ? Display(*gc) : ordered_json(nullptr);
    dump["crossAds"] = CrossAds(world);
    dump["pieceViewer"] = PieceViewer(world);
    dump["sounds"] = Sounds();
    dump["audio"] = playScreenOpen ? AudioState() : ordered_json(nullptr);
    dump["analytics"] = Events();
    dump["share"] = Share(platform);
    dump["log"] = Lines(log.Lines());
    return dump;
}
