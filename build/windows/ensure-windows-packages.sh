#!/usr/bin/env bash
# Installs whichever of the Debian packages the Windows cross-build and its tests under wine need
# are missing, on top of those of build/ensure-packages.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."

./build/ensure-packages.sh \
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
    libz-mingw-w64-dev \
    dpkg-dev \
    wine wine64 \
    icoutils
