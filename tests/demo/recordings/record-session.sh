#!/bin/sh
# Records tests/demo/recordings/session.krec: the demo in an X session under Xvfb, played by
# xdotool as a person would (Space, a click on the right arrow, Backspace, a click on the left
# arrow, Escape), recorded with KESTRUNE_RECORD. Run from the source tree after a build:
#   tests/demo/recordings/record-session.sh build/demo
# The demo's tests replay it on the headless backend (demo_replay_test.cpp); after recording
# again, make its golden frames with KESTRUNE_UPDATE_GOLDENS=1 ctest -R DemoReplay.
set -eu
demo_dir=$(cd "$1" && pwd)
out=$(cd "$(dirname "$0")" && pwd)/session.krec
. "$(dirname "$0")/../../../scripts/xvfb-session"
start_xvfb 1024x768x24
trap 'kill $xvfb_pid 2>/dev/null' EXIT
(cd "$demo_dir" && KESTRUNE_RECORD="$out" exec ./kestrune-demo) &
demo_pid=$!
window=$(xdotool search --sync --onlyvisible --name "Kestrune screen transitions demo" | head -n 1)
xdotool windowfocus --sync "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"  # sets X, Y
# The arrows' discs are 64 px, centred 50 px in from the edges; the cursor's tip is 5 px off.
at() { xdotool mousemove $((X + $1 - 5)) $((Y + $2 - 5)); }
at 320 400
sleep 3     # the first transition, out of black
xdotool key space
sleep 3
at 558 240
sleep 0.5
xdotool click 1
sleep 3
at 320 400
xdotool key BackSpace
sleep 3
at 82 240
sleep 0.5
xdotool click 1
sleep 3
xdotool key Escape
wait $demo_pid || true
echo "recorded $(grep -c '^f ' "$out") frames into $out"
