#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the benchmarks of an existing build and prints the medians, the ratios
# the engine is held to, the heap check, the pixel check of the paint path,
# the window's start-up and memory, and the web page's size and speed.
# Usage: scripts/run-benchmarks.sh [BUILD_DIR]   (BENCH_REPETITIONS=N to change)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
repetitions=${BENCH_REPETITIONS:-5}
benchdir=$build/bench
for program in labyrinth_bench labyrinth_alloc_check labyrinth_paint_digest; do
    if [ ! -x "$benchdir/$program" ]; then
        echo "run-benchmarks: $benchdir/$program is missing; build with LABYRINTH_BUILD_BENCH=ON first" >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work}

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
echo "Machine: $(nproc) cores, $cpu"
echo "Command: make bench ($repetitions repetitions, medians)"
echo

# Google Benchmark over one program; the JSON goes to the summary below.
run() {
    local program=$1
    shift
    "$benchdir/$program" --benchmark_repetitions="$repetitions" --benchmark_display_aggregates_only=true \
        --benchmark_min_time=0.2 --benchmark_out="$work/$program.json" --benchmark_out_format=json "$@"
}

run labyrinth_bench
if [ -x "$benchdir/labyrinth_cli_bench" ]; then
    # Whole processes, each on its own: their repetitions interleave at
    # random, so a slow spell of a shared machine falls on the figures a
    # ratio compares alike instead of on whichever ran then. (The window's
    # benchmarks share one window and must keep their order.)
    run labyrinth_cli_bench --benchmark_enable_random_interleaving=true
fi
if [ -x "$benchdir/labyrinth_pdf_bench" ]; then
    run labyrinth_pdf_bench
fi
if [ -x "$benchdir/labyrinth_window_bench" ]; then
    # The offscreen platform warns that it cannot pass on size hints.
    run labyrinth_window_bench 2> >(grep -v 'propagateSizeHints' >&2)
fi

echo
"$benchdir/labyrinth_alloc_check"

echo
"$benchdir/labyrinth_paint_digest" >"$work/digests.txt"
if diff -q bench/paint-digests.txt "$work/digests.txt" >/dev/null; then
    echo "pixel check: all $(wc -l <"$work/digests.txt") scenes paint exactly as recorded in bench/paint-digests.txt"
else
    echo "pixel check: FAILED, these scenes paint differently:"
    diff bench/paint-digests.txt "$work/digests.txt" | grep '^>' | head -20
    exit 1
fi

# The window: start to first painted maze (five starts) and the resident
# memory of the real program a moment after its first maze.
: >"$work/window.txt"
if [ -x "$benchdir/labyrinth_window_bench" ]; then
    echo
    for _ in 1 2 3 4 5; do
        "$benchdir/labyrinth_window_bench" --startup-since "$(date +%s%N)" 2>/dev/null | tee -a "$work/window.txt"
    done
fi
if [ -x "$build/ui/labyrinth" ]; then
    "$build/ui/labyrinth" 2>/dev/null &
    window=$!
    sleep 2
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$window/status")
    hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$window/status")
    kill "$window"
    wait "$window" 2>/dev/null || true
    echo "labyrinth window ($QT_QPA_PLATFORM): resident $rss KiB, peak $hwm KiB" | tee -a "$work/window.txt"
fi

# The web page: what it loads, its first maze and a large maze built in
# chromium, beside labyrinth-cli making the same mazes. Needs make web (and
# make web-test once, for chromium and puppeteer-core).
web_site=${WEB_DIR:-build-web}/site
if [ -f "$web_site/labyrinth.wasm" ] && [ -d tests/web/node_modules/puppeteer-core ] && [ -x "$build/cli/labyrinth-cli" ]; then
    echo
    LABYRINTH_CLI="$(realpath "$build/cli/labyrinth-cli")" LABYRINTH_SITE="$(realpath "$web_site")" \
        BENCH_REPETITIONS="$repetitions" sh tests/support/own-home.sh node tests/web/bench.mjs "$work/web-figures.txt"
else
    echo
    echo "web figures: skipped, no web build in $web_site or no puppeteer-core in tests/web (make web-test makes both)"
fi

echo
python3 - "$work" <<'PY'
import glob
import json
import os
import re
import statistics
import sys

work = sys.argv[1]
median = {}
for path in glob.glob(os.path.join(work, "*.json")):
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            median[b["run_name"]] = b
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def ms(name):
    b = median[name]
    return b["real_time"] * scale[b["time_unit"]]


rows = []
failed = False


def check(what, value, unit, target="", ok=None):
    global failed
    failed |= ok is False
    verdict = "" if ok is None else "ok" if ok else "MISSED"
    rows.append((what, f"{value:.2f} {unit}", target, verdict))


make = ms("MakeMaze/1024")
check("MakeMaze 1024²", make, "ms")
ratio = make / ms("MakeMaze/SwapRemove/1024")
check("MakeMaze 1024² / swap-remove frontier 1024²", ratio, "x", "<= 4 (stretch 2.5)", ratio <= 4)
speedup = ms("MakeMaze/OrderedList/512") / ms("MakeMaze/512")
check("ordered list 512² / MakeMaze 512²", speedup, "x", ">= 20", speedup >= 20)
for search in ("Serpentine", "FullTraversal", "CornerToCorner"):
    per_cell = median[f"SolveMaze/{search}/1024"]["ns_per_cell"] * 1e9
    check(f"SolveMaze {search} 1024², per cell entered", per_cell, "ns", "<= 50", per_cell <= 50)
for tile, limit in ((6, 2.0), (16, 1.0)):
    paint = ms(f"PaintBoard/128x128/780x633/tile/{tile}")
    check(f"PaintBoard 128² tile {tile} in 780 x 633", paint, "ms", f"<= {limit:g} ms", paint <= limit)
if "CliProcess/json/1024/real_time" in median:
    json_ms = ms("CliProcess/json/1024/real_time")
    check("labyrinth-cli 1024² JSON, whole process", json_ms, "ms")
    png_ms = ms("CliProcess/png-tile6/1024/real_time")
    check("labyrinth-cli 1024² PNG tile 6 (6145²), whole process", png_ms, "ms")
    check("  PNG / JSON of the same maze", png_ms / json_ms, "x", "<= 2.5", png_ms / json_ms <= 2.5)
    png_mb = median["CliProcess/png-tile6/1024/real_time"]["resident_MB"]
    check("  PNG process resident memory", png_mb, "MB", "<= 64 MB", png_mb <= 64)
    svg_ms = ms("CliProcess/svg/1024/real_time")
    check("labyrinth-cli 1024² SVG, solved, whole process", svg_ms, "ms")
    check("  SVG / JSON of the same maze", svg_ms / json_ms, "x")
    book_ms = ms("CliProcess/pdf-book-100x30x40/real_time")
    check("labyrinth-cli PDF book, 100 mazes 30 x 40 with solutions", book_ms, "ms")
    check("  JSON of the same 100 mazes, one process each", ms("CliProcess/json-100x30x40/real_time"), "ms")
if "BM_PdfBook/mazes:10/per_page:1" in median:
    ten, hundred = ms("BM_PdfBook/mazes:10/per_page:1"), ms("BM_PdfBook/mazes:100/per_page:1")
    check("PDF book in process, 100 mazes / 10 mazes (linear: 10)", hundred / ten, "x", "<= 11", hundred / ten <= 11)
for name, b in median.items():
    if name.startswith("Window/Repaint"):
        size = f"{int(b['rows'])}x{int(b['cols'])} in {int(b['width'])} x {int(b['height'])}"
        check(f"window repaint with blit, {name.split('/')[-1]} ({size})", ms(name), "ms")

window = open(os.path.join(work, "window.txt")).read()
starts = [float(m) for m in re.findall(r"first painted maze: ([0-9.]+) ms", window)]
if starts:
    start = statistics.median(starts)
    check("window start to first painted maze", start, "ms", "<= 500 ms", start <= 500)
resident = re.search(r"resident (\d+) KiB", window)
if resident:
    mb = int(resident.group(1)) * 1024 / 1e6
    check("window resident memory", mb, "MB", "<= 80 MB", mb <= 80)

web_figures = os.path.join(work, "web-figures.txt")
if os.path.exists(web_figures):
    web = json.load(open(web_figures))
    kb = web["gzippedTotal"] / 1024
    check("web page, everything it loads, gzipped", kb, "KB", "<= 64 KB", kb <= 64)
    check("web navigation to first painted maze 36², tile 16", web["firstPaintMs"], "ms")
    check("  / labyrinth-cli PNG of that maze, whole process", web["firstPaintMs"] / web["firstPaintCliMs"], "x")
    check("web navigation to a loaded static document (the browser's part)", web["browserFloorMs"], "ms")
    over = web["firstPaintMs"] / web["browserFloorMs"]
    check("  first painted maze / static document, fresh visits", over, "x", "<= 2", over <= 2)
    single = web["singleFileGzipped"] / 1024
    check("web single file labyrinth.html, gzipped", single, "KB", "<= 80 KB", single <= 80)
    own = web["firstPaintMs"] - web["browserFloorMs"]
    check("  the page's own part / labyrinth-cli PNG of that maze", own / web["firstPaintCliMs"], "x")
    check("web 1024² maze and its JSON, built in the page", web["build1024Ms"], "ms")
    ratio = web["build1024Ms"] / web["build1024CliMs"]
    check("  / labyrinth-cli 1024² JSON of that maze, whole process", ratio, "x", "<= 1.5", ratio <= 1.5)
    for shape, built in web["styleBuild128Ms"].items():
        check(f"web {shape} 128² (polar 128 rings), built and painted at cell size 6", built, "ms", "<= 30 ms",
              built <= 30)
        frame = web["replayFrame128Ms"][shape]
        check("  its replay frame at the fastest speed", frame, "ms", "<= 16.7 ms (60 a second)", frame <= 16.7)
    rate = web["replayPolar128FramesPerSecond"]
    check("web replay of 128 polar rings, frames drawn a second", rate, "", ">= 50", rate >= 50)

# The maze styles, whole process: every algorithm on every shape as
# --format graph at 1024² cells (polar: 577 rings), over the classic square
# maze's time in the same run, and the memory from a quarter of the cells.
graphs = {}
for name in median:
    parts = name.split("/")
    if parts[0] == "CliGraph":
        graphs[(parts[1], parts[2], int(parts[3]))] = name
uniform = ("wilson", "aldous-broder")
if ("square", "classic", 1024) in graphs:
    base = ms(graphs[("square", "classic", 1024)])
    check("labyrinth-cli 1024² classic square, --format graph, whole process", base, "ms")
    big = {key: name for key, name in graphs.items() if key[2] == 1024}
    linear = max((ms(name) / base, key) for key, name in big.items() if key[1] not in uniform)
    check(f"  slowest linear-time style / classic ({linear[1][1]}, {linear[1][0]})", linear[0], "x", "<= 2.5",
          linear[0] <= 2.5)
    weave = ("square", "kruskal-weave30", 1024)
    if weave in graphs:
        ratio = ms(graphs[weave]) / base
        check("  weave at 30 % (kruskal, square) / classic", ratio, "x", "<= 2.5", ratio <= 2.5)
    slow = max((ms(name), key) for key, name in big.items() if key[1] in uniform)
    check(f"  slowest uniform style ({slow[1][1]}, {slow[1][0]})", slow[0] / 1000, "s", "<= 30 s",
          slow[0] <= 30000)
    growth = max((median[name]["resident_MB"] / median[graphs[key[:2] + (512,)]]["resident_MB"], key)
                 for key, name in big.items() if key[:2] + (512,) in graphs)
    check(f"  resident memory 1024² / 512², largest ({growth[1][1]}, {growth[1][0]}; 4 x the cells)", growth[0],
          "x", "<= 4 (linear)", growth[0] <= 4)
    heaviest = max((median[name]["resident_MB"], key) for key, name in big.items())
    check(f"  largest resident memory ({heaviest[1][1]}, {heaviest[1][0]})", heaviest[0], "MB")

print("| Measure | Median | Target | |")
print("|---|---|---|---|")
for row in rows:
    print("| " + " | ".join(row) + " |")

# The maze styles in the engine: each algorithm on each shape at 1024² cells
# (polar: 577 rings), and its time over the classic square maze's.
styles = {}
for name in median:
    parts = name.split("/")
    if parts[0] == "StyledMaze" and len(parts) == 3:
        styles.setdefault(parts[2], {})[parts[1]] = ms(name)
if styles:
    shapes = ["square", "hex", "triangle", "polar"]
    classic = styles["classic"]["square"]
    print()
    print("Maze styles in the engine, 1024² cells or 577 polar rings (ms, x classic square):")
    print("| Algorithm | " + " | ".join(shapes) + " |")
    print("|---|" + "---|" * len(shapes))
    for algorithm, times in styles.items():
        cells = [f"{times[s]:.0f} ({times[s] / classic:.2f} x)" if s in times else "" for s in shapes]
        print(f"| {algorithm} | " + " | ".join(cells) + " |")
if graphs:
    shapes = ["square", "hex", "triangle", "polar"]
    base = ms(graphs[("square", "classic", 1024)])
    print()
    print("Maze styles, labyrinth-cli --format graph, whole process, 1024² cells or 577 polar rings")
    print("(ms, x classic square; resident MB):")
    print("| Algorithm | " + " | ".join(shapes) + " |")
    print("|---|" + "---|" * len(shapes))
    algorithms = []
    for key in graphs:
        if key[1] not in algorithms:
            algorithms.append(key[1])
    for algorithm in algorithms:
        cells = []
        for shape in shapes:
            name = graphs.get((shape, algorithm, 1024))
            cells.append(f"{ms(name):.0f} ({ms(name) / base:.2f} x, {median[name]['resident_MB']:.0f} MB)"
                         if name else "")
        print(f"| {algorithm} | " + " | ".join(cells) + " |")
sys.exit(1 if failed else 0)
PY
