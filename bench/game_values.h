#pragma once

// The values the game reads of its JSON content, read the same way through any JSON library, so
// that the readers are timed on the game's own work: the skeletons' bones, sprites, shapes and
// animations, and every field of the themes' file, looked up by key as the loaders look them up.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ContentFile {
    enum class Kind { Skeleton, Themes };
    std::string name;
    Kind kind;
    std::string text;
};

// The shipped files the game reads with JsonDocument: the characters' and the top backgrounds'
// skeletons and content/themes.json.
const std::vector<ContentFile>& ShippedJsonContent();

// What a reader handed over: every number's bits and a hash of every text, added, so no reader
// can skip a value and the order in which a library gives an object's members does not matter.
struct Tally {
    uint64_t numbers = 0;
    uint64_t texts = 0;
    uint64_t values = 0;

    void Add(double v) {
        numbers += std::bit_cast<uint64_t>(v);
        ++values;
    }
    void Add(std::string_view s) {
        uint64_t hash = 14695981039346656037ull;  // FNV-1a
        for (char c : s) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        texts += hash;
        ++values;
    }
    bool operator==(const Tally&) const = default;
};

// The values of one file as JsonDocument reads them: what every other reader must hand over too.
Tally JsonDocumentValues(const ContentFile& file);

// The game's fields over a library `R`, which supplies the types Object and Value and:
//   std::optional<Value> Find(Object&, std::string_view key)
//   Object AsObject(Value);  double Number(Value);  std::string_view Text(Value)
//   void Elements(Value list, f(Value));  void Members(Object&, f(std::string_view, Value))
template <typename R>
class GameValues {
public:
    using Object = typename R::Object;
    using Value = typename R::Value;

    void File(ContentFile::Kind kind, Object root) {
        if (kind == ContentFile::Kind::Skeleton) {
            Skeleton(root);
        } else {
            Themes(root);
        }
    }
    const Tally& tally() const { return tally_; }

private:
    void Skeleton(Object& doc) {
        R::Elements(*R::Find(doc, "bones"), [this](Value b) { Bone(R::AsObject(b)); });
        if (auto animations = R::Find(doc, "animations")) {
            Object all = R::AsObject(*animations);
            R::Members(all, [this](std::string_view name, Value a) {
                tally_.Add(name);
                Animation(R::AsObject(a));
            });
        }
    }

    void Bone(Object b) {
        Text(b, "name");
        Text(b, "parent");
        Numbers(b, {"x", "y", "rotation", "scaleX", "scaleY", "order"});
        if (auto sprite = R::Find(b, "sprite")) Sprite(R::AsObject(*sprite));
    }

    void Sprite(Object s) {
        Numbers(s, {"width", "height", "blur"});
        R::Elements(*R::Find(s, "shapes"), [this](Value shape) { Shape(R::AsObject(shape)); });
        Numbers(s, {"x", "y"});
    }

    void Shape(Object s) {
        const std::string_view kind = Text(s, "kind");
        Text(s, "color");
        if (kind == "polygon") {
            R::Elements(*R::Find(s, "points"), [this](Value v) { tally_.Add(R::Number(v)); });
            return;
        }
        Numbers(s, {"x", "y", "width", "height", "radius", "outlineWidth"});
        Texts(s, {"colorBottom", "outline"});
    }

    void Animation(Object a) {
        Numbers(a, {"duration"});
        Object bones = R::AsObject(*R::Find(a, "bones"));
        R::Members(bones, [this](std::string_view bone, Value timelines) {
            tally_.Add(bone);
            Object kinds = R::AsObject(timelines);
            R::Members(kinds, [this](std::string_view kind, Value keys) {
                tally_.Add(kind);
                const bool rotate = kind == "rotate";
                R::Elements(keys, [this, rotate](Value key) { Key(R::AsObject(key), rotate); });
            });
        });
    }

    void Key(Object k, bool rotate) {
        Numbers(k, {"time"});
        if (rotate) {
            Numbers(k, {"angle"});
        } else {
            Numbers(k, {"x", "y"});
        }
        Text(k, "ease");
    }

    void Themes(Object& doc) {
        R::Elements(*R::Find(doc, "themes"), [this](Value t) { Theme(R::AsObject(t)); });
    }

    void Theme(Object t) {
        Texts(t, {"name", "motif", "top"});
        for (const char* plate : {"background", "lowerPanel", "topPanel"}) {
            TextsOf(t, plate, {"top", "bottom", "rim", "accent"});
        }
        TextsOf(t, "board",
                {"shadow", "rimTop", "rimBottom", "frameTop", "frameBottom", "wellEdgeTop",
                 "wellEdgeBottom", "wellTop", "wellBottom", "accent"});
        TextsOf(t, "slots", {"top", "bottom", "outline", "wellTop", "wellBottom"});
        TextsOf(t, "buttons", {"shape", "rimTop", "rimBottom", "bodyTop", "bodyBottom", "glyph"});
        TextsOf(t, "cells", {"even", "odd"});
        for (const char* point : {"score", "best", "lower"}) {
            R::Elements(*R::Find(t, point), [this](Value v) { tally_.Add(R::Number(v)); });
        }
    }

    void TextsOf(Object& parent, const char* key, std::initializer_list<const char*> fields) {
        Object o = R::AsObject(*R::Find(parent, key));
        Texts(o, fields);
    }

    // A field the loaders may find left out.
    std::string_view Text(Object& o, const char* key) {
        const auto v = R::Find(o, key);
        if (!v) return {};
        const std::string_view text = R::Text(*v);
        tally_.Add(text);
        return text;
    }
    void Texts(Object& o, std::initializer_list<const char*> keys) {
        for (const char* key : keys) Text(o, key);
    }
    void Numbers(Object& o, std::initializer_list<const char*> keys) {
        for (const char* key : keys) {
            if (auto v = R::Find(o, key)) tally_.Add(R::Number(*v));
        }
    }

    Tally tally_;
};

// Times `readOne` (a file to its Tally) over every file, after checking once that it hands over
// what JsonDocument does for each: a reader that skipped or misread a value is not timed.
template <typename ReadOne>
void ReadGameValues(benchmark::State& state, ReadOne readOne) {
    const auto& files = ShippedJsonContent();
    int64_t bytes = 0;
    for (const ContentFile& f : files) {
        if (!(readOne(f) == JsonDocumentValues(f))) {
            state.SkipWithError(("other values than JsonDocument's in " + f.name).c_str());
            return;
        }
        bytes += static_cast<int64_t>(f.text.size());
    }
    for (auto _ : state) {
        for (const ContentFile& f : files) benchmark::DoNotOptimize(readOne(f));
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["kib"] = static_cast<double>(bytes) / 1024;
}
