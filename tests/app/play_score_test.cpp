#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "playfield/gameplay_control.h"
#include "playfield/text_effect.h"
#include "tests/support/game_harness.h"

namespace {
using namespace shipped;

// The praise the last drop put up, if any.
std::optional<TextEffectType> PraiseShown() {
    const SpriteView& render = *Play().textEffectRender;
    if (!render.activeSelf()) return std::nullopt;
    for (const TextEffectType t :
         {TextEffectType::TE_COOL, TextEffectType::TE_GOOD, TextEffectType::TE_EXCELENT}) {
        if (render.sprite == TextEffectDefine::instance->GetTextEffectSpriteByType(t)) return t;
    }
    ADD_FAILURE() << "the praise shows a sprite that is no praise";
    return std::nullopt;
}

std::vector<std::string> SoundsSince(const GameHarness& h, size_t from) {
    const std::vector<std::string> all = h.Sounds();
    return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
}

// One drop of the piece of slot 0 on a prepared board, and what it earns.
struct Earning {
    const char* name;
    std::array<std::string_view, 8> rows;
    int id;
    int x, y;
    int gain;
    std::optional<int> bonus;  // the pop-up's number; none when nothing is completed
    std::optional<TextEffectType> praise;
    friend void PrintTo(const Earning& c, std::ostream* os) {
        *os << c.name << ": piece " << c.id << " on " << c.x << ", " << c.y << " gains " << c.gain;
    }
};

constexpr std::array<std::string_view, 8> kEmpty{"........", "........", "........", "........",
                                                 "........", "........", "........", "........"};
constexpr std::array<std::string_view, 8> kRowShortOfFour{
    "........", "........", "........", "........", "........", "........", "........", "11....11"};
constexpr std::array<std::string_view, 8> kCross{"...1....", "...1....", "...1....", "111.1111",
                                                 "...1....", "...1....", "...1....", "...1...."};
constexpr std::array<std::string_view, 8> kThreeRows{
    "........", "........", "11111.11", "11111.11", "11111.11", "........", "........", "........"};
constexpr std::array<std::string_view, 8> kFourRows{"........", "111111.1", "111111.1", "111111.1",
                                                    "111111.1", "........", "........", "........"};
// Five rows short of column 2, whose lower three cells are filled.
constexpr std::array<std::string_view, 8> kFiveRowsAndAColumn{
    "11.11111", "11.11111", "11.11111", "11.11111", "11.11111", "..1.....", "..1.....", "..1....."};

class DropEarning : public ::testing::TestWithParam<Earning> {};

TEST_P(DropEarning, ScoresABlockAPieceAndTheBonusOfItsLinesWithItsSoundPraiseAndCheer) {
    const Earning& c = GetParam();
    GameHarness h;
    // A score carried over from the saved game, to see the drop add to it.
    h.PlayFrom({.rows = c.rows, .ids = {c.id, kSingle, kSingle}, .score = 7});
    const int score = Play().score();
    const size_t sounds = h.Sounds().size();
    h.DropAt(0, c.x, c.y);

    EXPECT_EQ(Play().score(), score + c.gain);
    EXPECT_EQ(h.Dump()["topBar"]["score"], std::to_string(score + c.gain));
    std::vector<std::string> expected{"AC_TAKE_BLOCK", "AC_PUT_BLOCK"};
    if (c.bonus) expected.emplace_back("AC_MATCH_1");
    EXPECT_EQ(SoundsSince(h, sounds), expected);
    EXPECT_EQ(Play().tGetScoreEffect->activeSelf(), c.bonus.has_value());
    if (c.bonus) {
        EXPECT_EQ(Play().tGetScoreEffect->text, "+" + std::to_string(*c.bonus));
        EXPECT_EQ(Play().getScoreEffect->position(), h.CellPosition(c.x, c.y));
    }
    EXPECT_EQ(PraiseShown(), c.praise);
    EXPECT_EQ(Play().character->CurrentAnimation(0), c.bonus ? "happy" : "idle1");
    // The snapshot keeps the score, bonus included.
    h.Wait(0.8);
    EXPECT_EQ(h.Dump()["dataSave"]["currentScore"], score + c.gain);
}

constexpr auto kNone = std::nullopt;
INSTANTIATE_TEST_SUITE_P(
    Play, DropEarning,
    ::testing::Values(
        Earning{"ThreeBlocksAndNoLine", kEmpty, kBar3Across, 3, 3, 3, kNone, kNone},
        Earning{"FourBlocksAndOneRow", kRowShortOfFour, kBar4Across, 3, 7, 4 + 10, 10, kNone},
        Earning{"OneBlockAndItsRowAndColumn", kCross, kSingle, 3, 3, 1 + 30, 30,
                TextEffectType::TE_GOOD},
        Earning{"ThreeRows", kThreeRows, kBar3Down, 5, 3, 3 + 60, 60, TextEffectType::TE_GOOD},
        Earning{"FourRows", kFourRows, kBar4Down, 6, 2, 4 + 100, 100, TextEffectType::TE_EXCELENT},
        Earning{"FiveRowsAndTheirColumn", kFiveRowsAndAColumn, kBar5Down, 2, 2, 5 + 250, 250,
                TextEffectType::TE_EXCELENT}),
    [](const auto& p) { return std::string(p.param.name); });

// Rows 0 to 6 each lack the cell on the diagonal; every drop of a single block there clears
// that row, and (7, 7) clears nothing.
const PlantedGame kDiagonalHoles{.rows = {".1111111", "1.111111", "11.11111", "111.1111",
                                          "1111.111", "11111.11", "111111.1", "........"},
                                 .ids = {kSingle, kSingle, kSingle}};

TEST(ComboTest, PraiseFollowsTheStreakOfClearingDropsAndTheMatchSoundsGoRound) {
    GameHarness h;
    h.DealOnly(kSingle);
    h.PlayFrom(kDiagonalHoles);
    struct Step {
        int x, y;  // (-1, -1): let go off the board
        int combo;
        std::optional<TextEffectType> praise;
        const char* sound;  // the match sound, or none
    };
    const Step steps[] = {
        {0, 0, 1, std::nullopt, "AC_MATCH_1"},
        {1, 1, 2, TextEffectType::TE_COOL, "AC_MATCH_2"},
        {2, 2, 3, TextEffectType::TE_GOOD, "AC_MATCH_3"},
        {3, 3, 4, TextEffectType::TE_EXCELENT, "AC_MATCH_4"},
        // A piece that flies back leaves the streak alone.
        {-1, -1, 4, std::nullopt, nullptr},
        {4, 4, 5, TextEffectType::TE_EXCELENT, "AC_MATCH_5"},
        // A placement without a line ends the streak but not the match cycle.
        {7, 7, 0, std::nullopt, nullptr},
        {5, 5, 1, std::nullopt, "AC_MATCH_6"},
        {6, 6, 2, TextEffectType::TE_COOL, "AC_MATCH_1"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << "drop at " << s.x << "," << s.y);
        const int score = Play().score();
        const size_t sounds = h.Sounds().size();
        const int slot = h.FirstWaitingSlot();
        if (s.x < 0) {
            h.Press(Play().listStartBlock[static_cast<size_t>(slot)]->position());
            h.Move({0, 7, 0});
            h.Release();
        } else {
            h.DropAt(slot, s.x, s.y);
        }
        EXPECT_EQ(PraiseShown(), s.praise);
        std::vector<std::string> played{"AC_TAKE_BLOCK", "AC_PUT_BLOCK"};
        if (s.sound != nullptr) played.emplace_back(s.sound);
        EXPECT_EQ(SoundsSince(h, sounds), played);
        // The bonus stays 10 however long the streak.
        EXPECT_EQ(Play().score(), score + (s.x < 0 ? 0 : 1) + (s.sound != nullptr ? 10 : 0));
        // Long enough for the praise to have gone, so the next drop shows only its own.
        h.Wait(1.3);
        EXPECT_EQ(Play().comboMatchCount, s.combo);
    }
}
}  // namespace
