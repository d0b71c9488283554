#include "tests/playfield/playfield_fixture.h"

#include <algorithm>
#include <string>

#include "engine/gfx/particle_burst.h"

namespace {
// A one-by-one sprite whose painter draws nothing, so tests can tell sprites apart by pointer or
// name without any drawing cost.
SpriteRef MakeSprite(const std::string& name) {
    return std::make_shared<Sprite>(name, 1.f, 1.f, [](Pixmap&) {});
}

// Echo is switched off before the store opens, so whatever opening logs is not echoed into the
// test output.
std::unique_ptr<SettingsStore> QuietStore(TempDir& dir, Log& log, const Clock& clock) {
    log.SetEcho(false);
    return SettingsStore::Open(dir.path(), log, clock);
}
}  // namespace

// Members are built in the order the struct declares them, not as listed here. dir, log and clock
// must therefore stay declared before settings, and runtime last, because it dereferences
// settings.
TestServices::TestServices()
    : settings(QuietStore(dir, log, clock)), platform(dir.path()), runtime{log,       random,
                                                                           *settings, platform,
                                                                           clock,     dir.path(),
                                                                           audio} {}

PlayfieldTest::PlayfieldTest()
    : game(world.screenRoot().AddChild<GameplayControl>(services.runtime)),
      board(world.screenRoot().AddChild<Node>("Board")),
      moveBlock(world.screenRoot().AddChild<Block>("moveBlock")) {
    game.SetActive(false);
    moveBlock.SetActive(false);
    game.moveBlock = &moveBlock;
    moveBlock.play = &game;
    game.audio = &audio;
    game.Board = &board;
    game.textEffectRender = &world.screenRoot().AddChild<SpriteView>("textEffect");
    game.textEffectRender->SetActive(false);
    game.getScoreEffect = &world.screenRoot().AddChild<Node>("getScoreEffect");
    game.tGetScoreEffect = &game.getScoreEffect->AddChild<TextLabel>("tGetScoreEffect");
    game.tGetScoreEffect->SetActive(false);

    for (int c = 0; c < kBlockColorCount; ++c) {
        blockSprites_[static_cast<size_t>(c)] = MakeSprite("block" + std::to_string(c));
        if (c == static_cast<int>(BlockColor::BC_5)) continue;
        colors.listBlockColorStruct.push_back(
            {static_cast<BlockColor>(c),
             blockSprites_[static_cast<size_t>(c)],
             {MakeSprite("particle" + std::to_string(c)), Color{1, 1, 1, 1}}});
    }
    colors.sprGrid = MakeSprite("grid");
    for (int t = 0; t < 3; ++t) {
        praiseSprites_[static_cast<size_t>(t)] = MakeSprite("praise" + std::to_string(t));
        texts.listTextEffectStruct.push_back(
            {static_cast<TextEffectType>(t), praiseSprites_[static_cast<size_t>(t)]});
    }

    board.setPosition(kBoardCentre);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            Grid& g = board.AddChild<Grid>(game);
            g.setPosition({kBoardCentre.x - 3.5f + static_cast<float>(x),
                           kBoardCentre.y + 3.5f - static_cast<float>(y), 0});
            g.X = x;
            g.Y = y;
            g.render->sprite = colors.sprGrid;
            game.grids[static_cast<size_t>(x)][static_cast<size_t>(y)] = &g;
            game.listAllGrids.push_back(&g);
        }
    }
}

void PlayfieldTest::Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
}

GameState::Outcome PlayfieldTest::Drop(int id, int x, int y) {
    game.state().SetSlot(0, id, moveBlock.blockColor(), true, manager);
    return game.PlayDrop(0, x, y);
}

// The id is the piece's index in the catalogue, so the first shape added gets 0. Listing an entry
// twice changes nothing.
int PlayfieldTest::AddShape(const std::vector<std::pair<int, int>>& blocks) {
    auto shape = std::make_shared<BlockShape>();
    for (auto [a, b] : blocks) (*shape)[a][static_cast<size_t>(b)] = 1;
    manager.listBlockData.push_back(std::move(shape));
    return static_cast<int>(manager.listBlockData.size()) - 1;
}

// Both indices must be 0 to 7; they are not checked, and a negative one becomes huge in the cast.
Grid& PlayfieldTest::Cell(int x, int y) {
    return *game.grids[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

void PlayfieldTest::Fill(int x, int y, BlockColor color) {
    Cell(x, y).Fill(color);
}

// An empty `holes` fills the whole row, and a hole outside 0 to 7 has no effect.
void PlayfieldTest::FillRowExcept(int y, std::initializer_list<int> holes, BlockColor color) {
    for (int x = 0; x < 8; ++x) {
        if (std::find(holes.begin(), holes.end(), x) == holes.end()) Fill(x, y, color);
    }
}

void PlayfieldTest::FillColumnExcept(int x, std::initializer_list<int> holes, BlockColor color) {
    for (int y = 0; y < 8; ++y) {
        if (std::find(holes.begin(), holes.end(), y) == holes.end()) Fill(x, y, color);
    }
}

SpriteRef PlayfieldTest::BlockSpriteOf(BlockColor color) const {
    return blockSprites_[static_cast<size_t>(color)];
}

SpriteRef PlayfieldTest::PraiseSprite(TextEffectType type) const {
    return praiseSprites_[static_cast<size_t>(type)];
}

// Looks at direct children of the screen root only; a burst parented deeper would not be counted.
int PlayfieldTest::Bursts() {
    int count = 0;
    for (const auto& child : world.screenRoot().children()) {
        if (dynamic_cast<const ParticleBurst*>(child.get()) != nullptr) ++count;
    }
    return count;
}
