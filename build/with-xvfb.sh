#!/usr/bin/env bash
# Runs a command with DISPLAY set to an X server of its own (Xvfb on a free display) with a window
# manager on it, as on any desktop; both are stopped again when the command ends. The editor's
# end-to-end tests need a real X server, and JUCE's windows expect a window manager's atoms.
set -euo pipefail

display_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
wm_pid=""
trap 'kill $wm_pid "$xvfb_pid" 2>/dev/null || true; wait $wm_pid "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file" "${wm_log:-}"' EXIT

for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
done

if [ ! -s "$display_file" ]; then
    echo "Xvfb did not start" >&2
    exit 1
fi

export DISPLAY=":$(head -n 1 "$display_file")"

wm_log="$(mktemp)"
wm_is_up() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# On a loaded machine the window manager can take long to start, or die starting: it gets a second
# chance, and without one the windows' tests cannot run at all, so say so instead of running them.
for _attempt in 1 2; do
    openbox --sm-disable >>"$wm_log" 2>&1 &
    wm_pid=$!

    for _ in $(seq 300); do
        wm_is_up && break
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.1
    done

    wm_is_up && kill -0 "$wm_pid" 2>/dev/null && break
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
    wm_pid=""
    # A window manager that died after announcing itself leaves its root window property behind.
    xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null || true
done

if ! wm_is_up || ! kill -0 "$wm_pid" 2>/dev/null; then
    echo "openbox did not start on the test display:" >&2
    cat "$wm_log" >&2
    exit 1
fi

"$@"
