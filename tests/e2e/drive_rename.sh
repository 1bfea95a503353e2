#!/usr/bin/env bash
# Runs inside xvfb-run: starts Corvane from the sandbox, renames the folder of the stored path
# with backup through the mouse and the keyboard, lists the folder, undoes, lists again, closes.
# Usage: drive_rename.sh <sandbox> <program> <drive table>
set -u
. "$(dirname "$0")/../../scripts/lib/find-window.sh"
sandbox=$1 program=$2 drives=$3
folder="$sandbox/c/photos/trip"
log="$sandbox/driver.log"

step() { echo "$*" >>"$log"; }
# Pointer to a point of the main window given in pixels of the window.
point() { xdotool mousemove --sync $((wx + $1)) $((wy + $2)); }
# An image button: pointing at it swaps in its hover image, which takes the click.
press() {
  point "$1" "$2"
  sleep 0.15
  point $(($1 + 1)) "$2"
  sleep 0.15
  xdotool click 1
}
# With CORVANE_SHOTS set, pictures of the screen at each step go there.
shot() { [ -n "${CORVANE_SHOTS:-}" ] && import -window root "$CORVANE_SHOTS/$1.png"; }
# Answers the "Corvane Info!" message box that the step opens, with the keyboard.
acknowledge() {
  local box
  box=$(find_window '^Corvane Info!$' 10) || true
  [ -n "$box" ] || { step "no message after $1"; return; }
  shot "$1-message"
  xdotool windowfocus --sync "$box"
  xdotool key Return
  sleep 0.5
}
listing() { (cd "$folder" && ls -1) >"$1"; }

# The test runner asks for the offscreen platform; this program needs the X display.
# The sandbox's own bin folder comes first, so that the desktop's opener is the test's.
PATH="$sandbox/bin:$PATH" QT_QPA_PLATFORM=xcb CORVANE_DRIVES="$drives" XDG_STATE_HOME="$sandbox/state" XDG_CONFIG_HOME="$sandbox/config" "$program" >>"$log" 2>&1 &
pid=$!
wid=$(find_window '^Corvane $' 15) || true
if [ -z "$wid" ]; then
  step "main window did not appear"
  kill "$pid"
  exit 2
fi
eval "$(xdotool getwindowgeometry --shell "$wid")"
wx=$X wy=$Y
step "main window $wid at $wx,$wy"

# Dragging the window by its body between the two lists moves it with the pointer.
point 508 400
sleep 0.2
xdotool mousedown 1
for _ in 1 2 3 4 5; do
  xdotool mousemove_relative --sync -- -10 -5
  sleep 0.05
done
xdotool mouseup 1
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$wid")"
echo "$((X - wx)) $((Y - wy))" >"$sandbox/moved.txt"
wx=$X wy=$Y
step "dragged to $wx,$wy"

# The master name box, then the keyboard.
point 60 122
xdotool click 1
sleep 0.2
xdotool type --delay 30 "Trip"
sleep 0.2
shot typed

# Rename files, then Yes on the confirmation panel.
press 610 155
sleep 1.5
shot confirm
# The panel's own picture between the two buttons stops their blinking.
point 609 166
sleep 0.4
press 565 167
acknowledge renamed
shot renamed
listing "$sandbox/after-rename.txt"
step "renamed"

# The window body between the two lists first (the undo button shows itself there), then undo.
point 508 400
sleep 0.2
press 732 144
sleep 2
shot undone
listing "$sandbox/after-undo.txt"
step "undone"

# Help goes to the desktop's opener.
press 205 26
sleep 1

point 508 400
sleep 0.2
press 682 26
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  shot not-closed
  step "program did not close"
  kill "$pid"
  exit 3
fi
step "closed"
exit 0
