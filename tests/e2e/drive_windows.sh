#!/usr/bin/env bash
# Runs inside xvfb-run on a 1600 x 1200 screen with a window manager (openbox): opens Settings,
# About, Update Check and a message box from the main window, first where the window opens and
# then with the main window pushed against the screen's lower right corner, and notes each
# window's outer rectangle (its frame included) as "name left top width height".
# Usage: drive_windows.sh <sandbox> <program> <drive table>
set -u
sandbox=$1 program=$2 drives=$3
log="$sandbox/driver.log"
out="$sandbox/windows.txt"
. "$(dirname "$0")/drive_main_window.sh"

openbox >>"$log" 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null' EXIT
sleep 1

# The outer rectangle of a window: its inner one from the server (xdotool counts the frame's
# offset twice under a reparenting window manager) grown by the frame the manager reports.
outer() {
  local x y w h extents l r t b
  x=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
  w=$(xwininfo -id "$1" | sed -n 's/.*Width: *//p')
  h=$(xwininfo -id "$1" | sed -n 's/.*Height: *//p')
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
note() { echo "$1 $(outer "$2")" >>"$out"; }
# Closes a window as its title bar's close button does.
close_window() {
  wmctrl -ic "$1"
  sleep 0.5
}
# `wid` of the window titled $2, noted as $1; stops the script (2) when it does not come.
window() {
  wid=$(find_window "$2" 10) || true
  if [ -z "$wid" ]; then
    step "$1 did not appear"
    exit 2
  fi
  sleep 0.8
  note "$1" "$wid"
}

start_program "$program"
main_window
sleep 0.5

round() {
  local suffix=$1 main
  main=$(find_window '^Corvane $' 5)
  note "main$suffix" "$main"
  eval "$(xdotool getwindowgeometry --shell "$main")"
  wx=$X wy=$Y
  press 125 26
  window "settings$suffix" '^Corvane Settings$'
  close_window "$wid"
  press 285 26
  window "about$suffix" '^About Corvane$'
  # "Check for update", at 280,364 inside the About window.
  X=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left X: *//p')
  Y=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left Y: *//p')
  xdotool mousemove --sync $((X + 280)) $((Y + 364))
  sleep 0.2
  xdotool click 1
  window "update$suffix" '^Corvane Update Check$'
  close_window "$wid"
  # Rename Files with no master name: the message that says so.
  press 610 155
  window "message$suffix" '^Corvane Info!$'
  xdotool windowfocus --sync "$wid"
  xdotool key Return
  sleep 0.5
}

round ""
shot centred
home_x=$wx home_y=$wy
# The main window partly off the screen, towards its lower right corner.
xdotool windowmove "$(find_window '^Corvane $' 5)" 900 800
sleep 0.5
round "-cornered"
shot cornered
xdotool windowmove "$(find_window '^Corvane $' 5)" "$home_x" "$home_y"
sleep 0.5
wx=$home_x wy=$home_y
close_program 3
exit 0
