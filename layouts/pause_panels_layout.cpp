#include "layouts/pause_panels_layout.h"

#include <functional>
#include <string>
#include <utility>

#include "art/game_art.h"
#include "art/palette.h"
#include "art/panel_painter.h"
#include "layouts/layout_kit.h"
#include "playfield/clips.h"
#include "playfield/gameplay_control.h"
#include "screens/desktop_keys.h"
#include "screens/panel_pause_controll.h"
#include "screens/panel_quit_game.h"
#include "screens/sound_switch.h"

namespace {
using namespace layout;

// The switch's knob sliding from one end to the other, with a little stretch on the way.
AnimationClip SwitchSlide(std::string name, float from, float to) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = 0.18f;
    clip.curves = {
        {AnimationClip::Property::OffsetX, {{0, from}, {0.12f, to * 1.06f}, {0.18f, to}}},
        {AnimationClip::Property::ScaleX, {{0, 1}, {0.08f, 1.14f}, {0.18f, 1}}}};
    return clip;
}

// A panel's body: the shade over the game, the panel picture, and its title on it.
SpriteView& AddBody(Node& panel, SpriteRef picture, float titleY, float titleHeight,
                    const char* title) {
    panel.AddChild<Shade>();
    auto& body = AddSprite(panel, "Panel", std::move(picture), {0, 0.4f, 0}, kPopup);
    AddLabel(body, "Title", {0, titleY, 0}, titleHeight, palette::kPanelTitle, kPopupContent).text =
        title;
    return body;
}

// A row of the pause panel: a caption on the left and a switch on the right, named after its
// handler, whose knob's animator has the states `state` + "On" and `state` + "Off".
struct SwitchRow {
    const char* caption;
    const char* name;
    std::string state;
    SpriteRef off, on;
};

Animator& AddSwitchRow(Node& body, float y, const SwitchRow& row, const PanelArt& art,
                       std::function<void()> onClick) {
    auto& label = AddLabel(body, row.state + "Caption", {-2.85f, y, 0}, 0.3f, palette::kPanelText,
                           kPopupContent);
    label.text = row.caption;
    label.align = Canvas::Align::Left;
    auto& sw =
        body.AddChild<SoundSwitch>(row.name, row.off, row.on, kSwitchTravel, std::move(onClick));
    sw.setLocalPosition({1.95f, y, 0});
    sw.setSortingOrder(kPopupContent);
    sw.knob = &AddSprite(sw, "Knob", art.switchKnob, {0, 0, 0}, kPopupContent + 1);
    Animator& ani = Animate(*sw.knob, SwitchSlide(row.state + "On", -kSwitchTravel, kSwitchTravel));
    ani.AddState(SwitchSlide(row.state + "Off", kSwitchTravel, -kSwitchTravel));
    return ani;
}

// A panel and the button that closes it, which Escape presses.
struct Closable {
    Node& panel;
    Button& close;
};

Closable BuildPausePanel(Node& root, GameplayControl& gc, const GameArt& art) {
    auto& panel = root.AddChild<PanelPauseControll>(gc);
    panel.setName("PausePopup");
    SpriteView& body = AddBody(panel, art.panel, 3.0f, 0.6f, "Paused");
    panel.ani = &Animate(body, Clips::PopIn());
    const PanelArt& looks = art.panels;
    Button& resume = AddButton(body, "ButtonContinue", looks.buttonContinue, {0, 1.7f, 0},
                               kPopupContent, [&panel] { panel.ButtonContinue(); });
    AddButton(body, "ButtonRestart", looks.buttonRestart, {0, 0.45f, 0}, kPopupContent,
              [&panel] { panel.ButtonRestart(); });
    AddButton(body, "ButtonQuit", looks.buttonQuit, {0, -0.8f, 0}, kPopupContent,
              [&panel] { panel.ButtonQuit(); });
    panel.AnimatorSound = &AddSwitchRow(
        body, -2.1f, {"SOUND", "ButtonSound", "Sound", looks.switchOff, looks.switchOn}, looks,
        [&panel] { panel.ButtonSound(); });
    panel.AnimatorColourBlind = &AddSwitchRow(body, -3.15f,
                                              {"COLOUR-BLIND", "ButtonColourBlind", "ColourBlind",
                                               looks.colourBlindOff, looks.colourBlindOn},
                                              looks, [&panel] { panel.ButtonColourBlind(); });
    panel.SetActive(false);
    gc.PausePopup = &panel;
    return {panel, resume};
}

Closable BuildQuitPanel(Node& root, GameplayControl& gc, Platform& platform, const GameArt& art) {
    auto& panel = root.AddChild<PanelQuitGame>(gc, platform);
    panel.setName("QuitGamePopup");
    SpriteView& body = AddBody(panel, art.panels.quitPanel, 1.85f, 0.44f, "Quit the game?");
    // The panel finds this as its AnimatorPopup.
    Animate(body, Clips::PopIn());
    AddLabel(body, "Message", {0, 0.45f, 0}, 0.27f, palette::kPanelText, kPopupContent).text =
        "Your board will wait for you.";
    AddButton(body, "BYes", art.panels.buttonYes, {-1.55f, -1.2f, 0}, kPopupContent,
              [&panel] { panel.BYes(); });
    Button& no = AddButton(body, "BNo", art.panels.buttonNo, {1.55f, -1.2f, 0}, kPopupContent,
                           [&panel] { panel.BNo(); });
    panel.SetActive(false);
    gc.QuitGamePopup = &panel;
    return {panel, no};
}
}  // namespace

DesktopKeys& BuildPausePanels(Node& root, GameplayControl& gc, UITopControl& bar,
                              Platform& platform, const GameArt& art) {
    const Closable pause = BuildPausePanel(root, gc, art);
    const Closable quit = BuildQuitPanel(root, gc, platform, art);
    auto& keys = root.AddChild<DesktopKeys>(gc, bar, platform);
    keys.ring().setSortingOrder(kFocusRing);
    keys.AddPanel(pause.panel, pause.close);
    keys.AddPanel(quit.panel, quit.close);
    return keys;
}
