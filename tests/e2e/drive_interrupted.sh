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

step() { echo "$*" >>"$log"; }
point() { xdotool mousemove --sync $((wx + $1)) $((wy + $2)); }
press() {
  point "$1" "$2"
  sleep 0.15
  point $(($1 + 1)) "$2"
  sleep 0.15
  xdotool click 1
}
shot() { [ -n "${CORVANE_SHOTS:-}" ] && import -window root "$CORVANE_SHOTS/$1.png"; }
main_window() {
  wid=$(timeout 15 xdotool search --sync --onlyvisible --name '^Corvane $' | head -n1)
  [ -n "$wid" ] || { step "main window did not appear"; exit 2; }
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  wx=$X wy=$Y
}
# Answers the "Corvane Info!" box that is open with the key $2; $1 names the step.
answer() {
  local box
  box=$(timeout 15 xdotool search --sync --onlyvisible --name '^Corvane Info!$' | head -n1)
  [ -n "$box" ] || { step "no message at $1"; exit 3; }
  step "message at $1"
  shot "$1"
  xdotool windowfocus --sync "$box"
  xdotool key "$2"
  sleep 0.5
}
start() {
  PATH="$sandbox/bin:$PATH" QT_QPA_PLATFORM=xcb CORVANE_DRIVES="$drives" \
    XDG_STATE_HOME="$sandbox/state" XDG_CONFIG_HOME="$sandbox/config" "$@" >>"$log" 2>&1 &
  pid=$!
}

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

point 508 400
sleep 0.2
press 682 26
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  step "program did not close"
  kill "$pid"
  exit 4
fi
step "closed"
exit 0
