#!/usr/bin/env bash
# Builds and runs the benchmarks in a Release build directory (out/release unless one is named):
# processBlock in process, then our host rendering a file and the demo through the built bundle.
# Any further arguments go to Google Benchmark, e.g. --benchmark_repetitions=5.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${1:-out/release}"
shift || true

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBREVIMO_BUILD_TESTS=ON
fi

cmake --build "$build_dir" --target BrevimoTeskBenchmarks BrevimoHostBenchmarks
"$build_dir/bench/BrevimoTeskBenchmarks" --benchmark_min_time=0.5 "$@"
"$build_dir/bench/BrevimoHostBenchmarks" --benchmark_min_time=0.5 "$@"
