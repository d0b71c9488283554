#include "bench/game_values.h"

#include <algorithm>
#include <filesystem>

#include "engine/io/content_error.h"
#include "engine/io/json_document.h"

namespace {
struct DocumentReader {
    using Object = JsonValue;
    using Value = JsonValue;

    static std::optional<Value> Find(Object& o, std::string_view key) { return o.Find(key); }
    static Object AsObject(Value v) { return v; }
    static double Number(Value v) { return v.AsNumber(); }
    static std::string_view Text(Value v) { return v.AsString(); }
    template <typename F>
    static void Elements(Value list, F f) {
        for (std::size_t i = 0; i < list.size(); ++i) f(list[i]);
    }
    // As the loaders take an object's members: each key once, the last written.
    template <typename F>
    static void Members(Object& o, F f) {
        for (const JsonMember& m : o.Members()) f(m.key, m.value);
    }
};
}  // namespace

const std::vector<ContentFile>& ShippedJsonContent() {
    static const std::vector<ContentFile> files = [] {
        const std::filesystem::path content = TESSARO_CONTENT_DIR;
        std::vector<ContentFile> read;
        const auto add = [&read](const std::filesystem::path& path, ContentFile::Kind kind) {
            const std::string name = path.string();
            read.push_back({name, kind, ReadWholeFile(path, name)});
        };
        for (const char* folder : {"characters", "themes"}) {
            for (const auto& entry : std::filesystem::directory_iterator(content / folder)) {
                if (entry.path().extension() == ".json") {
                    add(entry.path(), ContentFile::Kind::Skeleton);
                }
            }
        }
        add(content / "themes.json", ContentFile::Kind::Themes);
        // The same order in every run, whatever order the folder lists them in.
        std::sort(read.begin(), read.end(),
                  [](const ContentFile& a, const ContentFile& b) { return a.name < b.name; });
        return read;
    }();
    return files;
}

Tally JsonDocumentValues(const ContentFile& file) {
    const JsonDocument doc = JsonDocument::Parse(file.text);
    GameValues<DocumentReader> values;
    values.File(file.kind, doc.Root());
    return values.tally();
}
