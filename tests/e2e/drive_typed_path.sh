#!/usr/bin/env bash
# Runs inside xvfb-run: starts Corvane, types a folder's path key by key into the path box beside
# a folder that differs from it only in case, renumbers its files by one and answers Yes, lists
# both folders, closes.
# Usage: drive_typed_path.sh <sandbox> <program> <drive table>
set -u
sandbox=$1 program=$2 drives=$3
log="$sandbox/driver.log"
. "$(dirname "$0")/drive_main_window.sh"

PATH="$sandbox/bin:$PATH" start_program "$program"
main_window
step "main window $wid at $wx,$wy"

# The path box: everything selected, then the path typed over it one key at a time.
point 200 78
xdotool click 1
sleep 0.2
xdotool key ctrl+a
xdotool type --delay 60 'c:\Case\Photos'
sleep 0.5
shot typed-path
# The master name, then the start counter.
point 60 122
xdotool click 1
xdotool type --delay 30 "Trip_"
point 420 126
xdotool click 1
xdotool key ctrl+a
xdotool type --delay 30 "1"
sleep 0.3
press 610 155
sleep 1.5
shot confirm
point 609 166
sleep 0.4
press 565 167
box=$(find_window '^Corvane Info!$' 10) || true
[ -n "$box" ] || step "no message after the renaming"
shot renamed
if [ -n "$box" ]; then
  xdotool windowfocus --sync "$box"
  xdotool key Return
  sleep 0.5
fi
(cd "$sandbox/c/Case/Photos" && ls -1) >"$sandbox/after-Photos.txt"
(cd "$sandbox/c/Case/photos" && ls -1) >"$sandbox/after-photos.txt"
step "renamed"
close_program 3
