#!/usr/bin/env bash
# Runs inside xvfb-run: starts Corvane from the sandbox, renames the folder of the stored path
# with backup through the mouse and the keyboard, lists the folder, undoes, lists again, closes.
# Usage: drive_rename.sh <sandbox> <program> <drive table>
set -u
sandbox=$1 program=$2 drives=$3
folder="$sandbox/c/photos/trip"
log="$sandbox/driver.log"
. "$(dirname "$0")/drive_main_window.sh"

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

# The sandbox's own bin folder comes first, so that the desktop's opener is the test's.
PATH="$sandbox/bin:$PATH" start_program "$program"
main_window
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

# The undo spot, 40 x 80 pixels at 712,104 of the window, as the screen shows it.
undo_spot() { import -window root -crop 40x80+$((wx + 712))+$((wy + 104)) +repage "$1"; }
undo_spot "$sandbox/undo-unavailable.png"

# Rename files, then Yes on the confirmation panel.
press 610 155
sleep 1.5
shot confirm
# The panel's own picture between the two buttons stops their blinking.
point 609 166
sleep 0.4
press 565 167
# While the message is up the pointer goes to the undo spot: the main window hears nothing of
# it, so when the message is closed with the keyboard the pointer rests there unmoved.
find_window '^Corvane Info!$' 10 >/dev/null || true
point 732 144
acknowledge renamed
shot renamed
listing "$sandbox/after-rename.txt"
step "renamed"

# The waiting undo is drawn without any pointer movement over the window, and the first click,
# on its plain image, undoes.
undo_spot "$sandbox/undo-waiting.png"
compare -metric AE "$sandbox/undo-unavailable.png" "$sandbox/undo-waiting.png" null: \
  2>"$sandbox/undo-drawn.txt" || true
xdotool click 1
sleep 2
shot undone
listing "$sandbox/after-undo.txt"
step "undone"

# Help goes to the desktop's opener.
press 205 26
sleep 1

close_program 3
exit 0
