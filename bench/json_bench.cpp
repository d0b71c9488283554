// Reading the shipped JSON content (the characters, the themes' top backgrounds and the themes'
// file), which the game does at every start: our JsonDocument beside nlohmann's DOM, which read
// them before, parsing alone and handing over the values the game reads; and the whole of
// LoadSkeleton on top of our reader. Real time over the same bytes, interleaved in one run.
// simdjson_bench.cpp adds simdjson beside them where it is installed.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "bench/game_values.h"
#include "engine/gfx/skeleton_data.h"
#include "engine/io/json_document.h"

namespace {
using nlohmann::json;

struct NlohmannReader {
    using Object = const json*;
    using Value = const json*;

    static std::optional<Value> Find(Object& o, std::string_view key) {
        const auto found = o->find(key);
        if (found == o->end()) return std::nullopt;
        return &*found;
    }
    static Object AsObject(Value v) { return v; }
    static double Number(Value v) { return v->get<double>(); }
    static std::string_view Text(Value v) { return v->get_ref<const std::string&>(); }
    template <typename F>
    static void Elements(Value list, F f) {
        for (const json& element : *list) f(&element);
    }
    template <typename F>
    static void Members(Object& o, F f) {
        for (const auto& [key, value] : o->items()) f(key, &value);
    }
};

// The skeletons alone, parsed and nothing read: the figure published since the reader came in.
template <typename ParseOne>
void ParseSkeletons(benchmark::State& state, ParseOne parseOne) {
    std::vector<const ContentFile*> files;
    int64_t bytes = 0;
    for (const ContentFile& f : ShippedJsonContent()) {
        if (f.kind != ContentFile::Kind::Skeleton) continue;
        files.push_back(&f);
        bytes += static_cast<int64_t>(f.text.size());
    }
    for (auto _ : state) {
        for (const ContentFile* f : files) parseOne(*f);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["kib"] = static_cast<double>(bytes) / 1024;
}

void BM_SkeletonsJsonDocument(benchmark::State& state) {
    ParseSkeletons(state, [](const ContentFile& f) {
        const JsonDocument doc = JsonDocument::Parse(f.text);
        benchmark::DoNotOptimize(doc.Root().size());
    });
}

void BM_SkeletonsNlohmannDom(benchmark::State& state) {
    ParseSkeletons(state, [](const ContentFile& f) {
        const json doc = json::parse(f.text);
        benchmark::DoNotOptimize(doc.size());
    });
}

// The reader and the checks of every field, sprites described (they are painted on first draw).
void BM_LoadSkeletons(benchmark::State& state) {
    ParseSkeletons(state, [](const ContentFile& f) {
        benchmark::DoNotOptimize(LoadSkeleton(f.text, f.name)->bones.size());
    });
}

void BM_GameValuesJsonDocument(benchmark::State& state) {
    ReadGameValues(state, JsonDocumentValues);
}

void BM_GameValuesNlohmannDom(benchmark::State& state) {
    ReadGameValues(state, [](const ContentFile& f) {
        const json doc = json::parse(f.text);
        GameValues<NlohmannReader> values;
        values.File(f.kind, &doc);
        return values.tally();
    });
}

BENCHMARK(BM_SkeletonsJsonDocument)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SkeletonsNlohmannDom)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_LoadSkeletons)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_GameValuesJsonDocument)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_GameValuesNlohmannDom)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
