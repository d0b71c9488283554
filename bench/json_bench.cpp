// Reading the shipped skeletons (the characters and the themes' top backgrounds), which the game
// does at every start: our JsonDocument beside nlohmann's DOM, which read them before, and the
// whole of LoadSkeleton on top of our reader. Real time over the same bytes, interleaved in one
// run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/gfx/skeleton_data.h"
#include "engine/io/content_error.h"
#include "engine/io/json_document.h"

namespace {

struct SkeletonFile {
    std::string name;
    std::string text;
};

const std::vector<SkeletonFile>& ShippedSkeletons() {
    static const std::vector<SkeletonFile> files = [] {
        const std::filesystem::path content = TESSARO_CONTENT_DIR;
        std::vector<SkeletonFile> read;
        for (const char* folder : {"characters", "themes"}) {
            for (const auto& entry : std::filesystem::directory_iterator(content / folder)) {
                if (entry.path().extension() != ".json") continue;
                const std::string name = entry.path().string();
                read.push_back({name, ReadWholeFile(entry.path(), name)});
            }
        }
        return read;
    }();
    return files;
}

template <typename ReadOne>
void ReadAll(benchmark::State& state, ReadOne readOne) {
    const auto& files = ShippedSkeletons();
    int64_t bytes = 0;
    for (const SkeletonFile& f : files) bytes += static_cast<int64_t>(f.text.size());
    for (auto _ : state) {
        for (const SkeletonFile& f : files) readOne(f);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["kib"] = static_cast<double>(bytes) / 1024;
}

void BM_SkeletonsJsonDocument(benchmark::State& state) {
    ReadAll(state, [](const SkeletonFile& f) {
        const JsonDocument doc = JsonDocument::Parse(f.text);
        benchmark::DoNotOptimize(doc.Root().size());
    });
}

void BM_SkeletonsNlohmannDom(benchmark::State& state) {
    ReadAll(state, [](const SkeletonFile& f) {
        const nlohmann::json doc = nlohmann::json::parse(f.text);
        benchmark::DoNotOptimize(doc.size());
    });
}

// The reader and the checks of every field, sprites described (they are painted on first draw).
void BM_LoadSkeletons(benchmark::State& state) {
    ReadAll(state, [](const SkeletonFile& f) {
        benchmark::DoNotOptimize(LoadSkeleton(f.text, f.name)->bones.size());
    });
}

BENCHMARK(BM_SkeletonsJsonDocument)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SkeletonsNlohmannDom)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_LoadSkeletons)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
