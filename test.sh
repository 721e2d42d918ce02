#!/usr/bin/env bash
# Builds and runs every test: the Release suite, then the unit tests once more under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"

./build/ensure-packages.sh
jobs="$(nproc)"

cmake -S . -B out/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBREVIMO_BUILD_TESTS=ON
cmake --build out/release
(cd out/release && ../../build/with-xvfb.sh ctest --output-on-failure -j "$jobs")

# Light optimisation and line tables only: the framework's large sources compile several times
# faster under the sanitisers, and reports still name file and line.
cmake -S . -B out/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
    -DBREVIMO_BUILD_TESTS=ON -DBREVIMO_SANITIZE=ON
cmake --build out/sanitize --target BrevimoTeskTests
(cd out/sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$jobs" -L unit)

# The 64-bit Windows module: cross-built, read back and run under wine beside the Linux bundle.
tests/windows/run-windows-tests.sh

# The state block under libFuzzer for a minute, where clang is installed.
if command -v clang++ > /dev/null; then
    tests/fuzz/run-fuzzer.sh 60
fi
