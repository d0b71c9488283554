#include "art/chooser_art.h"

#include <memory>
#include <string>
#include <utility>

#include "art/character_card_painter.h"
#include "art/popup_painter.h"
#include "art/word_art.h"

using namespace character_cards;

ChooserArt BuildChooserArt(const std::filesystem::path& fontFolder) {
    ChooserArt art;
    art.panel = MakeSprite("chooserPanel", kChooserPanelWidth, kChooserPanelHeight, PaintPanel);
    art.card =
        MakeSprite("card", kCardWidth, kCardHeight, [](Pixmap& p) { PaintCard(p, kCardPlain); });
    art.cardBonus = MakeSprite("cardBonus", kCardWidth, kCardHeight,
                               [](Pixmap& p) { PaintCard(p, kCardBonus); });
    art.stage = MakeSprite("stage", kStageWidth, kStageHeight, PaintStage);
    art.selectFrame =
        MakeSprite("selectFrame", kSelectFrameWidth, kSelectFrameHeight, PaintSelectFrame);
    art.selectMark = MakeSprite("selectMark", kSelectMarkSize, kSelectMarkSize, PaintSelectMark);
    art.lock = MakeSprite("lock", kLockWidth, kLockHeight, PaintLock);

    const std::filesystem::path font = fontFolder / "DejaVuSans-Bold.ttf";
    auto pill = [&font](const char* name, const char* text, float width, float height, Color top,
                        Color bottom, Color ink) {
        auto word = std::make_shared<WordArt>(
            font, text, WordStyle{Color::Hex(0xffffff), Color::Hex(0xeef2ff), ink});
        return MakeSprite(name, width, height,
                          [word, top, bottom](Pixmap& p) { PaintPill(p, top, bottom, *word); });
    };
    art.statusUsing = pill("statusUsing", "In use", kPillWidth, kPillHeight, Color::Hex(0x7fe05c),
                           Color::Hex(0x2a9d36), Color::Hex(0x14602a));
    art.statusUsed = pill("statusUsed", "Choose", kPillWidth, kPillHeight, Color::Hex(0x8f9cf0),
                          Color::Hex(0x4654b8), Color::Hex(0x232a6e));
    art.buttonOk = pill("buttonOk", "OK", kOkWidth, kOkHeight, Color::Hex(0x8ff06a),
                        Color::Hex(0x2a9d36), Color::Hex(0x14602a));
    return art;
}
