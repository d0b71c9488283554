#include "services/house_ad_cards.h"

#include <cstdlib>

#include "engine/io/content_error.h"
#include "services/content_json.h"

namespace {
using nlohmann::json;

constexpr size_t kMaxCards = 16;
// What fits on the banner's one line at the smallest banner size.
constexpr size_t kMaxName = 20;
constexpr size_t kMaxTagline = 32;

// Returns the text under `key`; a missing, non-string or empty value gives the same error. The
// limit counts bytes, so an accented letter, two bytes in UTF-8, uses up two of it.
std::string Text(const json& game, const char* key, size_t maxBytes, const std::string& file,
                 const std::string& where) {
    auto it = game.find(key);
    if (it == game.end() || !it->is_string() || it->get<std::string>().empty())
        throw ContentError(file, 0, where + " needs \"" + key + "\", a text");
    const std::string text = it->get<std::string>();
    if (text.size() > maxBytes) {
        throw ContentError(
            file, 0,
            where + ": \"" + key + "\" is longer than " + std::to_string(maxBytes) + " bytes");
    }
    return text;
}

// A value that is not a string becomes an empty text and fails the length test. "#ff8000" passes,
// and the digits after the '#' are read in base 16 as 0xff8000.
Color ParseColor(const json& value, const std::string& file, const std::string& where) {
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    const bool hex = text.size() == 7 && text[0] == '#' &&
                     text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex) throw ContentError(file, 0, where + ": a colour is written #rrggbb");
    return Color::Hex(static_cast<uint32_t>(std::strtoul(text.c_str() + 1, nullptr, 16)));
}
}  // namespace

std::vector<HouseAdCard> ParseHouseAdCards(std::string_view text, const std::string& file) {
    const json doc = ParseContentJson(text, file);
    auto games = doc.is_object() ? doc.find("games") : doc.end();
    // The tests run left to right, so `games` is dereferenced only once it is known to point at a
    // member.
    if (!doc.is_object() || games == doc.end() || !games->is_array() || games->empty())
        throw ContentError(file, 0, "needs a \"games\" list of at least one game");
    if (games->size() > kMaxCards)
        throw ContentError(file, 0, "more than " + std::to_string(kMaxCards) + " games");
    std::vector<HouseAdCard> cards;
    for (size_t i = 0; i < games->size(); ++i) {
        const json& game = (*games)[i];
        // Games are counted from 1 in messages: index 0 is "game 1".
        const std::string where = "game " + std::to_string(i + 1);
        if (!game.is_object()) throw ContentError(file, 0, where + " is not an object");
        HouseAdCard card;
        card.name = Text(game, "name", kMaxName, file, where);
        card.tagline = Text(game, "tagline", kMaxTagline, file, where);
        auto colors = game.find("colors");
        // Exactly two colours are needed, and their order matters: the first becomes the light
        // one.
        if (colors == game.end() || !colors->is_array() || colors->size() != 2)
            throw ContentError(file, 0, where + " needs \"colors\", a light and a deep one");
        card.light = ParseColor((*colors)[0], file, where);
        card.deep = ParseColor((*colors)[1], file, where);
        cards.push_back(std::move(card));
    }
    return cards;
}
