#!/usr/bin/env bash
# Runs the benchmarks of a release build, prints what they found against our targets and writes
# the figures into docs/performance.md, so the published numbers always come from one command.
#   tools/bench.sh BUILD_DIR      (make bench runs it on build/release)
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: tools/bench.sh BUILD_DIR" >&2
    exit 2
fi
build_dir=${1%/}
root=$(cd "$(dirname "$0")/.." && pwd)
doc="$root/docs/performance.md"
repetitions=9

for program in bench_save bench_startup bench_play bench_resize bench_json bench_simulate; do
    if [ ! -x "$build_dir/$program" ]; then
        echo "tools/bench.sh: no $program in $build_dir; configure it with" \
             "'cmake --preset release' (benchmarks on) and build it, or run 'make bench'" >&2
        exit 1
    fi
done
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build_dir/CMakeCache.txt" 2>/dev/null ||
             true)
if [ "$build_type" != "Release" ]; then
    echo "tools/bench.sh: $build_dir is a '${build_type:-unknown}' build; figures are only" \
         "published from a Release build" >&2
    exit 1
fi

out=$(mktemp -d "${TMPDIR:-/tmp}/tessaro-bench-XXXXXX")
trap 'rm -rf "$out"' EXIT

# Short repetitions of all the benchmarks of a program, shuffled together: a spell of load on a
# shared machine then falls on a figure and its yardstick alike instead of on one of them.
flags=(--benchmark_repetitions=$repetitions --benchmark_min_time=0.1
       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
       --benchmark_out_format=json)
echo "== bench_save"
"$build_dir/bench_save" "${flags[@]}" --benchmark_out="$out/bench_save.json"
echo "== bench_json"
"$build_dir/bench_json" "${flags[@]}" --benchmark_out="$out/bench_json.json"
# Start-up makes its own repetitions: many runs of the game and the yardstick in alternating pairs.
echo "== bench_startup"
"$build_dir/bench_startup" --benchmark_out_format=json --benchmark_out="$out/bench_startup.json"
# Windowed benchmarks need an X server: a virtual one does, where xvfb-run is installed. Without
# it, the program runs with the windowed ones filtered out (FILTER), or not at all when that
# leaves none.
#   windowed PROGRAM WHAT_IS_LEFT_OUT [FILTER]
windowed() {
    local program=$1 left_out=$2 filter=${3:-}
    echo "== $program"
    if command -v xvfb-run >/dev/null 2>&1; then
        xvfb-run -a -s "-screen 0 1280x1400x24" "$build_dir/$program" "${flags[@]}" \
            --benchmark_out="$out/$program.json" >/dev/null
        return
    fi
    echo "(no xvfb-run: $left_out is left out)"
    if [ -z "$filter" ]; then
        echo '{"benchmarks": []}' > "$out/$program.json"
        return
    fi
    env -u DISPLAY "$build_dir/$program" "${flags[@]}" --benchmark_filter="$filter" \
        --benchmark_out="$out/$program.json" >/dev/null
}
windowed bench_play "the windowed frame" -BM_WindowedFrame
windowed bench_resize "the resize storm"

echo "== bench_simulate"
"$build_dir/bench_simulate" "${flags[@]}" --benchmark_out="$out/bench_simulate.json"

# What the figures depend on besides our code: the disk under the temporary folder takes every
# fsync of a save and of the first launch.
temp_folder=${TMPDIR:-/tmp}
machine="$(nproc) CPUs, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)"
machine+=", $(uname -sr), temporary folder on $(df --output=fstype "$temp_folder" | tail -n 1)"
if [ "$build_dir" = build/release ]; then
    invocation="make bench"
else
    invocation="tools/bench.sh $build_dir"
fi

python3 - "$out/bench_save.json" "$out/bench_startup.json" "$out/bench_play.json" \
    "$out/bench_resize.json" "$out/bench_json.json" "$out/bench_simulate.json" "$doc" "$machine" \
    "$invocation" \
    "${flags[*]:0:4}" <<'PY'
import datetime
import json
import sys

save_json, startup_json, play_json, resize_json, json_json, simulate_json, doc_path, machine, invocation, flags = sys.argv[1:]
BEGIN, END = "<!-- figures:begin -->", "<!-- figures:end -->"
SECONDS_PER_UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def load(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    failed = [r for r in runs if r.get("error_occurred")]
    if failed:
        sys.exit("tools/bench.sh: %s: %s" % (failed[0]["name"], failed[0].get("error_message", "")))
    return runs


def aggregate(runs, name, kind):
    """The aggregate `kind` of the benchmark called `name`, whatever suffixes its runs carry."""
    for r in runs:
        run_name = r.get("run_name", r["name"])
        named = run_name == name or run_name.startswith(name + "/")
        if named and r.get("aggregate_name") == kind:
            return r
    sys.exit("tools/bench.sh: no %s of %s in the results" % (kind, name))


class Figure:
    def __init__(self, runs, name, field):
        median, cv = aggregate(runs, name, "median"), aggregate(runs, name, "cv")
        scale = SECONDS_PER_UNIT[median["time_unit"]] if field.endswith("_time") else 1.0
        self.value = median[field] * scale
        self.cv = cv[field]


save_runs, startup_runs, play_runs = load(save_json), load(startup_json), load(play_json)
resize_runs = load(resize_json)
save = Figure(save_runs, "BM_SaveData", "real_time")
upsert = Figure(save_runs, "BM_BareSqliteUpsert", "real_time")
record = Figure(save_runs, "BM_RecordCpuWork", "cpu_time")


def shown(scale, unit, digits):
    return lambda f: "%.*f %s (cv %.0f%%)" % (digits, f.value * scale, unit, f.cv * 100)


ms, us, mib = shown(1e3, "ms", 2), shown(1e6, "us", 1), shown(2**-20, "MiB", 1)


def verdict(value, limit):
    return "yes" if value <= limit else "**no**"


# Each row: what, ours, yardstick, ratio, target, met.
def compared(what, ours, yardstick, show, limit):
    ratio = ours.value / yardstick.value
    return (what, show(ours), show(yardstick), "%.2fx" % ratio, "<= %gx" % limit,
            verdict(ratio, limit))


rows = [compared("Saving the game: SaveData vs a bare SQLite upsert", save, upsert, ms, 1.2),
        ("Record CPU work: serialise, MD5, Base64", us(record), "-", "-", "<= 20 us",
         verdict(record.value, 20e-6))]


def single(runs, name):
    for r in runs:
        if r.get("run_name", r["name"]).startswith(name):
            return r
    sys.exit("tools/bench.sh: no %s in the results" % name)


for launch in ("first_launch", "later_launch"):
    r = single(startup_runs, "BM_StartupPaired/" + launch)
    label = "Headless start-up, " + launch.replace("_", " ")
    rows.append((label + ": time vs minimal SDL, median of %d alternating pairs" % r["pairs"],
                 "%.2f ms" % r["game_ms"], "%.2f ms" % r["minimal_ms"],
                 "%.2fx (middle half %.2f-%.2fx, 80%% within %.2f-%.2fx)"
                 % (r["ratio_median"], r["ratio_p25"], r["ratio_p75"], r["ratio_p10"], r["ratio_p90"]),
                 "<= 1.3x", verdict(r["ratio_median"], 1.3)))
    rss = r["game_rss_mib"] / r["minimal_rss_mib"]
    rows.append((label + ": peak memory vs minimal SDL", "%.1f MiB" % r["game_rss_mib"],
                 "%.1f MiB" % r["minimal_rss_mib"], "%.2fx" % rss, "<= 2x", verdict(rss, 2)))

json_runs = load(json_json)
ours_json = Figure(json_runs, "BM_SkeletonsJsonDocument", "real_time")
dom_json = Figure(json_runs, "BM_SkeletonsNlohmannDom", "real_time")
rows.append(("Parsing the shipped skeletons: JsonDocument vs nlohmann's DOM (times faster)",
             ms(ours_json), ms(dom_json), "%.2fx" % (dom_json.value / ours_json.value), ">= 3x",
             verdict(3, dom_json.value / ours_json.value)))
rows.append(("Loading the shipped skeletons, every field checked (LoadSkeleton)",
             ms(Figure(json_runs, "BM_LoadSkeletons", "real_time")), "-", "-", "reported", "-"))
# simdjson's benchmarks are there only where libsimdjson-dev was installed when configuring.
if any(r.get("run_name", r["name"]).startswith("BM_GameValuesSimdjsonDom") for r in json_runs):
    values = Figure(json_runs, "BM_GameValuesJsonDocument", "real_time")
    simdjson = Figure(json_runs, "BM_GameValuesSimdjsonDom/fresh:0", "real_time")
    rows.append(("Reading the values the game reads of the shipped JSON: JsonDocument vs "
                 "simdjson's DOM, one parser kept", ms(values), ms(simdjson),
                 "%.2fx" % (values.value / simdjson.value), "reported", "-"))

play = lambda name, field="cpu_time": Figure(play_runs, name, field)
for label, name in (("Play screen, a frame with nothing moving (CPU)", "BM_IdleFrame"),
                    ("Play screen, a frame while dragging, the hint redrawn (CPU)", "BM_DragFrame"),
                    ("Play screen, the frame of an accepted drop that clears a line (CPU)",
                     "BM_DropWithClear")):
    rows.append((label, us(play(name)), "-", "-", "reported", "-"))
for size in ("w:720/h:1280", "w:1440/h:2560"):
    shown_size = size.replace("w:", "").replace("/h:", " x ")
    copy = play("BM_FullScreenBlendedCopy/" + size, "real_time")
    rows.append(compared("Drawn mid-game frame vs one same-format full-screen blended copy, %s, software"
                         % shown_size, play("BM_DrawnMidGameFrame/" + size, "real_time"), copy, ms, 1.5))
    rows.append(compared("Loading frame vs the same copy, %s, software" % shown_size,
                         play("BM_LoadingFrame/" + size, "real_time"), copy, ms, 1.5))
    switch = play("BM_SwitchFrame/" + size, "real_time")
    worst = play("BM_SwitchFrame/" + size, "worst_ms")
    rows.append(("Switch to the play screen, %s: its frame; the slowest of it and the 30 after (median of runs)"
                 % shown_size, "%s; slowest %.1f ms (cv %.0f%%)" % (ms(switch), worst.value, worst.cv * 100),
                 "-", "-", "<= 33.3 ms", verdict(max(switch.value * 1e3, worst.value), 33.34)))
if any(r.get("run_name", r["name"]).startswith("BM_WindowedFrame") for r in play_runs):
    rows.append(("Windowed frame under xvfb-run, wall (presenting waits for the display's refresh)",
                 ms(play("BM_WindowedFrame", "real_time")), "-", "-", "reported", "-"))
    cpu = play("BM_WindowedFrame", "process_cpu_ms")
    rows.append(("Windowed frame under xvfb-run, CPU time of the whole process (all threads)",
                 "%.2f ms (cv %.0f%%)" % (cpu.value, cpu.cv * 100), "-", "-", "reported", "-"))
games = play("BM_AutoplayGame", "games_per_s")
rows.append(("Autoplay, headless: whole games a second of real time", "%.1f (cv %.0f%%)" % (games.value, games.cv * 100),
             "-", "-", "reported", "-"))

if resize_runs:
    resize = lambda settle, field: Figure(resize_runs, "BM_ResizeStorm/settle:%d" % settle, field)
    storm = "Resize storm of 100 sizes under xvfb-run, waiting for the size to settle vs repainting at every size"
    rows.append(compared(storm + ": median frame", resize(1, "real_time"), resize(0, "real_time"), ms, 0.5))
    counter = lambda f, unit: "%.1f %s (cv %.0f%%)" % (f.value, unit, f.cv * 100)
    p90 = resize(1, "p90_ms")
    rows.append((storm + ": 90th percentile frame", counter(p90, "ms"), counter(resize(0, "p90_ms"), "ms"),
                 "%.2fx" % (p90.value / resize(0, "p90_ms").value), "<= 16.7 ms", verdict(p90.value, 16.7)))
    for settle in (1, 0):
        before, peak = resize(settle, "rss_before_mib"), resize(settle, "peak_after_mib")
        growth = peak.value - before.value
        rows.append(("Resize storm, %s: whole-process peak memory over the storm and its settling, growth over the %.0f MiB before it; textures kept at the end"
                     % ("waiting to settle" if settle else "repainting at every size", before.value),
                     "%s; grew %.1f MiB; textures %s" % (counter(peak, "MiB"), growth,
                                                         counter(resize(settle, "textures_mib"), "MiB")),
                     "-", "-", "growth <= 64 MiB", verdict(growth, 64)))
    settled = resize(1, "settled_frame_ms")
    rows.append(("Resize storm: the frame that repaints once the size has settled", counter(settled, "ms"), "-", "-",
                 "<= 33.3 ms", verdict(settled.value, 33.34)))

simulate_runs = load(simulate_json)
# Each run_name is BM_Simulate/games:G/threads:T/real_time; one row per thread count, fewest first.
def games_and_threads(name):
    return tuple(int(part.split(":")[1]) for part in name.split("/")[1:3])


for name in sorted({r["run_name"] for r in simulate_runs}, key=lambda n: games_and_threads(n)[1]):
    games, threads = games_and_threads(name)
    rate = Figure(simulate_runs, name, "games_per_s")
    rows.append(("Balance tool (--simulate): games a second of real time, %s games a run on %s thread%s"
                 % (games, threads, "" if threads == 1 else "s"),
                 "%.0f (cv %.0f%%)" % (rate.value, rate.cv * 100), "-", "-", ">= 1000",
                 "yes" if rate.value >= 1000 else "**no**"))

table = ["| Figure | Ours (median) | Yardstick (median) | Ratio | Target | Met |",
         "|---|---|---|---|---|---|"] + ["| %s |" % " | ".join(row) for row in rows]
today = datetime.date.today().isoformat()
section = "\n".join([BEGIN, "", "Measured on %s; %s." % (today, machine), "",
                     "Reproduce with `%s`: it runs `bench_save`, `bench_json`, `bench_play`, `bench_resize` and `bench_simulate` with `%s`, and `bench_startup` once (its pairs are its repetitions)."
                     % (invocation, flags), ""] + table + ["", END])

print()
print("Summary (median of the repetitions):")
for what, ours, yardstick, ratio, target, met in rows:
    against = "" if ratio == "-" else " vs %s = %s" % (yardstick, ratio)
    print("  %s: %s%s (target %s: %s)" % (what, ours, against, target, met.strip("*")))

with open(doc_path) as f:
    doc = f.read()
start, end = doc.find(BEGIN), doc.find(END)
if start < 0 or end < start:
    sys.exit("tools/bench.sh: %s lacks the %s ... %s markers" % (doc_path, BEGIN, END))
with open(doc_path, "w") as f:
    f.write(doc[:start] + section + doc[end + len(END):])
print("Figures written to %s" % doc_path)
PY
