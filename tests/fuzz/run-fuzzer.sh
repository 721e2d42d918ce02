#!/usr/bin/env bash
# Builds the state-block fuzzer with clang (AddressSanitizer, UndefinedBehaviorSanitizer) in
# out/fuzz and runs it for the given number of seconds over the seed corpus, in as many parallel
# workers as given (one by default). Prints the number of inputs run; fails when the fuzzer finds a
# breach (the input is kept in out/fuzz/findings/).
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds="${1:?usage: tests/fuzz/run-fuzzer.sh SECONDS [WORKERS]}"
workers="${2:-1}"
root="$(pwd)"
build="$root/out/fuzz"

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBREVIMO_BUILD_TESTS=ON -DBREVIMO_SANITIZE=ON -DBREVIMO_FUZZ=ON > "$build.configure.log" \
    || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" --target BrevimoTeskStateFuzzer

fuzzer="$(find "$build" -type f -name BrevimoTeskStateFuzzer -perm -u+x | head -n 1)"

# New inputs go to a corpus of the build's own, so the committed seeds stay as they are. Parallel
# workers share it, and each writes its own log (fuzz-N.log) in the build tree, which the main log
# repeats once the worker is done; the main process fails when a worker does.
mkdir -p "$build/corpus" "$build/findings"
rm -f "$build"/fuzz-*.log
log="$build/fuzzer.log"
parallel=()
if [ "$workers" -gt 1 ]; then
    parallel=(-jobs="$workers" -workers="$workers")
fi

status=0
(cd "$build" && UBSAN_OPTIONS=print_stacktrace=1 "$fuzzer" "$build/corpus" "$root/tests/fuzz/corpus" \
    -dict="$root/tests/fuzz/state-block.dict" -max_len=32768 -timeout=10 -max_total_time="$seconds" \
    -print_final_stats=1 -artifact_prefix="$build/findings/" "${parallel[@]}") > "$log" 2>&1 || status=$?

runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | awk '{ sum += $1 } END { print sum + 0 }')"
echo "state block fuzzer: $runs inputs run in $seconds s by $workers worker(s)"

if [ "$status" -ne 0 ] || grep -q "^==[0-9]*==ERROR\|runtime error\|state block breach" "$log"; then
    tail -n 60 "$log"
    echo "state block fuzzer: breach found, input kept in $build/findings/" >&2
    exit 1
fi
