#!/usr/bin/env bash
# The desktop entries: the shipped one and the one scripts/install-desktop-entry writes for a
# build folder whose path holds blanks and quotes. Both validate, pass the folder a file manager
# opens them with (%f) and declare that they open folders.
# Usage: desktop_entry_test.sh <source root> <build folder>
set -euo pipefail
root=$1 build=$2
command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate is not installed"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check() {
  local entry=$1 exec=$2
  desktop-file-validate "$entry" || fail "$entry does not validate"
  grep -qxF "Exec=$exec" "$entry" || fail "$entry: Exec is not $exec: $(grep ^Exec= "$entry")"
  grep -qx 'MimeType=inode/directory;' "$entry" || fail "$entry does not declare inode/directory"
}

check "$root/packaging/corvane.desktop" 'corvane %f'

odd="$work/my \"build\" dir"
mkdir -p "$odd"
ln -s "$build/corvane" "$odd/corvane"
XDG_DATA_HOME="$work/data" "$root/scripts/install-desktop-entry" "$odd" >/dev/null
check "$work/data/applications/corvane.desktop" "\"$work/my \\\\\"build\\\\\" dir/corvane\" %f"
echo "desktop entries valid"
