#!/usr/bin/env bash
# The package that `make deb` builds, inspected with dpkg-deb: its control fields, its
# dependencies (found from the libraries actually linked) and its files; then lintian, which
# must find no error.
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
grep -q -E '^[^<]+ <[^@> ]+@corvane\.example>$' <<<"$(field Maintainer)" ||
  fail "Maintainer is not an address of corvane.example: $(field Maintainer)"
# Nothing else links the private libraries: the package runs no ldconfig, and no script at all.
for script in preinst postinst prerm postrm; do
  grep -q -E "^ +[0-9]+ bytes, +[0-9]+ lines +\*? *$script" <<<"$info" && fail "the package has a $script"
done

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
triplet=$(gcc -print-multiarch 2>/dev/null || true)
libdir=usr/lib/${triplet:+$triplet/}corvane
for elf in "$root"/usr/bin/* "$root/$libdir"/*.so; do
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
for file in ./usr/bin/corvane "./$libdir/libcorvane_platform.so" \
  "./$libdir/libcorvane_desktop.so" "./$libdir/libcorvane_window.so" "./$libdir/libcorvane_id3v2.so" \
  ./usr/share/corvane/CorvaneHelp/index.html ./usr/share/applications/corvane.desktop \
  ./usr/share/metainfo/example.corvane.Corvane.metainfo.xml \
  ./usr/share/icons/hicolor/48x48/apps/corvane.png ./usr/share/man/man1/corvane.1.gz \
  ./usr/share/doc/corvane/copyright ./usr/share/doc/corvane/changelog.gz; do
  grep -qx -F "$file" <<<"$contents" || fail "$file is not in the package"
done
outside=$(grep -v -e '^\./usr/' -e '^\./$' <<<"$contents" || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
# lintian: no error. Its warnings and pedantic remarks are looked at by hand (the package's notes
# say which remain and why); they are printed here for that.
command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps)"
lintian --pedantic --no-cfg --fail-on error "$deb" >"$out/lintian.log" 2>&1 || {
  cat "$out/lintian.log" >&2
  fail "lintian finds errors"
}
grep -E '^[EWP]: ' "$out/lintian.log" || true
echo "package $(basename "$deb"): ok"
echo "Depends: $depends"
