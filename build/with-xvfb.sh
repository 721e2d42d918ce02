#!/usr/bin/env bash
# Runs a command with DISPLAY set to an X server of its own (Xvfb on a free display), which is
# stopped again when the command ends. The editor's end-to-end tests need a real X server.
set -euo pipefail

display_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT

for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
done

if [ ! -s "$display_file" ]; then
    echo "Xvfb did not start" >&2
    exit 1
fi

export DISPLAY=":$(head -n 1 "$display_file")"
"$@"
