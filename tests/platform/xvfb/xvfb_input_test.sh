#!/bin/sh
# Runs the input probe in a real X session under Xvfb and drives it with xdotool:
# key presses arrive with their set-1 scan codes and characters, pointer moves and clicks
# at window coordinates, and a screenshot shows the drawn frame.
set -eu
probe=$1
. "$(dirname "$0")/../../../scripts/xvfb-session"
xvfb_test_setup

require_tools Xvfb xdotool import

start_xvfb || { echo "Xvfb did not start"; exit 1; }

"$probe" >"$work/events" 2>"$work/errors" &
program_pid=$!
window=$(xdotool search --sync --name "Kestrune input probe" | head -n 1)
xdotool windowfocus --sync "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"  # sets X, Y, WIDTH, HEIGHT
[ "$WIDTH" -eq 640 ] && [ "$HEIGHT" -eq 480 ] || { echo "window is ${WIDTH}x${HEIGHT}"; exit 1; }

xdotool mousemove $((X + 100)) $((Y + 50))
sleep 0.3
xdotool click 1
xdotool key Escape space BackSpace a
sleep 0.5

# The pixel at window (100, 50) carries the pattern colour of that position.
pixel=$(import -window root -crop "1x1+$((X + 100))+$((Y + 50))" txt:- | tail -n 1)
echo "$pixel" | grep -q "srgb(100,50,64)" || { echo "frame not on screen: $pixel"; exit 1; }

# X's largest window is more than a software renderer can present: the window is put back to
# the largest size it can show, and the program runs on.
xdotool windowsize "$window" 32767 32767
sleep 1
kill -0 "$program_pid" 2>/dev/null || { echo "the probe died when its window was made 32767x32767"; cat "$work/errors"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -le 16384 ] && [ "$HEIGHT" -le 16384 ] || { echo "the window stayed ${WIDTH}x${HEIGHT}"; exit 1; }
xdotool windowsize "$window" 640 480
sleep 0.3
kill -0 "$program_pid" 2>/dev/null || { echo "the probe died when its window came back to 640x480"; exit 1; }

kill -TERM "$program_pid"  # SDL turns it into a close request; the program then ends with 1
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 1 ] || { echo "probe exited with $status"; cat "$work/errors"; exit 1; }

expect() {
    grep -qx "$1" "$work/events" || { echo "missing event '$1' ($2)"; cat "$work/events"; exit 1; }
}
expect "4 100 50 .* .*" "pointer move to (100, 50)"
expect "5 1 0 0 0" "left button down"
expect "6 1 0 0 0" "left button up"
expect "1 1 27 0 0" "Escape down"
expect "2 1 27 0 0" "Escape up"
expect "1 57 32 0 0" "Space down"
expect "1 14 8 0 0" "Backspace down"
expect "1 30 97 0 0" "A down"
echo "all events arrived"
