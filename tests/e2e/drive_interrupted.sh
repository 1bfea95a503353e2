#!/usr/bin/env bash
# Runs inside xvfb-run: starts Corvane traced by kill_at_call, renames the folder of the stored
# path through the mouse and the keyboard, and is killed as it begins its 1500th file rename, as
# kill -9 would stop it. Then starts Corvane again, answers Yes to its question about the
# renaming that was cut off, lists the folder and closes.
# Usage: drive_interrupted.sh <sandbox> <program> <drive table> <kill_at_call>
set -u
sandbox=$1 program=$2 drives=$3 killer=$4
folder="$sandbox/c/photos/trip"
log="$sandbox/driver.log"
. "$(dirname "$0")/drive_main_window.sh"

# Answers the "Corvane Info!" box that is open with the key $2; $1 names the step.
answer() {
  local box
  box=$(find_window '^Corvane Info!$' 15) || true
  [ -n "$box" ] || { step "no message at $1"; exit 3; }
  step "message at $1"
  shot "$1"
  xdotool windowfocus --sync "$box"
  xdotool key "$2"
  sleep 0.5
}
# The sandbox's own bin folder comes first, so that the desktop's opener is the test's.
start() { PATH="$sandbox/bin:$PATH" start_program "$@"; }

start "$killer" renameat2 1500 "$program"
main_window
point 60 122
xdotool click 1
sleep 0.2
xdotool type --delay 30 "Trip"
sleep 0.2
press 610 155
# The preview of every file is listed before Yes is offered.
sleep 3
shot confirm
point 609 166
sleep 0.4
press 565 167
wait "$pid"
echo "$?" >"$sandbox/killed.txt"
(cd "$folder" && ls -1) >"$sandbox/after-kill.txt"
ls -1 "$sandbox/state/corvane" >"$sandbox/state-after-kill.txt"
step "killed"

start "$program"
main_window
answer question y
answer report Return
sleep 1
shot recovered
(cd "$folder" && ls -1) >"$sandbox/after-recovery.txt"
ls -1 "$sandbox/state/corvane" >"$sandbox/state-after-recovery.txt"
step "recovered"

close_program 4
exit 0
