#!/bin/sh
# A key behind a burst of pointer motion in a real X session: the input probe works 20 ms a
# frame, xdotool moves the pointer 300 times in quick steps and then presses Space. The moves
# that wait together reach the probe as a few moves, the last of them at the burst's end, and
# Space right behind them.
set -eu
probe=$1
. "$(dirname "$0")/../../../scripts/xvfb-session"
xvfb_test_setup
require_tools Xvfb xdotool
start_xvfb || { echo "Xvfb did not start"; exit 1; }

KST_PROBE_WORK_MS=20 "$probe" >"$work/events" 2>"$work/errors" &
program_pid=$!
window=$(xdotool search --sync --name "Kestrune input probe" | head -n 1)
xdotool windowfocus --sync "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"  # sets X, Y, WIDTH, HEIGHT

path=""
i=1
while [ $i -le 300 ]; do
    path="$path mousemove $((X + i)) $((Y + 100 + i % 7))"
    i=$((i + 1))
done
# shellcheck disable=SC2086
xdotool $path key space
tries=0
until grep -q "^1 57 " "$work/events"; do
    tries=$((tries + 1)); [ $tries -lt 100 ] || { echo "Space never arrived"; cat "$work/events"; exit 1; }
    sleep 0.1
done

moves=$(sed -n '/^1 57 /q;/^4 /p' "$work/events" | wc -l)
last=$(sed -n '/^1 57 /q;/^4 /p' "$work/events" | tail -n 1 | cut -d' ' -f2,3)
echo "300 moves reached the probe as $moves, the last at ($last)"
[ "$moves" -lt 100 ] || { echo "the moves were not joined"; exit 1; }
[ "$last" = "300 $((100 + 300 % 7))" ] || { echo "the last move is not at the burst's end"; exit 1; }
echo "Space arrived right behind the moves"
