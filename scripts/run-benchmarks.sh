#!/usr/bin/env bash
# Runs the benchmarks of an existing build and prints the medians, the ratios
# the engine is held to, the heap check and the pixel check of the paint path.
# Usage: scripts/run-benchmarks.sh [BUILD_DIR]   (BENCH_REPETITIONS=N to change)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
repetitions=${BENCH_REPETITIONS:-5}
bench=$build/bench/labyrinth_bench
for program in "$bench" "$build/bench/labyrinth_alloc_check" "$build/bench/labyrinth_paint_digest"; do
    if [ ! -x "$program" ]; then
        echo "run-benchmarks: $program is missing; build with LABYRINTH_BUILD_BENCH=ON first" >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
echo "Machine: $(nproc) cores ($cpu)"
echo "Command: make bench   ($repetitions repetitions, medians)"
echo

"$bench" --benchmark_repetitions="$repetitions" --benchmark_display_aggregates_only=true \
    --benchmark_min_time=0.2 --benchmark_out="$work/bench.json" --benchmark_out_format=json

echo
"$build/bench/labyrinth_alloc_check"

echo
"$build/bench/labyrinth_paint_digest" >"$work/digests.txt"
if diff -q bench/paint-digests.txt "$work/digests.txt" >/dev/null; then
    echo "pixel check: all $(wc -l <"$work/digests.txt") scenes paint exactly as recorded in bench/paint-digests.txt"
else
    echo "pixel check: FAILED, these scenes paint differently:"
    diff bench/paint-digests.txt "$work/digests.txt" | grep '^>' | head -20
    exit 1
fi

echo
python3 - "$work/bench.json" <<'PY'
import json
import sys

runs = json.load(open(sys.argv[1]))["benchmarks"]
median = {b["run_name"]: b for b in runs if b.get("aggregate_name") == "median"}
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def ms(name):
    b = median[name]
    return b["real_time"] * scale[b["time_unit"]]


def ns_per_cell(name):
    return median[name]["ns_per_cell"] * 1e9


rows = []
failed = False


def check(what, value, unit, target, ok):
    global failed
    failed |= not ok
    rows.append((what, f"{value:.2f} {unit}", target, "ok" if ok else "MISSED"))


make = ms("MakeMaze/1024")
swap = ms("MakeMaze/SwapRemove/1024")
check("MakeMaze 1024² / swap-remove frontier 1024²", make / swap, "x", "<= 4 (stretch 2.5)", make / swap <= 4)
speedup = ms("MakeMaze/OrderedList/512") / ms("MakeMaze/512")
check("ordered list 512² / MakeMaze 512²", speedup, "x", ">= 20", speedup >= 20)
for search in ("Serpentine", "FullTraversal", "CornerToCorner"):
    per_cell = ns_per_cell(f"SolveMaze/{search}/1024")
    check(f"SolveMaze {search} 1024², per cell entered", per_cell, "ns", "<= 50", per_cell <= 50)
for tile, limit in ((6, 2.0), (16, 1.0)):
    paint = ms(f"PaintBoard/128x128/780x633/tile/{tile}")
    check(f"PaintBoard 128² tile {tile} in 780x633", paint, "ms", f"<= {limit:g} ms", paint <= limit)

print("Medians (ms):")
for name, b in median.items():
    print(f"  {name:<45} {ms(name):10.3f}")
print()
print("| Check | Median | Target | |")
print("|---|---|---|---|")
for row in rows:
    print("| " + " | ".join(row) + " |")
sys.exit(1 if failed else 0)
PY
