#!/bin/sh
# Runs the pad probe (SDL's virtual joysticks as pads) in a real X session under Xvfb, with
# its window focused, as SDL hands pad events only to a focused window.
set -eu
probe=$1
work=$(mktemp -d)
xvfb_pid=""
probe_pid=""
cleanup() {
    [ -n "$probe_pid" ] && kill -KILL "$probe_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

. "$(dirname "$0")/../../../scripts/xvfb-session"
start_xvfb || { echo "Xvfb did not start"; exit 1; }

# The probe waits for the focus before it plugs anything in (the first step's pad would
# otherwise connect unheard). X gives a new window the focus where no window manager runs;
# the window is focused here too, in case, for as long as it takes to appear.
"$probe" >"$work/steps" 2>"$work/errors" &
probe_pid=$!
tries=0
while [ $tries -lt 50 ] && kill -0 "$probe_pid" 2>/dev/null; do
    window=$(xdotool search --name "Kestrune pad probe" 2>/dev/null | head -n 1 || true)
    if [ -n "$window" ]; then xdotool windowfocus "$window" 2>/dev/null || true; break; fi
    tries=$((tries + 1)); sleep 0.1
done
status=0
wait "$probe_pid" || status=$?
probe_pid=""
cat "$work/steps"
[ "$status" -eq 0 ] || { echo "pad probe ended with $status"; cat "$work/errors"; exit 1; }
echo "pads connect, press, move, rumble, unplug and reconnect through SDL"
