#!/usr/bin/env bash
# A screen reader's view of the real program: under Xvfb, on a private session bus with its own
# accessibility bus, the program is read and driven from outside through AT-SPI
# (read_every_window.py). Exit 77 (skipped) when the tools are missing.
# Usage: accessibility.sh <source folder> <build folder>
set -u
root=$1 build=$2
if [ -z "${CORVANE_A11Y_INNER:-}" ]; then
  for tool in xvfb-run Xvfb xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
  done
  /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
    { echo "python3's Atspi bindings (gir1.2-atspi-2.0, python3-gi) are not installed"; exit 77; }
  exec env CORVANE_A11Y_INNER=1 xvfb-run -a -s '-screen 0 1280x800x24 -noreset' \
    dbus-run-session -- "$0" "$@"
fi

box=$(mktemp -d /tmp/corvane-a11y.XXXXXX)
trap 'kill $pid $bus 2>/dev/null; rm -rf "$box"' EXIT
mkdir -p "$box/c/corvane" "$box/c/photos/trip" "$box/win/temp/corvane/backup"
cp "$build/corvane" "$box/c/corvane/"
# The control library registered in the sandbox, as make run registers it: the viewer needs it.
XDG_CONFIG_HOME="$box/config" "$build/regsvr" "$build/KestrelOCX.so" >/dev/null
convert -size 64x48 xc:'#d02020' "$box/c/photos/trip/IMG_4412.jpg"
printf 'notes' >"$box/c/photos/trip/notes.txt"
printf '[Settings]\nDoBackup:=Yes\nMP3IDV1Tag:=No\n[Corvane v5.5]\nPath:=c:\\photos\\trip\n' \
  >"$box/c/corvane/settings.ini"

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
sleep 1
# Qt reads the accessibility bus when a screen reader has switched it on; here nothing has.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$box/config" \
  XDG_STATE_HOME="$box/state" CORVANE_DRIVES="c:=$box/c;c:\\windows=$box/win" \
  "$box/c/corvane/corvane" >"$box/program.log" 2>&1 &
pid=$!
/usr/bin/python3 "$root/tests/e2e/read_every_window.py" "$box/c/corvane/settings.ini"
code=$?
[ $code -eq 0 ] || cat "$box/program.log"
exit $code
