#!/bin/sh
# The window in real processes: without a display the program says why in one line on
# standard error instead of running on an invisible driver, `make run` says how to use Xvfb,
# in an X session the window is gone as soon as the frame loop has ended, and on a desktop
# that asks for 2× (the Xft.dpi resource at 192) the window opens at twice the frame's size.
#   xvfb_window_test.sh <window probe> <source folder>
set -eu
probe=$1
source_dir=$2
. "$source_dir/scripts/xvfb-session"
xvfb_test_setup
fail() { echo "$1"; [ -f "$work/errors" ] && cat "$work/errors"; exit 1; }

# Runs the probe with no display; $1: the SDL_VIDEODRIVER to ask for, or "" for none.
run_without_display() {
    status=0
    if [ -n "$1" ]; then
        env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER="$1" timeout 20 "$probe" >"$work/out" 2>"$work/errors" || status=$?
    else
        env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$probe" >"$work/out" 2>"$work/errors" || status=$?
    fi
    [ "$status" -eq 2 ] && [ "$(cat "$work/out")" = "no window" ] ||
        fail "driver '${1:-any}' without a display: status $status, output '$(cat "$work/out")'"
    [ "$(grep -c '^Kestrune: the window could not open: ' "$work/errors")" -eq 1 ] ||
        fail "driver '${1:-any}' without a display: no single line giving the reason"
}

run_without_display ""
grep -q "(DISPLAY and WAYLAND_DISPLAY are not set)" "$work/errors" || fail "the reason does not name the variables"
run_without_display x11
grep -q "x11 not available" "$work/errors" || fail "SDL's reason for x11 is missing"
echo "no display: one line each"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$source_dir/scripts/check-display" >"$work/out" 2>"$work/errors" || status=$?
[ "$status" -ne 0 ] && [ "$(wc -l <"$work/errors")" -eq 1 ] && grep -q "xvfb-run" "$work/errors" ||
    fail "check-display without a display: status $status"
DISPLAY=:0 "$source_dir/scripts/check-display" || fail "check-display refused a display"
echo "make run without a display: says how to use Xvfb"

require_tools Xvfb xdotool
start_xvfb || fail "Xvfb did not start"

"$probe" >"$work/out" 2>"$work/errors" &
program_pid=$!
timeout 20 xdotool search --sync --name "Kestrune window probe" >/dev/null || fail "the window never showed"
tries=0
until grep -q "loop ended" "$work/out"; do
    tries=$((tries + 1)); [ $tries -lt 100 ] || fail "the loop did not end"; sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null || fail "the probe ended before it could be looked at"
if xdotool search --name "Kestrune window probe" >/dev/null 2>&1; then fail "the window outlived the loop"; fi
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 1 ] || fail "probe exited with $status"
echo "the window closed with the loop"

# A second X session whose desktop asks for 2× (kept from resetting when xprop, its first
# client, leaves, so the resource stays).
kill "$xvfb_pid"
xvfb_pid=""
start_xvfb 1024x768x24 -noreset || fail "Xvfb did not start"
command -v xprop >/dev/null || { echo "skipped the 2x desktop: xprop is not installed"; exit 0; }
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER 'Xft.dpi: 192'
"$probe" >"$work/out" 2>"$work/errors" &
program_pid=$!
window=$(timeout 20 xdotool search --sync --name "Kestrune window probe" | head -n 1) || fail "the window never showed at 2x"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq 640 ] && [ "$HEIGHT" -eq 400 ] || fail "at Xft.dpi 192 the 320x200 window opened at ${WIDTH}x${HEIGHT}"
wait "$program_pid" || true
program_pid=""
echo "a desktop at 2x: the window opens at 2x"
