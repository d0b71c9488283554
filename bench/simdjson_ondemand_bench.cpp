// simdjson's On-Demand API beside JsonDocument on the values the game reads (json_bench.cpp).
// On-Demand runs the kernel the program was built for, not one chosen at run time: this file is
// built twice, for any x86-64 as the game ships and for this machine's processor, under the name
// TESSARO_ONDEMAND_BENCHMARK; the label names the kernel.
#include <benchmark/benchmark.h>

#include "bench/game_values.h"
#include "bench/simdjson_content.h"

namespace {
namespace ondemand = simdjson::ondemand;

struct OnDemandReader {
    using Object = ondemand::object;
    using Value = ondemand::value;

    // In any order the loaders ask: On-Demand reads on from the last field found, round to the
    // start.
    static std::optional<Value> Find(Object& o, std::string_view key) {
        Value v;
        if (o.find_field_unordered(key).get(v) != simdjson::SUCCESS) return std::nullopt;
        return v;
    }
    static Object AsObject(Value v) { return v.get_object().value(); }
    static double Number(Value v) { return v.get_double().value(); }
    static std::string_view Text(Value v) { return v.get_string().value(); }
    template <typename F>
    static void Elements(Value list, F f) {
        ondemand::array elements = list.get_array().value();
        for (auto element : elements) f(element.value());
    }
    template <typename F>
    static void Members(Object& o, F f) {
        for (auto member : o) {
            // The key first: the value is read on from it.
            const std::string_view key = member.unescaped_key().value();
            f(key, member.value().value());
        }
    }
};

// fresh:0 keeps one parser, fresh:1 makes one for each file, as in the DOM's benchmark.
void GameValuesOnDemand(benchmark::State& state) {
    const auto& padded = PaddedJsonContent();
    const auto& files = ShippedJsonContent();
    const bool fresh = state.range(0) != 0;
    ondemand::parser kept;
    state.SetLabel(SIMDJSON_STRINGIFY(SIMDJSON_BUILTIN_IMPLEMENTATION));
    ReadGameValues(state, [&](const ContentFile& f) {
        const auto i = static_cast<std::size_t>(&f - files.data());
        ondemand::parser made;
        ondemand::parser& parser = fresh ? made : kept;
        ondemand::document doc = parser.iterate(padded[i]).value();
        GameValues<OnDemandReader> values;
        values.File(f.kind, doc.get_object().value());
        return values.tally();
    });
}

// Registered under the name this copy is built with.
const bool registered = [] {
    benchmark::RegisterBenchmark(TESSARO_ONDEMAND_BENCHMARK, GameValuesOnDemand)
        ->ArgName("fresh")
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    return true;
}();
}  // namespace
