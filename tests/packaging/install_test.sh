#!/usr/bin/env bash
# `make install` into a DESTDIR: the file list, the library found through RPATH, the desktop
# entry, the icon sizes, the AppStream metadata (appstreamcli validate), the manual pages naming
# the installed folders, and --help and --version that make no folder; then the installed program, started offscreen from the DESTDIR with a
# read-only program folder, keeps its settings in the sandbox's XDG_CONFIG_HOME and reads them
# back on the next start, and its Help opens the help installed in share/corvane.
#   install_test.sh BUILD_DIR [yes|no: the program has a command line]
set -euo pipefail
build=$1 command_line=${2:-no}
sandbox=$(mktemp -d /tmp/corvane-install-XXXXXX)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  chmod -R u+w "$sandbox" 2>/dev/null || true
  rm -rf "$sandbox"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

stage=$sandbox/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
prefix=$stage/usr
# The private libraries' folder: below the multiarch triplet where the compiler names one.
triplet=$(gcc -print-multiarch 2>/dev/null || true)
libdir=lib/${triplet:+$triplet/}corvane

# ---- The file list ---------------------------------------------------------------------------------
expected=(
  bin/corvane
  "$libdir/libcorvane_platform.so"
  "$libdir/libcorvane_desktop.so"
  "$libdir/libcorvane_window.so"
  "$libdir/libcorvane_id3v2.so"
  share/corvane/CorvaneHelp/index.html
  share/applications/corvane.desktop
  share/metainfo/example.corvane.Corvane.metainfo.xml
  share/icons/hicolor/scalable/apps/corvane.svg
  share/man/man1/corvane.1.gz
  share/doc/corvane/copyright
  share/doc/corvane/changelog.gz
)
[ -f "$build/CorvaneHelp.chm" ] && expected+=(share/corvane/CorvaneHelp.chm)
for tool in regsvr kestrel-call; do
  [ -f "$build/$tool" ] && expected+=("bin/$tool" "share/man/man1/$tool.1.gz")
done
[ -f "$build/KestrelOCX.so" ] && expected+=("$libdir/KestrelOCX.so")
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/corvane.png")
done
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
# Nothing but the expected files outside the help pages, and nothing outside PREFIX.
unexpected=$(cd "$stage" && find . -type f -o -type l | sed 's|^\./usr/||' |
  grep -v -e '^share/corvane/CorvaneHelp/' |
  grep -v -x -F "$(printf '%s\n' "${expected[@]}")" || true)
[ -z "$unexpected" ] || fail "unexpected files installed: $unexpected"
cmp -s "$build/CorvaneHelp/index.html" "$prefix/share/corvane/CorvaneHelp/index.html" ||
  fail "the installed help differs from the built one"

# ---- The private library, found through the executable's RPATH --------------------------------
for program in "$prefix/bin/corvane" "$prefix/bin/regsvr" "$prefix/bin/kestrel-call"; do
  [ -f "$program" ] || continue
  deps=$(ldd "$program")
  grep -q 'not found' <<<"$deps" && fail "$program: $(echo "$deps" | grep 'not found')"
  grep -q "libcorvane_platform.so => $prefix/bin/../$libdir/" <<<"$deps" ||
    fail "$program does not find libcorvane_platform.so beside it: $deps"
done
# The libraries the program loads later (the window, the ID3v2 reader) find theirs beside them.
for library in "$prefix/$libdir"/*.so; do
  deps=$(ldd "$library")
  grep -q 'not found' <<<"$deps" && fail "$library: $(echo "$deps" | grep 'not found')"
done

# ---- Desktop entry and icons ----------------------------------------------------------------------
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/corvane.desktop" ||
    fail "the desktop entry does not validate"
fi
# "Open With Corvane" on a folder in a file manager passes the folder.
grep -qx 'Exec=corvane %f' "$prefix/share/applications/corvane.desktop" || fail "Exec is not corvane %f"
grep -qx 'MimeType=inode/directory;' "$prefix/share/applications/corvane.desktop" ||
  fail "the desktop entry does not declare inode/directory"
grep -qx 'Icon=corvane' "$prefix/share/applications/corvane.desktop" || fail "Icon is not corvane"
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/corvane.png
  # Width and height are the big-endian words at bytes 16 and 20 of a PNG.
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "$png is ${w}x$h, not ${size}x$size"
done

# ---- Software centres: the AppStream metadata validates and names the desktop entry --------------
metainfo=$prefix/share/metainfo/example.corvane.Corvane.metainfo.xml
command -v appstreamcli >/dev/null || fail "appstreamcli is not installed (scripts/install-deps)"
appstreamcli validate --no-net "$metainfo" >"$sandbox/appstream.log" 2>&1 || {
  cat "$sandbox/appstream.log" >&2
  fail "the metainfo does not validate"
}
grep -q '<launchable type="desktop-id">corvane.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not name corvane.desktop"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
  fail "the metainfo does not give the licence"
grep -q '<release version="5.5"' "$metainfo" || fail "the metainfo has no release 5.5"

# ---- The manual pages: every option of the command line's --help, the installed folders ---------
page=$(zcat "$prefix/share/man/man1/corvane.1.gz" | sed 's/\\-/-/g; s/\\e/\\/g')
grep -q '^\.SH SYNOPSIS' <<<"$page" || fail "the manual page has no synopsis"
grep -q -F '/usr/share/corvane/CorvaneHelp/index.html' <<<"$page" ||
  fail "the manual page does not name the installed help"
grep -q -e PREFIX -e '@[A-Z_]*@' <<<"$page" && fail "the manual page names no real folder: $(grep -e PREFIX -e '@' <<<"$page")"
for tool in regsvr kestrel-call; do
  [ -f "$prefix/share/man/man1/$tool.1.gz" ] || continue
  zcat "$prefix/share/man/man1/$tool.1.gz" | grep -q -e '@[A-Z_]*@' &&
    fail "the manual page of $tool names no real folder"
done
if [ -f "$prefix/share/man/man1/regsvr.1.gz" ]; then
  zcat "$prefix/share/man/man1/regsvr.1.gz" | grep -q -F "/usr/$libdir/KestrelOCX.so" ||
    fail "regsvr(1) does not name the installed KestrelOCX"
fi
if [ "$command_line" = yes ]; then
  help=$(env -i PATH="$PATH" HOME="$sandbox/home" XDG_CONFIG_HOME="$sandbox/home/.config" \
    "$prefix/bin/corvane" --help) || fail "corvane --help failed"
  for option in $(grep -o -E -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
    grep -q -F -- "$option" <<<"$page" || fail "the manual page lacks $option"
  done
  # Asking for the help or the version makes no folder: no configuration, no data, no state.
  env -i PATH="$PATH" HOME="$sandbox/home" XDG_CONFIG_HOME="$sandbox/home/.config" \
    "$prefix/bin/corvane" --version >/dev/null || fail "corvane --version failed"
  [ ! -e "$sandbox/home" ] || fail "--help or --version made $(find "$sandbox/home")"
fi

# ---- The installed program keeps its settings in the user's folder ---------------------------------
chmod a-w "$prefix/bin"
home=$sandbox/home
mkdir -p "$home" "$sandbox/etc/xdg/corvane" "$sandbox/run" "$sandbox/win"
chmod 700 "$sandbox/run"
printf '[Settings]\nDoBackup:=Yes please\n' >"$sandbox/etc/xdg/corvane/settings.ini"
user_ini=$home/.config/corvane/settings.ini

# The user of the sandbox: home, XDG folders and a drive table within it.
user_env=(HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CONFIG_DIRS="$sandbox/etc/xdg"
  XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$sandbox/run"
  CORVANE_DRIVES="c:=$sandbox;c:\\windows=$sandbox/win")
# Starts the program, waits until settings.ini holds `line` (start-up reads the options and writes
# them straight back), and ends it.
start_until() {
  local line=$1
  env -i PATH="$PATH" "${user_env[@]}" QT_QPA_PLATFORM=offscreen \
    "$prefix/bin/corvane" >>"$sandbox/program.log" 2>&1 &
  pid=$!
  for _ in $(seq 1 300); do
    if [ -f "$user_ini" ] && grep -qx "$line" "$user_ini" && grep -q '^ID3V1SeparChar:=' "$user_ini"; then
      kill "$pid"
      wait "$pid" 2>/dev/null || true
      pid=
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  cat "$sandbox/program.log" >&2
  [ -f "$user_ini" ] && cat "$user_ini" >&2
  fail "settings.ini never held '$line'"
}

# First start: the shipped defaults become the user's file, normalised.
start_until 'DoBackup:=Yes'
[ ! -e "$prefix/bin/settings.ini" ] || fail "settings.ini was written beside the installed program"
[ "$(grep -c ':=' "$user_ini")" -ge 17 ] || fail "the user's settings.ini lacks keys: $(cat "$user_ini")"
# The first start registered the installed control library for the user.
if [ -f "$prefix/$libdir/KestrelOCX.so" ]; then
  grep -q -F "	$prefix/$libdir/KestrelOCX.so" "$home/.config/corvane/registry" ||
    fail "KestrelOCX is not registered for the user: $(cat "$home/.config/corvane/registry" 2>&1)"
fi

# Next start: the user's own file is read (and normalised again), not the defaults.
printf '[Settings]\nDoBackup:=No\n' >"$sandbox/etc/xdg/corvane/settings.ini"
sed -i 's/^FirstLetterUpperCase:=No$/FirstLetterUpperCase:=Yes please/' "$user_ini"
start_until 'FirstLetterUpperCase:=Yes'
grep -qx 'DoBackup:=Yes' "$user_ini" || fail "the second start did not keep the user's DoBackup"

# ---- The installed program opens the help installed with it -------------------------------------
# The sandbox's desktop has no viewer for compiled help, so Help hands the HTML pages to its opener.
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
  mkdir -p "$sandbox/bin"
  printf '#!/bin/sh\nexit 0\n' >"$sandbox/bin/xdg-mime"
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s/opened.txt"\n' "$sandbox" >"$sandbox/bin/xdg-open"
  chmod +x "$sandbox/bin/xdg-mime" "$sandbox/bin/xdg-open"
  env -i PATH="$sandbox/bin:$PATH" "${user_env[@]}" \
    timeout 60 xvfb-run -a -s '-screen 0 1280x800x24' \
    "$(dirname "$0")/press_help.sh" "$prefix/bin/corvane" "$sandbox/opened.txt" \
    >>"$sandbox/program.log" 2>&1 || {
    cat "$sandbox/program.log" >&2
    fail "pressing Help in the installed program failed"
  }
  [ "$(cat "$sandbox/opened.txt")" = "$prefix/share/corvane/CorvaneHelp/index.html" ] ||
    fail "Help opened $(cat "$sandbox/opened.txt"), not the installed help"
fi
echo "install layout and settings folder: ok"
