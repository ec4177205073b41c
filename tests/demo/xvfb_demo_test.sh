#!/bin/sh
# The transitions demo in a real X session under Xvfb, driven with xdotool. Screenshots of the
# window are compared with reference frames that demo-frames renders from the same pages on
# the headless backend: each page at rest, and page 1 with its next arrow lit. The window is
# then enlarged to twice its size, where the page must show at 2× and the arrows still answer;
# and last the X server is stopped under the demo, which must end at once and say why.
#
#   xvfb_demo_test.sh DEMO_DIR DEMO_FRAMES CLOSE_WINDOW
#
# DEMO_DIR holds kestrune-demo and its assets. Waits are on what the screen shows, each with a
# deadline; the only fixed pause is the half second after a key at which a transition must be
# under way.
set -eu
demo_dir=$1
demo_frames=$2
close_window=$3
. "$(dirname "$0")/../../scripts/xvfb-session"
xvfb_test_setup
fail() { echo "FAIL: $*"; exit 1; }

require_tools Xvfb xdotool import compare convert

# ------------------------------------------------------------------ pictures

# Pixels further apart than the fuzz count as different. A page at rest matches its reference
# exactly (the same software renderer made both), so a small allowance covers the masks' edges.
FUZZ=4%
SAME_PAGE=200    # at most this many different pixels: the page shown is the reference
UNDER_WAY=2000   # at least this many: not the page at rest. A fade with 5 % of the old page
                 # left already differs from the new one in 14,000 pixels or more.
CURSOR_PIXELS=60  # the cursor picture covers more than this many pixels
BRIGHTER_BY=8        # the lit arrow's brightest pixel beats the idle one's by this much (of 255)
DEADLINE=20          # seconds any one wait may take

# The cursor picture (32 × 32, 5 px right of and below the pointer) is drawn over the page and
# is no part of a reference: every comparison blacks out the area around it in both pictures
# (with room for the pointer nudge, which moves it one pixel up and left after each switch).
pointer_x=0
pointer_y=0

# The window shows the 640 × 480 frame at this whole multiple, from its top-left corner (X, Y).
SCALE=1

# Screenshots are MIFF files: lossless and quick to write, so a burst of them can follow a
# transition frame by frame. A frame shown at SCALE is taken back to 640 × 480 by keeping one
# pixel of each SCALE × SCALE block.
shot() {
    if [ "$SCALE" -eq 1 ]; then
        import -window root -crop "640x480+$X+$Y" +repage "$work/$1.miff"
    else
        import -window root -crop "$((640 * SCALE))x$((480 * SCALE))+$X+$Y" +repage "$work/$1-whole.miff"
        convert "$work/$1-whole.miff" -sample 640x480 "$work/$1.miff"
    fi
}

# How many pixels of screenshot $1 differ from picture $2, outside the cursor.
difference() {
    convert "$work/$1.miff" "$2" \
        -fill black -draw "rectangle $((pointer_x - 8)),$((pointer_y - 8)) $((pointer_x + 44)),$((pointer_y + 44))" \
        -fuzz "$FUZZ" -metric AE -compare -format "%[distortion]" info: | awk '{ printf "%d\n", $1 }'
}

# Whether screenshot $1 shows the cursor: the pixels around the pointer differ from picture $2.
# The engine hides the cursor while a transition plays and shows it again once the new page
# is current, so this tells a page at rest from a transition whose curve passes through its
# end values early (an out-bounce touches them a third of the way in).
cursor_shown() {
    changed=$(convert "$work/$1.miff" "$2" -crop "52x52+$((pointer_x - 8))+$((pointer_y - 8))" +repage \
        -fuzz "$FUZZ" -metric AE -compare -format "%[distortion]" info: | awk '{ printf "%d\n", $1 }')
    [ "$changed" -ge "$CURSOR_PIXELS" ]
}

# The brightest grey level (0…255) inside the box "WxH+X+Y" of picture $1.
brightest() {
    convert "$1" -crop "$2" +repage -colorspace Gray -format "%[fx:int(maxima * 255 + 0.5)]" info:
}

now() { date +%s; }
now_ns() { date +%s%N; }

page_ref() { echo "$work/ref/page$1.png"; }

# Waits until the window shows page $1 at rest, with the cursor back on it.
wait_for_page() {
    until_time=$(($(now) + DEADLINE))
    while :; do
        shot now
        off=$(difference now "$(page_ref "$1")")
        [ "$off" -le "$SAME_PAGE" ] && cursor_shown now "$(page_ref "$1")" && return 0
        [ "$(now)" -lt "$until_time" ] || fail "page $1 did not appear (the window differs in $off pixels)"
        # The demo hides the system pointer at start-up by moving it where it stands, and
        # before the first event SDL reports that place as the window's corner. When that
        # move lands after ours, the pointer is left in the corner: put it back, one pixel
        # off and on, so that the demo gets the motion events to follow.
        xdotool mousemove $((X + (pointer_x - 1) * SCALE)) $((Y + (pointer_y - 1) * SCALE))
        point_at "$pointer_x" "$pointer_y"
    done
}

# Moves the pointer to frame pixel (x, y), away from everything compared but the cursor's corner.
point_at() {
    pointer_x=$1
    pointer_y=$2
    xdotool mousemove $((X + pointer_x * SCALE)) $((Y + pointer_y * SCALE))
}

# After a key or click on page $1 that leads to page $2: half a second later the transition is
# under way (the window is not page $2 at rest yet), and before page $2 comes to rest at least
# one screenshot shows neither page: a frame of the transition. The random curve may hold
# either page still for a while, so the frames are taken in a burst over the rest of the
# 2 seconds and judged afterwards.
check_transition() {
    sleep 0.5
    shot mid
    [ "$(difference mid "$(page_ref "$2")")" -ge "$UNDER_WAY" ] || fail "page $2 already shown 0.5 s after the input"
    burst_end=$(($(now_ns) + 1800000000))
    frames=0
    while [ "$(now_ns)" -lt "$burst_end" ]; do
        shot "frame$frames"
        frames=$((frames + 1))
    done
    between=0
    [ "$(difference mid "$(page_ref "$1")")" -gt "$SAME_PAGE" ] && between=1
    i=0
    while [ "$between" -eq 0 ] && [ "$i" -lt "$frames" ]; do
        [ "$(difference "frame$i" "$(page_ref "$2")")" -gt "$SAME_PAGE" ] &&
            [ "$(difference "frame$i" "$(page_ref "$1")")" -gt "$SAME_PAGE" ] && between=1
        i=$((i + 1))
    done
    [ "$between" -eq 1 ] || fail "none of $frames frames showed the transition from page $1 to page $2"
    wait_for_page "$2"
}

# Waits until the arrow in box $1 (window coordinates) is lit: brighter than in picture $2.
wait_until_lit() {
    idle=$(brightest "$2" "$1")
    until_time=$(($(now) + DEADLINE))
    while :; do
        shot now
        [ "$(brightest "$work/now.miff" "$1")" -ge $((idle + BRIGHTER_BY)) ] && return 0
        [ "$(now)" -lt "$until_time" ] || fail "the arrow at $1 did not light up under the pointer"
    done
}

wait_for_exit() {
    wait_for_program_end "$DEADLINE" || fail "the demo did not end after $1"
    [ "$program_status" -eq 1 ] || fail "the demo ended with status $program_status after $1, not 1"
}

# ------------------------------------------------------------------ session

"$demo_frames" --assets "$demo_dir" "$work/ref" || fail "demo-frames could not make the reference frames"

start_xvfb 1600x1200x24 || fail "Xvfb did not start"

start_demo() {
    (cd "$demo_dir" && exec ./kestrune-demo 2>"$work/errors") &
    program_pid=$!
    window=$(xdotool search --sync --onlyvisible --name "Kestrune screen transitions demo" | head -n 1)
    xdotool windowfocus --sync "$window"
    eval "$(xdotool getwindowgeometry --shell "$window")"  # sets X, Y, WIDTH, HEIGHT
    [ "$WIDTH" -eq 640 ] && [ "$HEIGHT" -eq 480 ] || fail "window is ${WIDTH}x${HEIGHT}"
    # Parked low on the right, off both arrows and the caption.
    point_at 600 430
    wait_for_page 1
}

start_demo
echo "page 1 shown after the first transition"

xdotool key space
check_transition 1 2
echo "Space: on to page 2"
xdotool key BackSpace
check_transition 2 1
echo "Backspace: back to page 1"

# The next arrow of page 1 lights up. The cursor's corner, the hit point, sits low on the right
# of the disc, so the cursor leaves the arrow itself uncovered.
next_arrow_box="24x20+546+230"
previous_arrow_box="24x20+70+230"
point_at $((526 + 48 - 5)) $((208 + 48 - 5))
wait_until_lit "$next_arrow_box" "$(page_ref 1)"
[ "$(difference now "$work/ref/page1-next-hover.png")" -le "$SAME_PAGE" ] || fail "the lit arrow does not look as it should"
echo "the next arrow lights up under the pointer"
xdotool click 1
point_at 600 430
check_transition 1 2
echo "click on the next arrow: page 2"

point_at $((50 + 48 - 5)) $((208 + 48 - 5))
wait_until_lit "$previous_arrow_box" "$(page_ref 2)"
xdotool click 1
point_at 600 430
check_transition 2 1
echo "click on the previous arrow: page 1"

# Enlarged to 1280 × 960 (moved to the corner first, so it stays on the 1600 × 1200 screen),
# the window shows every frame pixel as a 2 × 2 block: the whole window equals the reference
# enlarged so, and a click on an arrow there still switches the page.
xdotool windowmove --sync "$window" 0 0
xdotool windowsize --sync "$window" 1280 960
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -eq 960 ] || fail "the window was not resized: ${WIDTH}x${HEIGHT}"
SCALE=2
point_at 600 430
wait_for_page 1
import -window root -crop "1280x960+$X+$Y" +repage "$work/big.miff"
cursor_box="rectangle $((2 * pointer_x - 16)),$((2 * pointer_y - 16)) $((2 * pointer_x + 88)),$((2 * pointer_y + 88))"
off=$(convert "$work/big.miff" \( "$(page_ref 1)" -sample 200% \) -fill black -draw "$cursor_box" -fuzz "$FUZZ" \
    -metric AE -compare -format "%[distortion]" info: | awk '{ printf "%d\n", $1 }')
[ "$off" -le "$SAME_PAGE" ] || { cp $work/big.miff /tmp/i19-big.miff; fail "at 1280x960 the window is not page 1 at 2x ($off pixels differ)"; }
echo "resized to 1280x960: page 1 shown at 2x"
point_at $((526 + 48 - 5)) $((208 + 48 - 5))
wait_until_lit "$next_arrow_box" "$(page_ref 1)"
xdotool click 1
point_at 600 430
check_transition 1 2
echo "at 2x, click on the next arrow: page 2"
SCALE=1

xdotool key Escape
wait_for_exit "Escape"
echo "Escape: ended with status 1"

start_demo
"$close_window" "$window" || fail "could not ask the window to close"
wait_for_exit "closing the window"
echo "closing the window: ended with status 1"

# The display goes away under a running demo (a logout, a dropped remote session): the demo
# ends within a few seconds, not with status 0, saying why in one line.
start_demo
kill "$xvfb_pid"
xvfb_pid=""
until_time=$(($(now) + 5))
while kill -0 "$program_pid" 2>/dev/null; do
    [ "$(now)" -lt "$until_time" ] || fail "the demo still runs 5 s after its display went away"
    sleep 0.1
done
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -ne 0 ] || fail "the demo ended with status 0 when its display went away"
[ "$(grep -c '^Kestrune: the connection to the display was lost$' "$work/errors")" -eq 1 ] ||
    fail "no single line on standard error saying the display was lost: $(cat "$work/errors")"
echo "display lost: ended with status $status and one line saying so"
