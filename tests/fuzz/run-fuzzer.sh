#!/usr/bin/env bash
# Builds the state-block fuzzer with clang (AddressSanitizer, UndefinedBehaviorSanitizer) in
# out/fuzz and runs it for the given number of seconds over the seed corpus. Prints the number of
# inputs run; fails when the fuzzer finds a breach (the input is kept in out/fuzz/findings/).
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds="${1:?usage: tests/fuzz/run-fuzzer.sh SECONDS}"
build=out/fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBREVIMO_BUILD_TESTS=ON -DBREVIMO_SANITIZE=ON -DBREVIMO_FUZZ=ON > "$build.configure.log" \
    || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" --target BrevimoTeskStateFuzzer

fuzzer="$(find "$build" -type f -name BrevimoTeskStateFuzzer -perm -u+x | head -n 1)"

# New inputs go to a corpus of the build's own, so the committed seeds stay as they are.
mkdir -p "$build/corpus" "$build/findings"
log="$build/fuzzer.log"
status=0
UBSAN_OPTIONS=print_stacktrace=1 "$fuzzer" "$build/corpus" tests/fuzz/corpus \
    -dict=tests/fuzz/state-block.dict -max_len=16384 -timeout=10 -max_total_time="$seconds" \
    -print_final_stats=1 -artifact_prefix="$build/findings/" > "$log" 2>&1 || status=$?

runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
echo "state block fuzzer: ${runs:-0} inputs run in $seconds s"

if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "state block fuzzer: breach found, input kept in $build/findings/" >&2
    exit "$status"
fi
