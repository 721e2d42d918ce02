#!/usr/bin/env bash
# Installs whichever of the Debian packages the build and the tests need are missing, together with
# any further packages named as arguments.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    juce-modules-source libx11-dev
    libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb openbox xdotool x11-utils imagemagick
    fonts-dejavu-core
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo > /dev/null; then
        echo "brevimo: missing Debian packages: ${missing[*]}; install them as root with: apt-get install ${missing[*]}" >&2
        exit 1
    fi

    as_root=(sudo)
fi

# apt's progress runs to a thousand lines on a fresh machine, with the package scripts' notes among
# them; it is kept in a log and shown only when the installation fails.
log="$(mktemp -t brevimo-apt.XXXXXX.log)"
echo "Installing the Debian packages the build needs: ${missing[*]} (apt's output: $log)"

if ! { "${as_root[@]}" apt-get update -q &&
       "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"; } \
        > "$log" 2>&1; then
    cat "$log" >&2
    echo "brevimo: could not install ${missing[*]} (apt's output above, kept in $log)" >&2
    exit 1
fi
