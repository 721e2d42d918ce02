#!/usr/bin/env bash
# Builds the plug-in (Release), installs the bundle and renders a demo through it with our host.
set -euo pipefail
cd "$(dirname "$0")"

./build/ensure-packages.sh

cmake -S . -B out/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBREVIMO_BUILD_TESTS=ON
cmake --build out/release --target BrevimoTesk_VST3 BrevimoHost

bundle="out/release/build/BrevimoTesk_artefacts/Release/VST3/Brevimo Tesk.vst3"
host="out/release/host/BrevimoHost_artefacts/Release/brevimo-host"
install_dir="${VST3_INSTALL_DIR:-$HOME/.vst3}"

mkdir -p "$install_dir"
rm -rf "$install_dir/Brevimo Tesk.vst3"
cp -R "$bundle" "$install_dir/"
echo "Installed $install_dir/Brevimo Tesk.vst3"

"$host" info "$install_dir/Brevimo Tesk.vst3"
mkdir -p out/demo
"$host" render "$install_dir/Brevimo Tesk.vst3" --out out/demo/dry.wav --set Bypass=on
"$host" render "$install_dir/Brevimo Tesk.vst3" --out out/demo/processed.wav --set DeHarsh=100 --set DeBrevy=100
echo "Demo: out/demo/dry.wav (bypassed) and out/demo/processed.wav (both amounts at 100)"
