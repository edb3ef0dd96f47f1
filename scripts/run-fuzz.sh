#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the engine fuzzer with clang + libFuzzer and runs it.
#   scripts/run-fuzz.sh [BUILD_DIR] [SECONDS] [extra libFuzzer flags...]
# SECONDS 0 runs until interrupted. New inputs go to fuzz/corpus-work (not
# committed); fuzz/corpus is the seed corpus. A failing input is saved in
# BUILD_DIR and replays with: BUILD_DIR/engine_fuzzer BUILD_DIR/crash-...
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-fuzz}
seconds=${2:-0}
shift $(( $# < 2 ? $# : 2 ))

CC=clang CXX=clang++ cmake -S fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"

mkdir -p fuzz/corpus-work
flags=(
  -max_total_time="$seconds"
  -timeout=60
  -rss_limit_mb=2048
  -max_len=1024
  -print_final_stats=1
  -artifact_prefix="$build/"
)
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=abort_on_error=1
"$build/engine_fuzzer" "${flags[@]}" "$@" fuzz/corpus-work fuzz/corpus
