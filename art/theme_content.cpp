#include "art/theme_content.h"

#include <string>
#include <utility>

#include "engine/io/content_error.h"
#include "engine/io/json_fields.h"

namespace {
struct MotifName {
    const char* name;
    ThemeStyle::Motif motif;
};
constexpr MotifName kMotifs[] = {{"plain", ThemeStyle::Motif::Plain},
                                 {"bubbles", ThemeStyle::Motif::Bubbles},
                                 {"sprinkles", ThemeStyle::Motif::Sprinkles},
                                 {"neon", ThemeStyle::Motif::Neon},
                                 {"grain", ThemeStyle::Motif::Grain}};

struct ShapeName {
    const char* name;
    ButtonShape shape;
};
constexpr ShapeName kShapes[] = {
    {"disc", ButtonShape::Disc}, {"tile", ButtonShape::Tile}, {"ring", ButtonShape::Ring}};

class ThemeReader : private JsonFields {
public:
    ThemeReader(std::filesystem::path contentDir, const std::string& file)
        : JsonFields(file), contentDir_(std::move(contentDir)) {}

    std::vector<ThemeStyle> Read(std::string_view text) const {
        const JsonDocument document = Parse(text);
        const JsonValue doc = document.Root();
        if (!doc.IsObject()) Fail("", "not a JSON object");
        JsonValue list = Array(doc, "themes", "");
        if (list.size() != static_cast<size_t>(kThemeCount)) {
            Fail("", "holds " + std::to_string(list.size()) + " themes; the chooser shows " +
                         std::to_string(kThemeCount));
        }
        std::vector<ThemeStyle> themes;
        for (size_t id = 0; id < list.size(); ++id) themes.push_back(ReadTheme(list[id], id));
        return themes;
    }

private:
    ThemeStyle ReadTheme(JsonValue t, size_t id) const {
        std::string where = "theme " + std::to_string(id);
        if (!t.IsObject()) Fail(where, "not an object");
        ThemeStyle s;
        s.name = Text(t, "name", where);
        where += " " + Quoted(s.name);
        s.motif = Motif(t, where);
        s.background = ReadPlate(Object(t, "background", where), where + ": background");
        // It covers the whole screen and is copied without blending.
        if (s.background.top.a < 1 || s.background.bottom.a < 1) {
            Fail(where + ": background", "\"top\" and \"bottom\" must be opaque (#rrggbb)");
        }
        s.board = ReadBoard(Object(t, "board", where), where + ": board");
        s.slots = ReadSlots(Object(t, "slots", where), where + ": slots");
        s.lowerPanel = ReadPlate(Object(t, "lowerPanel", where), where + ": lowerPanel");
        s.topPanel = ReadPlate(Object(t, "topPanel", where), where + ": topPanel");
        s.buttons = ReadButtons(Object(t, "buttons", where), where + ": buttons");
        JsonValue cells = Object(t, "cells", where);
        s.cellsEven = RequiredColor(cells, "even", where + ": cells");
        s.cellsOdd = RequiredColor(cells, "odd", where + ": cells");
        s.scoreAt = Point(t, "score", where);
        s.bestAt = Point(t, "best", where);
        s.lowerAt = Point(t, "lower", where);
        s.top = TopBackground(t, where);
        return s;
    }

    ThemeStyle::Motif Motif(JsonValue t, const std::string& where) const {
        const std::string name = Text(t, "motif", where);
        for (const MotifName& m : kMotifs) {
            if (name == m.name) return m.motif;
        }
        Fail(where,
             "unknown motif " + Quoted(name) + " (plain, bubbles, sprinkles, neon or grain)");
    }

    ThemeStyle::Plate ReadPlate(JsonValue p, const std::string& where) const {
        return {RequiredColor(p, "top", where), RequiredColor(p, "bottom", where),
                RequiredColor(p, "rim", where), RequiredColor(p, "accent", where)};
    }

    ThemeStyle::Board ReadBoard(JsonValue b, const std::string& where) const {
        auto c = [&](const char* key) { return RequiredColor(b, key, where); };
        return {c("shadow"),      c("rimTop"),      c("rimBottom"),      c("frameTop"),
                c("frameBottom"), c("wellEdgeTop"), c("wellEdgeBottom"), c("wellTop"),
                c("wellBottom"),  c("accent")};
    }

    ThemeStyle::Slots ReadSlots(JsonValue s, const std::string& where) const {
        auto c = [&](const char* key) { return RequiredColor(s, key, where); };
        return {c("top"), c("bottom"), c("outline"), c("wellTop"), c("wellBottom")};
    }

    RoundButtonStyle ReadButtons(JsonValue b, const std::string& where) const {
        auto c = [&](const char* key) { return RequiredColor(b, key, where); };
        const std::string shape = Text(b, "shape", where);
        for (const ShapeName& s : kShapes) {
            if (shape == s.name) {
                return {c("rimTop"),     c("rimBottom"), c("bodyTop"),
                        c("bodyBottom"), c("glyph"),     s.shape};
            }
        }
        Fail(where, "unknown shape " + Quoted(shape) + " (disc, tile or ring)");
    }

    // [x, y] in world units.
    Vec3 Point(JsonValue t, const char* key, const std::string& where) const {
        JsonValue xy = Array(t, key, where);
        const auto x = xy.size() == 2 ? AsFloat(xy[0]) : std::nullopt;
        const auto y = xy.size() == 2 ? AsFloat(xy[1]) : std::nullopt;
        if (!x || !y) Fail(where, Quoted(key) + " is " + Dump(xy) + ", not [x, y]");
        return {*x, *y, 0};
    }

    // The skeleton named by "top", a file of the content folder.
    std::shared_ptr<const SkeletonData> TopBackground(JsonValue t, const std::string& where) const {
        const std::filesystem::path relative = Text(t, "top", where);
        for (const auto& part : relative) {
            if (part == "..") Fail(where, "\"top\" leaves the content folder");
        }
        if (relative.is_absolute() || relative.has_root_name()) {
            Fail(where, "\"top\" is not a path inside the content folder");
        }
        const std::filesystem::path path = contentDir_ / relative;
        const std::string name = path.string();
        auto top = LoadSkeleton(ReadWholeFile(path, name), name);
        if (top->FindAnimation("animation") == nullptr) {
            throw ContentError(name, 0, "has no animation \"animation\" (the top background's)");
        }
        return top;
    }

    std::filesystem::path contentDir_;
};
}  // namespace

std::vector<ThemeStyle> LoadThemeContent(const std::filesystem::path& contentDir) {
    const std::filesystem::path path = contentDir / kThemeFile;
    const std::string name = path.string();
    return ThemeReader(contentDir, name).Read(ReadWholeFile(path, name));
}
