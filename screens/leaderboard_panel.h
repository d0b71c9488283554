#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/node.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_view.h"
#include "engine/gfx/text_label.h"
#include "services/leaderboard_view.h"

class GameplayControl;
class LocalGamesService;

// The local games service's leaderboard screen: the signed-in player's place and best scores, over
// whatever is on screen (the game-over popup, as a rule). Like the other panels it stops play
// while it is open; a page that comes while a piece is held opens once it is let go.
class LeaderboardPanel : public Node, public LeaderboardView {
public:
    // The panel shows the pages of `games` and stops the game of `play`.
    LeaderboardPanel(GameplayControl& play, LocalGamesService& games);
    ~LeaderboardPanel() override;

    // One line of the list: the plate, the medal with the place on it, the score and its date.
    struct Row {
        Node* root = nullptr;
        SpriteView* plate = nullptr;
        SpriteView* medal = nullptr;
        TextLabel* place = nullptr;
        TextLabel* score = nullptr;
        TextLabel* date = nullptr;
    };

    // Set by the layout: the part that shows and hides, its animation, the player's name and
    // place, the text shown while there is no score, and the rows.
    Node* popup = nullptr;
    Animator* ani = nullptr;
    TextLabel* tPlayer = nullptr;
    TextLabel* tRank = nullptr;
    Node* emptyNote = nullptr;
    std::vector<Row> rows;
    // Plates of the best score, of the others and of a place still free; medals of the first
    // three places and the rest.
    SpriteRef plate, bestPlate, freePlate;
    std::array<SpriteRef, 4> medals;

    void ShowLeaderboard(const LeaderboardPage& page) override;
    bool leaderboardShown() const override;
    // The close button.
    void CloseLeaderboard();

protected:
    void Update() override;

private:
    void Fill(const LeaderboardPage& page);
    void Open();

    GameplayControl& play_;
    LocalGamesService& games_;
    bool waiting_ = false;
    // Play was going on when the panel opened, so closing it lets play go on again.
    bool stoppedPlay_ = false;
};
