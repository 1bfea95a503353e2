#!/usr/bin/env bash
# The package that `make deb` builds, inspected with dpkg-deb: its control fields, its
# dependencies (found from the libraries actually linked) and its files.
#   deb_test.sh BUILD_DIR
set -euo pipefail
build=$1
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit 0
  fi
done
out=$(mktemp -d /tmp/corvane-deb-XXXXXX)
trap 'rm -rf "$out"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
  cat "$out/cpack.log" >&2
  fail "cpack failed"
}
arch=$(dpkg --print-architecture)
deb=$out/corvane_5.5_${arch}.deb
[ -f "$deb" ] || fail "no corvane_5.5_$arch.deb: $(ls "$out")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = corvane ] || fail "Package is $(field Package)"
[ "$(field Version)" = 5.5 ] || fail "Version is $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is $(field Architecture)"
info=$(dpkg-deb --info "$deb")
grep -q '^ Description: ' <<<"$info" || fail "no description"

# Every library that a program or library of the package links directly is named in Depends: by
# the package that holds it, or by the one its symbols or shlibs file names for it (libtag.so.1
# of libtag1v5-vanilla is depended on as libtag1v5). The private library comes with the package
# itself and is named nowhere.
depends=$(field Depends)
# The package names of Depends, one a line ("libc6 (>= 2.34), a | b" gives libc6, a, b).
depended=$(echo "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//')
root=$out/root
dpkg-deb -x "$deb" "$root"
owner() {
  local path=$1 candidate found
  for candidate in "$path" "/usr$path" "${path#/usr}"; do
    found=$(dpkg -S "$candidate" 2>/dev/null) && { echo "${found%%:*}"; return; }
  done
}
# The package its owner names for a library: "libtag.so.1 libtag1v5 #MINVER#" in symbols,
# "libtag 1 libtag1v5-vanilla (>= 1.13)" in shlibs.
declared() {
  local owner=$1 lib=$2 name=${2%.so.*} version=${2##*.so.}
  dpkg-query --control-show "$owner" symbols 2>/dev/null | awk -v l="$lib" '$1 == l {print $2}'
  dpkg-query --control-show "$owner" shlibs 2>/dev/null |
    awk -v n="$name" -v v="$version" '$1 == n && $2 == v {print $3}'
}
for elf in "$root"/usr/bin/* "$root"/usr/lib/corvane/*.so; do
  resolved=$(ldd "$elf")
  for lib in $(readelf -d "$elf" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'); do
    path=$(echo "$resolved" | awk -v l="$lib" '$1 == l {print $3}')
    [ -n "$path" ] && [ "$path" != "not" ] || fail "$elf: $lib not found"
    case $path in "$root"/*) continue ;; esac
    package=$(owner "$(realpath -s "$path")")
    [ -n "$package" ] || fail "$lib ($path) belongs to no package"
    named=no
    for candidate in "$package" $(declared "$package" "$lib"); do
      grep -qx -F "$candidate" <<<"$depended" && named=yes
    done
    [ $named = yes ] || fail "$(basename "$elf") links $lib of $package, which Depends lacks: $depends"
  done
done
# The font the forms are laid out for is no library, but the package cannot look right without it.
grep -qx fonts-liberation <<<"$depended" || fail "Depends lacks fonts-liberation: $depends"
grep -q corvane <<<"$depends" && fail "Depends names the package's own library: $depends"

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for file in ./usr/bin/corvane ./usr/lib/corvane/libcorvane_platform.so \
  ./usr/share/corvane/CorvaneHelp/index.html ./usr/share/applications/corvane.desktop \
  ./usr/share/icons/hicolor/48x48/apps/corvane.png ./usr/share/man/man1/corvane.1.gz \
  ./usr/share/doc/corvane/copyright; do
  grep -qx -F "$file" <<<"$contents" || fail "$file is not in the package"
done
outside=$(grep -v -e '^\./usr/' -e '^\./$' <<<"$contents" || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
echo "package $(basename "$deb"): ok"
echo "Depends: $depends"
