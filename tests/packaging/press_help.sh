#!/usr/bin/env bash
# Runs inside xvfb-run: starts the program given, presses Help in its main window, waits until
# the desktop's opener has been called (it writes `opened`), and closes the program.
#   press_help.sh PROGRAM OPENED_FILE
set -u
. "$(dirname "$0")/../../scripts/lib/find-window.sh"
program=$1 opened=$2
QT_QPA_PLATFORM=xcb "$program" &
pid=$!
wid=$(find_window '^Corvane $' 15)
if [ -z "$wid" ]; then
  kill "$pid"
  echo "the main window did not appear" >&2
  exit 2
fi
eval "$(xdotool getwindowgeometry --shell "$wid")"
# An image button takes the click once pointing at it has swapped in its hover image.
xdotool mousemove --sync $((X + 205)) $((Y + 26))
sleep 0.15
xdotool mousemove --sync $((X + 206)) $((Y + 26))
sleep 0.15
xdotool click 1
for _ in $(seq 1 50); do
  [ -s "$opened" ] && break
  sleep 0.1
done
kill "$pid"
wait "$pid" 2>/dev/null
[ -s "$opened" ] || {
  echo "Help did not reach the desktop's opener" >&2
  exit 3
}
exit 0
