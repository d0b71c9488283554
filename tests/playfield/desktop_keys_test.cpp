#include "screens/desktop_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "screens/ui_top_control.h"
#include "tests/playfield/playfield_fixture.h"

namespace {
class DesktopKeysTest : public PlayfieldTest {
protected:
    UITopControl& bar = world.screenRoot().AddChild<UITopControl>(game);
    Node& pause = world.screenRoot().AddChild<Node>("PausePopup");
    DesktopKeys& keys = world.screenRoot().AddChild<DesktopKeys>(game, bar, services.platform);

    DesktopKeysTest() {
        pause.SetActive(false);
        game.PausePopup = &pause;
    }

    // A hidden panel whose close button hides it.
    Node& AddPanel(const std::string& name, Button** close = nullptr) {
        Node& panel = world.screenRoot().AddChild<Node>(name);
        Button& button =
            panel.AddChild<Button>("Close", nullptr, [&panel] { panel.SetActive(false); });
        panel.SetActive(false);
        keys.AddPanel(panel, button);
        if (close != nullptr) *close = &button;
        return panel;
    }

    void Key(const std::string& name) {
        world.input().KeyDown(name);
        Frames(1);
    }
};

TEST_F(DesktopKeysTest, EscapeClosesThePanelOpenedLastFirstAndThenPauses) {
    Node& first = AddPanel("First");
    Node& second = AddPanel("Second");
    Frames(1);
    // Opened in the other order than they were registered.
    second.SetActive(true);
    // Each opening gets its own frame, which makes First the later one although it was registered
    // earlier.
    Frames(1);
    first.SetActive(true);
    Frames(1);

    Key("Escape");
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(second.activeSelf());
    Key("Escape");
    EXPECT_FALSE(second.activeSelf());
    EXPECT_FALSE(pause.activeSelf());
    // Neither closing made a sound, so the single click expected below comes from pausing.
    EXPECT_TRUE(audio.played().empty());

    Key("Escape");
    EXPECT_TRUE(pause.activeSelf());
    EXPECT_TRUE(bar.isShowingPauseMenu);
    EXPECT_EQ(audio.played(), std::vector<AudioClipType>{AudioClipType::AC_BUTTON});
}

TEST_F(DesktopKeysTest, APanelWhoseCloseButtonIsGreyedStaysOpen) {
    Button* close = nullptr;
    Node& panel = AddPanel("Panel", &close);
    panel.SetActive(true);
    close->interactable = false;
    Frames(1);
    Key("Escape");
    EXPECT_TRUE(panel.activeSelf());
    // An open panel uses up the press even when it cannot close: Escape does not fall through to
    // the pause popup.
    EXPECT_FALSE(pause.activeSelf());
}

TEST_F(DesktopKeysTest, EscapeWhilePlayIsStoppedNotesThePressAndOpensNothing) {
    game.isFailed = true;
    Key("Escape");
    EXPECT_FALSE(pause.activeSelf());
    // The bar's flag follows the press and not the screen: it turns true although the popup stays
    // hidden.
    EXPECT_TRUE(bar.isShowingPauseMenu);
    EXPECT_TRUE(audio.played().empty());
}
}  // namespace
