#!/usr/bin/env bash
# Runs inside xvfb-run: starts Corvane from the sandbox under a window manager (openbox, when it
# is installed), picks the first picture of the list, opens the viewer from the thumbnail, steps
# forward, runs the slideshow, closes, opens and closes again with Escape and through the window
# manager, and closes the program.
# What it sees goes to <sandbox>/viewer.txt, one "key value" line each.
# Usage: drive_viewer.sh <sandbox> <program> <drive table>
set -u
sandbox=$1 program=$2 drives=$3
log="$sandbox/driver.log"
. "$(dirname "$0")/drive_main_window.sh"
out="$sandbox/viewer.txt"
: >"$out"

note() { echo "$*" >>"$out"; }
click() { point "$1" "$2"; sleep 0.2; xdotool click 1; }
# The colour of one pixel of the screen as "r g b".
pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- | tail -n1 |
    sed -n 's/.*(\([0-9.]*\),\([0-9.]*\),\([0-9.]*\).*/\1 \2 \3/p' | awk '{printf "%d %d %d\n", $1, $2, $3}'
}
window() { find_window "$1" 10 || true; }
# The panel's button at pixel `x` of its row of buttons.
panel_click() {
  xdotool mousemove --sync $((px + $1)) $((py + 67))
  sleep 0.2
  xdotool mousemove --sync $((px + $1 + 1)) $((py + 67))
  sleep 0.2
  xdotool click 1
}
centre() { pixel $((sw / 2)) $((sh / 2)); }

if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  note "wm openbox"
  sleep 1
fi
eval "$(xdotool getdisplaygeometry --shell)"
sw=$WIDTH sh=$HEIGHT

# The user's class registry and state stay out of it: the program registers the control library
# of this build in the sandbox, so the panel never gets a library of another build.
start_program "$program"
main_window

# The first entry of the list, then the hint that the first click shows.
click 300 240
hint=$(window '^Corvane Info!$')
if [ -n "$hint" ]; then
  xdotool windowfocus --sync "$hint"
  xdotool key Return
  sleep 0.5
fi

open_viewer() {
  click 736 70
  pic=$(window '^Corvane Picture$')
  panel=$(window '^Corvane Picture Control$')
  sleep 1
}

open_viewer
if [ -z "$pic" ] || [ -z "$panel" ]; then
  step "the viewer did not open"
  kill "$pid"
  exit 3
fi
eval "$(xdotool getwindowgeometry --shell "$pic")"
note "picture-window $X $Y $WIDTH $HEIGHT"
eval "$(xdotool getwindowgeometry --shell "$panel")"
px=$X py=$Y
note "panel $((sw - X - WIDTH)) $((sh - Y - HEIGHT)) $WIDTH $HEIGHT"
note "panel-state $(xprop -id "$panel" _NET_WM_STATE | sed 's/.*= *//')"
note "main-state $(xprop -id "$wid" _NET_WM_STATE | sed 's/.*= *//')"
note "first $(centre)"
panel_click 92
sleep 1
seen_next=$(centre)
note "next $seen_next"
# A point of the panel's own background: the panel is still above the picture after the step.
note "panel-after-step $(pixel $((px + 230)) $((py + 20)))"
panel_click 150
# The next tick of the 4 s timer shows the next picture; the wait allows for one tick that came
# just before the click.
for _ in $(seq 1 40); do
  sleep 0.25
  [ "$(centre)" != "$(echo "$seen_next")" ] && break
done
note "slideshow $(centre)"
panel_click 208
sleep 1
note "closed-picture $(xdotool search --onlyvisible --name '^Corvane Picture$' | wc -l)"
note "closed-main-state $(xprop -id "$wid" _NET_WM_STATE | sed 's/.*= *//')"

# The main window is usable again: the thumbnail opens the viewer, Escape closes it.
open_viewer
note "reopened $([ -n "$pic" ] && echo yes || echo no)"
xdotool key Escape
sleep 1
note "escaped-picture $(xdotool search --onlyvisible --name '^Corvane Picture$' | wc -l)"

# The window manager's close of the picture window (its title bar's button, Alt+F4) is a way back
# as well: both windows go and the main window returns.
open_viewer
wmctrl -i -c "$pic"
sleep 1
note "wm-closed-windows $(xdotool search --onlyvisible --name '^Corvane Picture' | wc -l)"
note "wm-closed-main-state $(xprop -id "$wid" _NET_WM_STATE | sed 's/.*= *//')"

close_program 4
exit 0
