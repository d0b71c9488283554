#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "boot/game_manager.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/io/audio.h"
#include "engine/io/platform.h"
#include "engine/io/settings_store.h"
#include "playfield/block.h"
#include "playfield/block_color.h"
#include "playfield/gameplay_control.h"
#include "playfield/grid.h"
#include "playfield/text_effect.h"
#include "sound/audio_manager.h"
#include "tests/support/temp_dir.h"

inline void ExpectVec(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The engine services of one run, on a temporary folder and a fixed seed.
struct TestServices {
    TestServices();

    TempDir dir;
    Log log;
    Random random{11};
    ManualClock clock{kUnixEpochTicks};
    std::unique_ptr<SettingsStore> settings;
    RecordingPlatform platform;
    Audio audio;
    Runtime runtime;
};

// The play screen cut down to what the cells and pieces reach: 64 cells under "Board", the
// dragged piece, the colour and praise tables, the score pop-up and the sound recorder. The
// controller sits in the world hidden, so its own start-up never runs; each test sets the board
// up as it needs. BC_5 has no entry in the colour table.
class PlayfieldTest : public ::testing::Test {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr Vec3 kBoardCentre{0.5f, -1, 0};

    PlayfieldTest();

    void Frames(int n);
    // Adds a piece to the catalogue with blocks at the listed [a, b] entries; returns its id.
    int AddShape(const std::vector<std::pair<int, int>>& blocks);
    Grid& Cell(int x, int y);
    // The turn with piece `id` in slot 0, in the dragged piece's colour, at anchor (x, y).
    GameState::Outcome Drop(int id, int x, int y);
    // A placed block of `color`, as the board restores one.
    void Fill(int x, int y, BlockColor color);
    // Fills row `y` (or column `x`) except the cells listed.
    void FillRowExcept(int y, std::initializer_list<int> holes, BlockColor color);
    void FillColumnExcept(int x, std::initializer_list<int> holes, BlockColor color);
    SpriteRef BlockSpriteOf(BlockColor color) const;
    SpriteRef PraiseSprite(TextEffectType type) const;
    // Break effects alive beside the board.
    int Bursts();

    TestServices services;
    World world;
    GameManager manager{services.runtime};
    BlockColorDefine colors;
    TextEffectDefine texts;
    AudioManager audio;
    GameplayControl& game;
    Node& board;
    Block& moveBlock;

private:
    std::array<SpriteRef, kBlockColorCount> blockSprites_;
    std::array<SpriteRef, 3> praiseSprites_;
};
