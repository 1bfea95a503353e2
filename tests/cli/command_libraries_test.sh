#!/usr/bin/env bash
# Every command of the command line runs without the window system: under the dynamic loader's
# LD_DEBUG=files, no run maps Qt Gui, Qt Widgets, Qt DBus, libcurl or the program's window and
# desktop libraries, and TagLib is mapped only when a song's name is read from its ID3v2 tag.
#   command_libraries_test.sh PROGRAM DATA_DIR
set -euo pipefail
program=$1 data=$2
sandbox=$(mktemp -d /tmp/corvane-libraries-XXXXXX)
trap 'chmod -R u+w "$sandbox"; rm -rf "$sandbox"' EXIT
failures=0

mkdir -p "$sandbox/c/photos" "$sandbox/c/songs" "$sandbox/c/tagged" "$sandbox/win" "$sandbox/state"
for i in 1 2 3; do printf 'x' >"$sandbox/c/photos/img$i.jpg"; done
cp "$data/mp3/id3v11_track7.mp3" "$sandbox/c/songs/a.mp3"
cp "$data/mp3/v22_latin1.mp3" "$sandbox/c/tagged/a.mp3"
printf '[Settings]\n' >"$sandbox/c/settings.ini"
printf '[Settings]\nMP3IDV2Fallback:=Yes\n' >"$sandbox/c/fallback.ini"
export CORVANE_DRIVES="c:=$sandbox/c;c:\\windows=$sandbox/win" XDG_STATE_HOME="$sandbox/state"
export XDG_CONFIG_HOME="$sandbox/config" XDG_DATA_HOME="$sandbox/data"
# Even with a display the command line makes no window.
export QT_QPA_PLATFORM=offscreen

# check LABEL ALLOWED CODE ARGS...: runs the program with ARGS, which must exit with CODE;
# ALLOWED is "tag" when TagLib must be mapped (and "none" when it must not). Fails when a library
# of the window system was mapped.
check() {
  local label=$1 allowed=$2 expected=$3
  shift 3
  rm -f "$sandbox"/ld.*
  local code=0
  LD_DEBUG=files LD_DEBUG_OUTPUT="$sandbox/ld" "$program" "$@" >"$sandbox/out" 2>&1 || code=$?
  if [ "$code" -ne "$expected" ]; then
    echo "FAIL: $label: exit $code, not $expected: $(head -3 "$sandbox/out")" >&2
    failures=$((failures + 1))
    return
  fi
  local mapped
  mapped=$(cat "$sandbox"/ld.* | sed -n 's/.*file=\([^ ]*\) *\[0\];  *needed by.*/\1/p;
    s/.*file=\([^ ]*\) *\[0\];  *dynamically loaded by.*/\1/p' | sort -u)
  local forbidden='libQt6Gui|libQt6Widgets|libQt6DBus|libcurl|libcorvane_desktop|libcorvane_window'
  [ "$allowed" = tag ] || forbidden="$forbidden|libtag"
  local wrong
  wrong=$(grep -E "^($forbidden)" <<<"$(xargs -n1 basename <<<"$mapped")" || true)
  if [ -n "$wrong" ]; then
    echo "FAIL: $label mapped $(echo $wrong)" >&2
    failures=$((failures + 1))
  fi
  if [ "$allowed" = tag ] && ! grep -q 'libtag' <<<"$mapped"; then
    echo "FAIL: $label read no ID3v2 tag: TagLib was never loaded" >&2
    failures=$((failures + 1))
  fi
}

photos=$sandbox/c/photos
ini=(--settings "$sandbox/c/settings.ini")
check "--version" none 0 --version
check "--help" none 0 --help
check "preview" none 0 preview "$photos" --master Trip_ "${ini[@]}"
check "preview --json" none 0 preview "$photos" --master Trip_ --json "${ini[@]}"
check "rename --backup" none 0 rename "$photos" --master Trip_ --backup --yes "${ini[@]}"
check "undo" none 0 undo
check "rename --no-backup" none 0 rename "$photos" --master Walk_ --no-backup --yes "${ini[@]}"
check "recover" none 0 recover
check "preview with an ID3v1 song" none 0 \
  preview "$sandbox/c/songs" --master S --song artist,title "${ini[@]}"
check "preview with an ID3v2 song" tag 0 \
  preview "$sandbox/c/tagged" --master S --song artist,title --settings "$sandbox/c/fallback.ini"
grep -q 'BandOld Song.mp3' "$sandbox/out" || { echo "FAIL: the ID3v2 song's name is not in the preview" >&2; failures=$((failures + 1)); }
check "bad usage" none 2 preview
[ "$failures" -eq 0 ] || exit 1
echo "every command ran without the window system"
