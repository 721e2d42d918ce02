#!/usr/bin/env bash
# Cross-builds the libraries that Debian's JUCE takes from the system and that Debian does not ship
# for mingw-w64, libpng and libjpeg, from Debian's own source packages, as static libraries
# installed into out/windows-deps. A library already installed there is left alone.
#
# usage: build/windows/build-dependencies.sh [JOBS]
set -euo pipefail
# Functions whose output is taken with $(...) stop at a failing command as well.
shopt -s inherit_errexit
cd "$(dirname "$0")/../.."

jobs="${1:-8}"
root="$PWD"
toolchain="$root/build/mingw-w64-x86_64.cmake"
deps="$root/out/windows-deps"
sources="$deps/src"
builds="$deps/build"

# apt-get source needs deb-src entries; Debian's default sources have none. They are made from the
# machine's own deb entries, so that source packages come from the mirror it already uses.
ensure_source_index()
{
    if [ -n "$(apt-cache showsrc --only-source "$1" 2>/dev/null)" ]; then
        return
    fi

    local lists=() entries="$deps/brevimo-deb-src.sources"

    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        if [ -f "$list" ]; then
            lists+=("$list")
        fi
    done

    build/windows/deb-src-entries.sh "$(. /etc/os-release && echo "$VERSION_CODENAME")" "${lists[@]}" > "$entries"

    if [ ! -s "$entries" ]; then
        echo "brevimo: apt's sources name no Debian archive to fetch the source package $1 from" >&2
        exit 1
    fi

    local as_root=()

    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo > /dev/null; then
            echo "brevimo: apt has no source packages; as root, copy $entries into /etc/apt/sources.list.d/ and run apt-get update" >&2
            exit 1
        fi

        as_root=(sudo)
    fi

    echo "Adding the source packages of apt's Debian archives to its sources"
    "${as_root[@]}" cp "$entries" /etc/apt/sources.list.d/brevimo-deb-src.sources

    # Sources apt cannot read would make every apt command fail, so they do not stay.
    if ! "${as_root[@]}" apt-get update -qq; then
        "${as_root[@]}" rm -f /etc/apt/sources.list.d/brevimo-deb-src.sources
        echo "brevimo: apt-get update failed with the added deb-src entries (see $entries); they are removed from apt's sources again" >&2
        exit 1
    fi
}

# Prints the folder of the unpacked source package, fetching it first when needed. A mirror may
# list a newer version than it serves, so each listed version is tried, newest first.
unpacked_source()
{
    local package="$1"
    local folder

    folder="$(find "$sources" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n 1)"

    if [ -z "$folder" ]; then
        ensure_source_index "$package" >&2
        local fetched=no

        for version in $(apt-cache showsrc --only-source "$package" | awk '/^Version:/ { print $2 }' | sort -V -r -u); do
            if (cd "$sources" && apt-get source -q "$package=$version" >> "$sources/apt-get-source.log" 2>&1); then
                fetched=yes
                break
            fi
        done

        if [ "$fetched" = no ]; then
            echo "cannot fetch the source package $package (see $sources/apt-get-source.log)" >&2
            exit 1
        fi

        folder="$(find "$sources" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n 1)"
    fi

    echo "$folder"
}

cross_build()
{
    local name="$1" source="$2"
    shift 2

    rm -rf "${builds:?}/$name"
    cmake -S "$source" -B "$builds/$name" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$deps" \
        -DBREVIMO_WINDOWS_DEPS="$deps" \
        "$@" > "$builds/$name.configure.log"
    cmake --build "$builds/$name" -j "$jobs" > "$builds/$name.build.log"
    cmake --install "$builds/$name" > "$builds/$name.install.log"
}

mkdir -p "$sources" "$builds"

if [ ! -f "$deps/lib/libjpeg.a" ] || [ ! -f "$deps/include/jpegint.h" ]; then
    source="$(unpacked_source libjpeg-turbo)"
    echo "Cross-building libjpeg from $(basename "$source")"

    # libjpeg's configuration for Windows declares boolean as unsigned char, as Windows' rpcndr.h
    # does, but skips the declaration once rpcndr.h has been read. JUCE reads jpeglib.h after
    # windows.h inside a namespace of its own and needs the type there, so it is always declared.
    sed -i '/#ifndef __RPCNDR_H__/,/#endif/ { /typedef unsigned char boolean;/!d }' "$source/win/jconfig.h.in"

    cross_build libjpeg "$source" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF -DWITH_JAVA=OFF

    # JUCE defines JPEG_INTERNALS, so jpeglib.h also includes the library's internal header.
    cp "$source/jpegint.h" "$deps/include/"
fi

if [ ! -f "$deps/lib/libpng16.a" ]; then
    source="$(unpacked_source libpng1.6)"
    echo "Cross-building libpng from $(basename "$source")"
    cross_build libpng "$source" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF
fi
