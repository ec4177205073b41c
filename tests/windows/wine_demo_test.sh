#!/bin/sh
# The demo built for Windows, run under Wine in a real X session under Xvfb: page 1 at rest
# shows the pixels the native frame tool renders for it, Space plays a transition to page 2,
# which comes to rest with its own pixels, and Escape ends the program with status 1.
#   wine_demo_test.sh DEMO_DIR DEMO_FRAMES
# DEMO_DIR holds kestrune-demo.exe, SDL2.dll and the demo's assets; DEMO_FRAMES is the native
# demo-frames. WINE (the wine64 program) and WINEPREFIX come from the environment.
set -eu
demo_dir=$1
demo_frames=$2
wine=${WINE:-wine64}
. "$(dirname "$0")/../../scripts/xvfb-session"
xvfb_test_setup
fail() { echo "FAIL: $*"; [ -f "$work/errors" ] && tail -n 20 "$work/errors"; exit 1; }
require_tools Xvfb xdotool import convert "$wine"

SAME_PAGE=200   # at most this many differing pixels: the page shown is the reference
UNDER_WAY=2000  # at least this many: a transition is playing
DEADLINE=60     # seconds a wait may take (Wine starts slowly)

"$demo_frames" --assets "$(dirname "$demo_frames")/../demo" "$work/frames" >/dev/null 2>&1 ||
    "$demo_frames" "$work/frames" >/dev/null 2>&1 || fail "demo-frames made no reference frames"

# A screenshot of the window, and where the pointer was in it (the cursor picture is drawn
# there, and is no part of a reference).
shot() {
    import -window root -crop "640x480+$X+$Y" +repage "$work/$1.miff"
    eval "$(xdotool getmouselocation --shell | grep -E '^(X|Y)=' | sed 's/^/pointer_/')"
    pointer_x=$((pointer_X - X)) pointer_y=$((pointer_Y - Y))
}
# Pixels of screenshot $1 that differ from picture $2, outside the cursor picture.
difference() {
    convert "$work/$1.miff" "$2" -fill black \
        -draw "rectangle $((pointer_x - 8)),$((pointer_y - 8)) $((pointer_x + 44)),$((pointer_y + 44))" \
        -fuzz 4% -metric AE -compare -format "%[distortion]" info: | awk '{ printf "%d\n", $1 }'
}
# Waits until the window shows picture $1 (a reference), taking shots named $2.
wait_for_page() {
    until_time=$(($(date +%s) + DEADLINE))
    while :; do
        shot "$2"
        [ "$(difference "$2" "$1")" -le "$SAME_PAGE" ] && return 0
        [ "$(date +%s)" -lt "$until_time" ] || fail "the window never showed $(basename "$1")"
        sleep 0.25
    done
}

start_xvfb 1024x768x24 || fail "Xvfb did not start"
# The pointer in the top-left corner of the screen, away from the window and its arrows.
xdotool mousemove 0 0
(cd "$demo_dir" && exec "$wine" kestrune-demo.exe) >"$work/out" 2>"$work/errors" &
program_pid=$!
window=$(timeout "$DEADLINE" xdotool search --sync --name "Kestrune screen transitions demo" | head -n 1) ||
    fail "the window never showed"
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
[ "$WIDTH" -eq 640 ] && [ "$HEIGHT" -eq 480 ] || fail "the window is ${WIDTH}x${HEIGHT}"
wait_for_page "$work/frames/page1.png" page1
echo "page 1 at rest has the native frame tool's pixels"

# The first page comes out of black, and keys are ignored while a transition plays: Space is
# pressed again until one is seen under way.
until_time=$(($(date +%s) + DEADLINE))
while :; do
    xdotool windowfocus --sync "$window" key space
    sleep 0.5
    shot playing
    [ "$(difference playing "$work/frames/page1.png")" -ge "$UNDER_WAY" ] && break
    [ "$(date +%s)" -lt "$until_time" ] || fail "Space played no transition"
done
wait_for_page "$work/frames/page2.png" page2
echo "Space plays a transition to page 2"

# The same for Escape, which a transition's last frames (an easing curve may reach its end
# early) would ignore.
until_time=$(($(date +%s) + DEADLINE))
while kill -0 "$program_pid" 2>/dev/null; do
    xdotool windowfocus --sync "$window" key Escape 2>/dev/null || true
    [ "$(date +%s)" -lt "$until_time" ] || fail "the demo did not end after Escape"
    sleep 1
done
wait_for_program_end 1
[ "$program_status" -eq 1 ] || fail "the demo ended with status $program_status after Escape, not 1"
echo "Escape ends the demo with status 1"
