#!/bin/sh
# The gallery in a real X session under Xvfb, driven with xdotool: the picture at rest, a
# transition chosen with keys, paused and stepped to a moment, a click on a small button,
# Space playing on to the other picture, and Escape. Screenshots are compared, outside the
# gallery's bands and plot, with the frames gallery-frames renders on the headless backend.
#
#   xvfb_gallery_test.sh GALLERY_DIR GALLERY_FRAMES ASSETS_DIR
set -eu
gallery_dir=$1
gallery_frames=$2
assets=$3
. "$(dirname "$0")/../../../scripts/xvfb-session"
xvfb_test_setup
fail() { echo "FAIL: $*"; exit 1; }

require_tools Xvfb xdotool import compare convert

SAME=200      # at most this many different pixels: the frame shown is the reference
DEADLINE=20   # seconds any one wait may take
# The top band, the bottom band and the plot, blacked out in both pictures.
OVERLAY='rectangle 0,0 639,51 rectangle 0,440 639,479 rectangle 492,326 631,433'

shot() { import -window root -crop "640x480+$X+$Y" +repage "$work/$1.miff"; }

# How many pixels of screenshot $1 differ from picture $2 outside the overlay.
difference() {
    convert "$work/$1.miff" "$2" -fill black -draw "$OVERLAY" -fuzz 2% -metric AE -compare \
        -format "%[distortion]" info: | awk '{ printf "%d\n", $1 }'
}

# Pixels of the top band that differ between screenshots $1 and $2.
band_difference() {
    convert "$work/$1.miff" "$work/$2.miff" -crop 640x52+0+0 +repage -metric AE -compare \
        -format "%[distortion]" info: | awk '{ printf "%d\n", $1 }'
}

now() { date +%s; }

# Waits until the window shows reference $1 (a name under ref/).
wait_for() {
    until_time=$(($(now) + DEADLINE))
    while :; do
        shot now
        off=$(difference now "$work/ref/$1.png")
        [ "$off" -le "$SAME" ] && return 0
        [ "$(now)" -lt "$until_time" ] || fail "$1 did not appear (the window differs in $off pixels)"
    done
}

keys() { for key in "$@"; do xdotool key "$key"; done; }
repeat() { key=$1; times=$2; while [ "$times" -gt 0 ]; do xdotool key "$key"; times=$((times - 1)); done; }

# References: the fade at 0 and at its end are the two pictures at rest.
"$gallery_frames" --assets "$assets" "$work/ref" fade 0 0 2 0 2 >/dev/null || fail "gallery-frames failed"
"$gallery_frames" --assets "$assets" "$work/ref" dissolve 5 8 2 0.5 >/dev/null || fail "gallery-frames failed"

start_xvfb || fail "Xvfb did not start"

(cd "$gallery_dir" && exec ./kestrune-gallery) &
program_pid=$!
window=$(xdotool search --sync --name "Kestrune transition gallery" | head -n 1)
xdotool windowfocus --sync "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"  # sets X, Y, WIDTH, HEIGHT
[ "$WIDTH" -eq 640 ] && [ "$HEIGHT" -eq 480 ] || fail "window is ${WIDTH}x${HEIGHT}"
xdotool mousemove $((X + 320)) $((Y + 240))
wait_for fade-0000
echo "the first picture at rest"

# Dissolve (W eight times from the fade), down-left (S five times), out bounce (X eight
# times), paused (P) and stepped sixteen times to 0.5 s.
repeat w 8; repeat s 5; repeat x 8; keys p; repeat Right 16
wait_for dissolve-0500
echo "a dissolve paused and stepped to 0.5 s matches the headless frame"

# The kind's ">" button (window 294…311, 6…23) moves the kind on.
shot before
xdotool mousemove $((X + 302)) $((Y + 14)) click 1
until_time=$(($(now) + DEADLINE))
until shot after && [ "$(band_difference before after)" -gt 20 ]; do
    [ "$(now)" -lt "$until_time" ] || fail "a click on the kind's > button changed nothing"
done
echo "a click on a button changes the kind"

keys space
wait_for fade-2000
echo "Space plays on to the second picture"

keys Escape
wait_for_program_end "$DEADLINE" || fail "the gallery did not end after Escape"
[ "$program_status" -eq 0 ] || fail "the gallery ended with status $program_status"
echo "Escape ends the gallery"
