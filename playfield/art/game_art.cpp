#include "playfield/art/game_art.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "playfield/art/board_painter.h"
#include "playfield/art/hand_painter.h"
#include "playfield/art/jewel_painter.h"
#include "playfield/art/popup_painter.h"
#include "playfield/art/word_art.h"
#include "screens/palette.h"

namespace {
// Letters are rendered once this large and scaled down when painted, which keeps them smooth.
constexpr int kLetterPixels = 160;
constexpr float kWordHeight = 1.3f;
constexpr float kWordMaxWidth = 6.4f;
constexpr float kBlockSize = 1.f;
constexpr float kHintSize = 0.5f;
constexpr float kParticleSize = 0.4f;

SpriteRef Make(std::string name, float width, float height, Sprite::Painter painter) {
    return std::make_shared<const Sprite>(std::move(name), width, height, std::move(painter));
}

SpriteRef Word(const std::string& name, std::shared_ptr<const WordArt> word) {
    float w = kWordHeight * word->aspect(), h = kWordHeight;
    if (w > kWordMaxWidth) {
        h *= kWordMaxWidth / w;
        w = kWordMaxWidth;
    }
    return Make(name, w, h, [word](Pixmap& p) { word->Paint(p); });
}

// The bold font for the words, opened for the build and closed after it.
class WordFont {
public:
    WordFont(const std::filesystem::path& file, std::string& error) {
        if (TTF_Init() != 0) {
            error = std::string("the font library could not start: ") + TTF_GetError();
            return;
        }
        ready_ = true;
        font_ = TTF_OpenFont(file.string().c_str(), kLetterPixels);
        if (font_ == nullptr)
            error = "font " + file.string() + " could not be opened: " + TTF_GetError();
    }
    ~WordFont() {
        if (font_ != nullptr) TTF_CloseFont(font_);
        if (ready_) TTF_Quit();
    }
    WordFont(const WordFont&) = delete;
    WordFont& operator=(const WordFont&) = delete;

    TTF_Font* font() const { return font_; }

private:
    TTF_Font* font_ = nullptr;
    bool ready_ = false;
};
}  // namespace

GameArt BuildGameArt(const std::filesystem::path& fontFolder) {
    GameArt art;
    for (size_t c = 0; c < art.block.size(); ++c) {
        const palette::Jewel jewel = palette::kJewels[c];
        art.block[c] = Make("block" + std::to_string(c), kBlockSize, kBlockSize,
                            [jewel](Pixmap& p) { PaintJewelBlock(p, jewel); });
        art.particle[c] = Make("particle" + std::to_string(c), kParticleSize, kParticleSize,
                               [jewel](Pixmap& p) { PaintShard(p, jewel); });
    }
    art.cellBackground = Make("cellBackground", kBlockSize, kBlockSize, PaintCellBackground);
    art.boardBase = Make("boardBase", kBoardBaseSize, kBoardBaseSize, PaintBoardBase);
    art.hintMarker = Make("hintMarker", kHintSize, kHintSize, PaintHintMarker);
    art.slotBackground =
        Make("slotBackground", kSlotStripWidth, kSlotStripHeight, PaintSlotBackground);
    art.handPress =
        Make("handPress", kHandWidth, kHandHeight, [](Pixmap& p) { PaintHand(p, true); });
    art.handRelease =
        Make("handRelease", kHandWidth, kHandHeight, [](Pixmap& p) { PaintHand(p, false); });
    art.handTip = kHandTip;
    art.buttonReplay = Make("buttonReplay", kButtonSize, kButtonSize, PaintReplayButton);
    art.panel = Make("panel", kPanelWidth, kPanelHeight, PaintPanel);

    WordFont font(fontFolder / "DejaVuSans-Bold.ttf", art.fontError);
    auto word = [&font](const char* text, WordStyle style) {
        return std::make_shared<const WordArt>(font.font(), text, style);
    };
    const Color ink = Color::Hex(0x1b1f3b);
    art.praiseCool =
        Word("praiseCool", word("Cool!", {Color::Hex(0xe8fbff), Color::Hex(0x3cb8ff), ink}));
    art.praiseGood =
        Word("praiseGood", word("Good!", {Color::Hex(0xf4ffd0), Color::Hex(0x4ccf3a), ink}));
    art.praiseExcellent = Word(
        "praiseExcellent", word("Excellent!", {Color::Hex(0xfff7c2), Color::Hex(0xff9a1a), ink}));
    art.unlockTheme =
        Word("unlockTheme", word("New theme!", {Color::Hex(0xffe6f6), Color::Hex(0xff5fb8), ink}));
    art.unlockCharacter =
        Word("unlockCharacter",
             word("New character!", {Color::Hex(0xf1e6ff), Color::Hex(0xa46bff), ink}));
    auto best =
        word("New best!", {Color::Hex(0xffffff), Color::Hex(0xffe07a), Color::Hex(0x6e0b26)});
    art.newBest =
        Make("newBest", kRibbonWidth, kRibbonHeight, [best](Pixmap& p) { PaintRibbon(p, *best); });
    return art;
}
