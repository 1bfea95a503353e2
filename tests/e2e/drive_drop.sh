#!/usr/bin/env bash
# Runs inside xvfb-run: starts Corvane from the sandbox on its stored folder, then drags a file
# and then a folder onto the main window from another program over the X drag-and-drop protocol
# (drag_source), noting what each drag reported and the path box's folder as the window's
# stored path after it closes.
# Usage: drive_drop.sh <sandbox> <program> <drive table> <drag source>
set -u
sandbox=$1 program=$2 drives=$3 source=$4
log="$sandbox/driver.log"
. "$(dirname "$0")/drive_main_window.sh"

start_program "$program"
program_pid=$pid
main_window
step "main window $wid at $wx,$wy"

# Drags $1 from the source's window to the main window's body and notes the source's verdict.
drag() {
  QT_QPA_PLATFORM=xcb "$source" "$1" >"$sandbox/drag.out" 2>>"$log" &
  local source_pid=$!
  find_window '^Corvane Drag Source$' 10 >/dev/null || step "no drag source"
  sleep 0.5
  xdotool mousemove --sync 100 100
  xdotool mousedown 1
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --sync $((100 + step * (wx + 500 - 100) / 8)) $((100 + step * (wy + 400 - 100) / 8))
    sleep 0.1
  done
  sleep 0.3
  xdotool mouseup 1
  for _ in $(seq 1 60); do
    kill -0 "$source_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$source_pid" 2>/dev/null
  wait "$source_pid" 2>/dev/null
  echo "$2 $(cat "$sandbox/drag.out")" >>"$sandbox/drops.txt"
  sleep 0.5
}

drag "$sandbox/c/music/albums/cover.jpg" file
drag "$sandbox/c/photos/other" folder
pid=$program_pid
close_program 3
exit 0
