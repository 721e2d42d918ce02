#!/usr/bin/env bash
# Cross-builds the 64-bit Windows VST3 module and our host for Windows (Release) with Debian's
# mingw-w64 into out/windows. The bundle lands in
#   out/windows/build/BrevimoTesk_artefacts/Release/VST3/Brevimo Tesk.vst3
# beside the Linux one of ./build.sh in out/release, with the DLL in Contents/x86_64-win, and the
# host in out/windows/host/BrevimoHost_artefacts/Release/brevimo-host.exe.
set -euo pipefail
cd "$(dirname "$0")"

jobs="${BREVIMO_WINDOWS_JOBS:-8}"

./build/windows/ensure-windows-packages.sh
./build/windows/build-dependencies.sh "$jobs"

cmake -S . -B out/windows -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/build/mingw-w64-x86_64.cmake" \
    -DBREVIMO_WINDOWS_DEPS="$PWD/out/windows-deps" \
    -DCMAKE_BUILD_TYPE=Release \
    -DBREVIMO_BUILD_TESTS=ON
cmake --build out/windows -j "$jobs" --target BrevimoTesk_VST3 BrevimoHost

echo "Built out/windows/build/BrevimoTesk_artefacts/Release/VST3/Brevimo Tesk.vst3"
