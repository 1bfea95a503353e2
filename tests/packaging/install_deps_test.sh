#!/usr/bin/env bash
# scripts/install-deps with one package missing: for a user without root it prints the very
# commands that it runs itself as root (with --no-install-recommends), and exits 1.
#   install_deps_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
fake=$(mktemp -d /tmp/corvane-deps-XXXXXX)
trap 'rm -rf "$fake"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Every package is installed but xauth; apt-get only records what it was asked; `id -u` says
# who runs the script.
cat >"$fake/dpkg-query" <<'SH'
#!/bin/sh
for last; do :; done
[ "$last" = xauth ] && exit 1
echo 'install ok installed'
SH
printf '#!/bin/sh\necho "$*" >>"%s/apt-get.log"\n' "$fake" >"$fake/apt-get"
printf '#!/bin/sh\necho "$FAKE_UID"\n' >"$fake/id"
chmod +x "$fake/dpkg-query" "$fake/apt-get" "$fake/id"

set +e
said=$(FAKE_UID=1000 PATH="$fake:$PATH" bash "$source_dir/scripts/install-deps" 2>&1 >/dev/null)
code=$?
set -e
[ $code -eq 1 ] || fail "a user without root: exit $code, not 1"
printed=$(sed -n 's/^Run as root: //p' <<<"$said")
[ -n "$printed" ] || fail "no command printed: $said"

FAKE_UID=0 PATH="$fake:$PATH" bash "$source_dir/scripts/install-deps" >/dev/null ||
  fail "as root it failed"
ran=$(sed 's/^/sudo apt-get /' "$fake/apt-get.log" | sed ':a;N;$!ba;s/\n/ \&\& /g')
[ "$printed" = "$ran" ] || fail "printed '$printed' but runs '$ran'"
grep -q -- '--no-install-recommends xauth$' <<<"$printed" || fail "not --no-install-recommends: $printed"
echo "install-deps prints what it runs: $printed"
