#!/usr/bin/env bash
# Builds the 64-bit Windows module and our host for Windows (./build-windows.sh), then checks them
# with the suite of tests/windows under ctest: the module's exports, imports, version resource and
# manifest read back from the file, and, under wine, its identity, renders and state against the
# Linux bundle of out/release (made by ./build.sh or ./test.sh, which must come first), or of the
# Release build in $BREVIMO_LINUX_BUILD_DIR.
#
# The suite runs under an X server of its own (build/with-xvfb.sh), so that a test may open the
# editor's window under wine, the way the Linux editor tests do.
set -euo pipefail
cd "$(dirname "$0")/../.."

jobs="${BREVIMO_WINDOWS_JOBS:-8}"
linux_build="${BREVIMO_LINUX_BUILD_DIR:-out/release}"
wine_prefix="$PWD/out/wine"
# Creating a wine prefix takes about fifteen seconds; a stuck one is stopped well after.
wine_setup_timeout=300

for artefact in "$linux_build/host/BrevimoHost_artefacts/Release/brevimo-host" \
                "$linux_build/build/BrevimoTesk_artefacts/Release/VST3/Brevimo Tesk.vst3"; do
    if [ ! -e "$artefact" ]; then
        echo "missing $artefact: build the Linux bundle first (./build.sh)" >&2
        exit 1
    fi
done

./build-windows.sh

export WINEPREFIX="$wine_prefix" WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko installers: the host needs neither .NET nor a web view.
export WINEDLLOVERRIDES="mscoree,mshtml="

# wine reports each step of creating a prefix, and the 32-bit half it does without, on its own
# output; that goes to a log that is shown only when the prefix cannot be made.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the wine prefix $WINEPREFIX"
    rm -rf "$WINEPREFIX"
    wine_setup_log="$PWD/out/wine-setup.log"

    if ! { timeout "$wine_setup_timeout" wineboot --init && timeout "$wine_setup_timeout" wineserver --wait; } \
            > "$wine_setup_log" 2>&1; then
        cat "$wine_setup_log" >&2
        echo "could not create the wine prefix $WINEPREFIX (log: $wine_setup_log)" >&2
        exit 1
    fi
fi

cmake -S tests/windows -B out/windows-tests -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBREVIMO_WINDOWS_BUILD_DIR="$PWD/out/windows" \
    -DBREVIMO_LINUX_BUILD_DIR="$(realpath "$linux_build")" \
    -DBREVIMO_WINE_PREFIX="$WINEPREFIX"
cmake --build out/windows-tests -j "$jobs"

# One wine server for the whole suite instead of one per host run, stopped before the X server.
cd out/windows-tests
../../build/with-xvfb.sh bash -c "
    wineserver --persistent
    ctest --output-on-failure -j $jobs -L windows
    status=\$?
    wineserver --kill
    exit \$status"
