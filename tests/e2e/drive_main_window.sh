# Sourced by the scripts that drive the real program's main window under X. The script sets
# `sandbox`, `program`, `drives` and `log` before it calls these.
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/find-window.sh"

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
# Starts the command in the background as `pid`, on the sandbox's drives, state and configuration
# folders: the test runner asks for the offscreen platform; this program needs the X display.
start_program() {
  QT_QPA_PLATFORM=xcb CORVANE_DRIVES="$drives" XDG_STATE_HOME="$sandbox/state" \
    XDG_CONFIG_HOME="$sandbox/config" "$@" >>"$log" 2>&1 &
  pid=$!
}
# Waits for the main window as `wid` at `wx`,`wy`; stops the program and the script (2) when it
# does not come.
main_window() {
  wid=$(find_window '^Corvane $' 15) || true
  if [ -z "$wid" ]; then
    step "main window did not appear"
    kill "$pid"
    exit 2
  fi
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  wx=$X wy=$Y
}
# Closes the program with its close button, the window body between the two lists first (the
# button shows itself there); stops it and the script with the code $1 when it has not gone
# five seconds later.
close_program() {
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
    exit "$1"
  fi
  step "closed"
}
