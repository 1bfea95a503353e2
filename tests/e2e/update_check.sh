#!/usr/bin/env bash
# The update check in the real program under Xvfb: About, "Check for update" against
# scripts/serve-version on the loopback, and after about ten seconds the green up-to-date verdict
# on the screen. Exit 77 (skipped) when the display tools are missing.
set -euo pipefail
root=$1
build=$2
for tool in xvfb-run Xvfb xdotool import convert python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
out=$(mktemp -d /tmp/corvane-update-e2e.XXXXXX)
trap 'rm -rf "$out"' EXIT
"$root/scripts/update-check-screenshots" "$build" "$out" up-to-date
shot=$out/update-up-to-date.png
[ -f "$shot" ] || { echo "FAIL: no screenshot of the verdict"; exit 1; }
colours=$(convert "$shot" -format %c histogram:info:-)
# The verdict's text colours, as the screen shows them: green 0x00C000, red, blue.
grep -qi '#00C000' <<<"$colours" || { echo "FAIL: no green verdict on the screen"; exit 1; }
if grep -qi -e '#FF0000' -e '#0000FF' <<<"$colours"; then
  echo "FAIL: a red or blue text beside the verdict"
  exit 1
fi
echo "update check: up to date, shown in green"
