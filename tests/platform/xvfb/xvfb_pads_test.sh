#!/bin/sh
# Runs the pad probe (SDL's virtual joysticks as pads) in a real X session under Xvfb, with
# its window focused, as SDL hands pad events only to a focused window.
set -eu
probe=$1
. "$(dirname "$0")/../../../scripts/xvfb-session"
xvfb_test_setup
require_tools Xvfb xdotool
start_xvfb || { echo "Xvfb did not start"; exit 1; }

# The probe waits for the focus before it plugs anything in (the first step's pad would
# otherwise connect unheard). X gives a new window the focus where no window manager runs;
# the window is focused here too, in case, for as long as it takes to appear.
"$probe" >"$work/steps" 2>"$work/errors" &
program_pid=$!
tries=0
while [ $tries -lt 50 ] && kill -0 "$program_pid" 2>/dev/null; do
    window=$(xdotool search --name "Kestrune pad probe" 2>/dev/null | head -n 1 || true)
    if [ -n "$window" ]; then xdotool windowfocus "$window" 2>/dev/null || true; break; fi
    tries=$((tries + 1)); sleep 0.1
done
status=0
wait "$program_pid" || status=$?
program_pid=""
cat "$work/steps"
[ "$status" -eq 0 ] || { echo "pad probe ended with $status"; cat "$work/errors"; exit 1; }
echo "pads connect, press, move, rumble, unplug and reconnect through SDL"
