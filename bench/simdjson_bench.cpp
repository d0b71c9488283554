// simdjson's DOM beside JsonDocument on the values the game reads (json_bench.cpp). Its parser
// picks the widest kernel this processor runs when the program starts, whatever it was built for
// (the label names it).
#include <benchmark/benchmark.h>

#include "bench/game_values.h"
#include "bench/simdjson_content.h"

namespace {
namespace dom = simdjson::dom;

struct DomReader {
    using Object = dom::object;
    using Value = dom::element;

    static std::optional<Value> Find(Object& o, std::string_view key) {
        Value v;
        if (o.at_key(key).get(v) != simdjson::SUCCESS) return std::nullopt;
        return v;
    }
    static Object AsObject(Value v) { return v.get_object().value(); }
    static double Number(Value v) { return v.get_double().value(); }
    static std::string_view Text(Value v) { return v.get_string().value(); }
    template <typename F>
    static void Elements(Value list, F f) {
        const dom::array elements = list.get_array().value();
        for (Value element : elements) f(element);
    }
    template <typename F>
    static void Members(Object& o, F f) {
        for (dom::key_value_pair member : o) f(member.key, member.value);
    }
};

// fresh:0 keeps one parser for every file and every run, so its buffers are made once, the best
// case; fresh:1 makes one for each file, as a loader that keeps none would.
void BM_GameValuesSimdjsonDom(benchmark::State& state) {
    const auto& padded = PaddedJsonContent();
    const auto& files = ShippedJsonContent();
    const bool fresh = state.range(0) != 0;
    dom::parser kept;
    state.SetLabel(simdjson::get_active_implementation()->name());
    ReadGameValues(state, [&](const ContentFile& f) {
        const auto i = static_cast<std::size_t>(&f - files.data());
        dom::parser made;
        dom::parser& parser = fresh ? made : kept;
        GameValues<DomReader> values;
        values.File(f.kind, parser.parse(padded[i]).get_object().value());
        return values.tally();
    });
}

BENCHMARK(BM_GameValuesSimdjsonDom)
    ->ArgName("fresh")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
}  // namespace

const std::vector<simdjson::padded_string>& PaddedJsonContent() {
    static const std::vector<simdjson::padded_string> padded = [] {
        std::vector<simdjson::padded_string> copies;
        for (const ContentFile& f : ShippedJsonContent()) copies.emplace_back(f.text);
        return copies;
    }();
    return padded;
}
