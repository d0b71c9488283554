#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/gfx/skeleton_view.h"
#include "engine/gfx/sprite_view.h"
#include "engine/gfx/text_label.h"
#include "playfield/block.h"
#include "playfield/block_color.h"
#include "playfield/board_model.h"
#include "playfield/game_state.h"
#include "playfield/grid.h"
#include "playfield/interstitial.h"
#include "playfield/looks.h"
#include "playfield/text_effect.h"
#include "playfield/top_bar.h"
#include "playfield/tutorial_guide.h"

class AudioManager;
enum class AudioClipType;
struct Runtime;

enum class EndOutAnimationType { EOT_SHOW_LOSE_POPUP = 0, EOT_SHOW_RATE_POPUP = 1 };
enum class EndInAnimationType { EIT_NEW_GAME = 0 };

// The play screen's controller: the view and the timing around the board model — the cells, the
// three start slots, the dragged piece, the score and the character. One per process, created
// with the play screen.
class GameplayControl : public Node {
public:
    explicit GameplayControl(Runtime& runtime);
    ~GameplayControl() override;

    static GameplayControl* instance;

    // Layout, set by the play screen's builder before the first frame.
    Node* blockBgPos = nullptr;
    Node* blockBg = nullptr;
    Node* TopPoss = nullptr;
    Node* PossMid1 = nullptr;
    Node* PossMid2 = nullptr;
    SpriteView* textEffectRender = nullptr;
    SpriteView* textEffectUnlockRender = nullptr;
    Node* LosePopup = nullptr;
    Node* RatePopup = nullptr;
    Node* PausePopup = nullptr;
    Node* QuitGamePopup = nullptr;
    Node* PanelChooseTheme = nullptr;
    Node* PanelChooseCharacter = nullptr;
    Node* NotificationCharacter = nullptr;
    Node* NotificationTheme = nullptr;
    Node* getScoreEffect = nullptr;
    TextLabel* tGetScoreEffect = nullptr;
    Node* Board = nullptr;
    SkeletonView* character = nullptr;
    Block* moveBlock = nullptr;
    std::vector<Block*> listStartBlock;
    // What is around the board. None of them is required: without one, its part stays quiet.
    TopBar* topBar = nullptr;
    TutorialGuide* tutorial = nullptr;
    AudioManager* audio = nullptr;
    ThemeLook* themes = nullptr;
    CharacterLook* characters = nullptr;
    // Without one, the game-over popup opens straight after the fade.
    Interstitial* interstitial = nullptr;

    bool isFailed = false;
    std::vector<Grid*> listAllGrids;
    // The streak of clearing drops: the game state's own, under the name the screen knows it by.
    int& comboMatchCount;
    float TimePlay = 0;
    Color ColorSprGrid1{1, 1, 1, 1};
    Color ColorSprGrid2{1, 1, 1, 1};
    std::string AnimationIdle1 = "idle1";
    std::string AnimationIdle2 = "idle2";
    std::string AnimationHappy = "happy";
    std::string AnimationSad = "sad";
    std::array<std::array<Grid*, 8>, 8> grids{};
    std::vector<BlockColor> ListColorBlock = AllBlockColors();

    int score() const { return state_.score; }
    void setScore(int value);
    int bestScore() const { return _bestScore; }
    void setBestScore(int value) { _bestScore = value; }
    Block* startBlock() const { return _startBlock; }
    void setStartBlock(Block* value);
    int moveBlockId() const { return _moveBlockId; }
    void setMoveBlockId(int value) { _moveBlockId = value; }

    // Board (cells, new-game wipe, placement on screen).
    void CreateBoard();
    void CreateBoardEffect();
    void SetPossBoardBackGround();
    // Keeps `pixels` at the bottom of the screen clear of the layout, for the banner: the layout is
    // fitted to the screen above them. A screen fitted already is fitted anew at the next frame.
    void SetBottomRoom(float pixels);
    float bottomRoom() const { return bottomRoom_; }
    // Fit test, nearest cell, hint removal.
    void CheckHaveStartBlockMatch();
    float GetNearlestGrid();
    void ClearHighLight();
    // Line check (the full row and column through a cell, in clear order) and the match cycle.
    const std::vector<Grid*>& CheckMatch(const Grid& _grid);
    void SoundEat();
    // Through the sound manager the wiring handed over, if any.
    void PlaySound(AudioClipType type);
    // Refill and game over.
    void CreateNewStartBlock();
    void CheckLose();
    // Lifecycle.
    void InitCamera();
    void InitNewGame();
    void StartNewGame();
    void SetAnimationChar();
    // Snapshot of the game into the saved record.
    void InitDataAndSave();
    // Starts the game-over sequence (also from the rating prompt's buttons).
    void StartLoseSequence();

    Runtime& runtime() { return runtime_; }
    // The game as the rules see it; the screen shows it and never keeps a rule of its own.
    GameState& state() { return state_; }
    const GameState& state() const { return state_; }
    // Its board: which cells are filled and their colours.
    BoardModel& model() { return state_.board; }
    const BoardModel& model() const { return state_.board; }
    // The turn through the screen: the piece of `slot` at anchor (x, y), played as pictures and
    // sound. Not accepted, nothing changes.
    GameState::Outcome PlayDrop(size_t slot, int x, int y);
    // Drops played since the screen was made, for telling a run's moves apart.
    uint64_t dropsPlayed() const { return dropsPlayed_; }
    // A cell of a completed line bursts: it empties unless it has emptied already.
    bool FinishClear(const Grid& cell);
    // The snapshot of a drop whose follow-up has not run yet, taken now: quitting, closing the
    // window or starting a new game never loses a move or the best it reached.
    void SavePendingMove();
    // The pick-up test of a press on a waiting piece.
    void TakeUp(Block& piece);
    // The slot of a waiting piece, or the number of slots when it is none of them.
    size_t SlotOf(const Block& piece) const;
    // Shows every block in the colour-blind look, or in the game's own, at once: the board (its
    // drop hint and highlighted lines too), the waiting pieces and the dragged one. The start
    // applies the stored setting; the pause panel's switch changes it.
    void SetColourBlindMode(bool on);
    bool colourBlindMode() const;
    // Reorders ListColorBlock at random (BoardModel::ShuffleColors).
    void ShuffleColors();
    // A cell's clear starts and ends: a drop waits for the clears it started.
    uint64_t BeginClear();
    void EndClear(uint64_t ticket);
    // The game was lost (as opposed to play being stopped by a panel).
    bool isLost() const { return state_.lost; }
    // What the state dump shows of the play screen: the score, the cells, the pieces and which
    // popups are up; null until the board is built.
    nlohmann::ordered_json State() const;

    // A piece held with keys or a gamepad instead of the pointer. It sits on a cell of the board
    // with the drop hint and line highlight a drag shows there (see-through where it cannot go, so
    // the blocks under it show), and is let go as a drag is: the same drop, rules and sounds.
    // Picks `piece` up through a press's pick-up test, on the cell nearest the last one where it
    // fits (the tutorial's target while the tutorial runs); a piece held already goes back to its
    // slot first, no move made. False when the test refuses it.
    bool HoldByKeys(Block& piece);
    // Moves the held piece one cell (dy 1 is up), keeping its blocks on the board.
    void MoveHeld(int dx, int dy);
    // Lets go over its cell, as a drag released there.
    void DropHeld();
    // Lets go off the board, as a drag released there: it flies back to its slot.
    void CancelHeld();
    bool heldByKeys() const { return heldByKeys_; }
    // The cell under the held piece's origin, where a drop lands; the last one once let go.
    BoardCell keyCell() const { return keyCell_; }
    // Sets up a new cell: its sprites (the cell template).
    std::function<void(Grid&)> gridPrefap;

protected:
    void Start() override;
    void Update() override;

private:
    void PickUp(Block& start);
    Vec3 DragPosition(float possCenterX) const;
    // The dragged piece at `at`, with the drop hint and line highlight of its nearest cell.
    void FollowHeld(Vec3 at);
    void LetGo(bool overBoard);
    void ShowKeyCell();
    void PutBackHeld();
    bool TutorialShowing() const;
    void RefitAfterResize();
    bool AnyClearRunning(uint64_t first, uint64_t end) const;
    BoardModel::Deal DealPieces();
    void ShowDealt(const BoardModel::Deal& deal);
    void ShowOutcome(const GameState::Outcome& outcome, Grid& anchor, BlockColor color);
    void ShowPraise(TextEffectType type);
    void Announce(TextEffectType effect, const char* key, Node* badge);
    // `overBoard` false: let go away from the board (a cancel), so it goes back wherever it is.
    Routine OnMouseRelease(bool overBoard);
    Routine MoveBlockMoveIn();
    Routine CameraRoutine();
    Routine BoardEntry();
    Routine LoseSequence();
    Routine OutAnimation(EndOutAnimationType type);
    Routine InAnimation(EndInAnimationType type);
    void ClearDataSave();

    Runtime& runtime_;
    GameState state_;
    int _bestScore = 0;
    // A drop was made and its snapshot not taken yet.
    bool savePending_ = false;
    uint64_t dropsPlayed_ = 0;
    Block* _startBlock = nullptr;
    int _moveBlockId = 0;
    bool canMoveBlock = false;
    bool heldByKeys_ = false;
    BoardCell keyCell_{3, 3};
    Grid* lastNearlestGrid_ = nullptr;
    Grid* nearlestGrid_ = nullptr;
    RoutineRef moveBlockMoveIn;
    // The result of the last line check, reused by every call.
    std::vector<Grid*> listMatch_;
    uint64_t nextClear_ = 0;
    std::set<uint64_t> clearsRunning_;
    int _sound = 0;
    // No piece fitted while a panel covered the board: the game ends when the panel closes.
    bool losePending_ = false;
    Vec3 authoredTop_;
    int fittedWidth_ = 0;
    int fittedHeight_ = 0;
    float bottomRoom_ = 0;
};
