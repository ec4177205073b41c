#!/bin/sh
# Typing into the dialog in a real X session: xdotool types a name through the X keyboard
# (SDL's text input turns it into TEXT_INPUT events), Backspace erases the last character,
# Enter confirms, Escape quits; the dialog prints the name it was given. Letters the US
# keyboard lacks are left to the runner's test: xdotool lends each one a spare key in turn,
# and a program reading the keyboard map while it changes may see the letter before.
#   xvfb_typing_test.sh <text_dialog> <source folder>
set -eu
dialog=$1
source_dir=$2
. "$source_dir/scripts/xvfb-session"
require_tools Xvfb xdotool
xvfb_test_setup
fail() { echo "$1"; cat "$work/out" "$work/errors" 2>/dev/null; exit 1; }

start_xvfb 640x480x24 || fail "Xvfb did not start"
"$dialog" >"$work/out" 2>"$work/errors" &
program_pid=$!
window=""
for _ in $(seq 50); do
    window=$(xdotool search --name "Kestrune text dialog" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "the dialog's window never appeared"
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.5
xdotool type --delay 40 "Ada Lovelace, 1843x"
sleep 0.3
xdotool key BackSpace
sleep 0.3
xdotool key Return
sleep 0.3
xdotool key Escape
wait_for_program_end 10 || fail "the dialog did not end on Escape"
[ "$(cat "$work/out")" = "confirmed: Ada Lovelace, 1843" ] || fail "the dialog was given another name"
echo "typed through SDL's text input: $(cat "$work/out")"
