#!/usr/bin/env bash
# Corvane's command line beside the command-line renamers, as whole processes timed by hyperfine
# on the same freshly made folders, on tmpfs and on disk. Prints a table; asserts nothing about
# time. Run by `make bench-peers`.
#   bench/peers.sh [BENCH_BUILD]          BENCH_BUILD holds corvane and bench/peers_raw_rename
# Environment: PEERS_SIZES ("1000 30000 100000"), PEERS_META (10000 files for the EXIF and ID3v1
# rows), PEERS_RUNS (runs per command; by default 10, 5 and 3 by size), PEERS_FS
# ("tmpfs=/dev/shm disk=/var/tmp"), PEERS_OUT (where the figures go).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build-bench}" && pwd)"
corvane="$build/corvane"
raw="$build/bench/peers_raw_rename"
sizes=${PEERS_SIZES:-1000 30000 100000}
meta=${PEERS_META:-10000}
filesystems=${PEERS_FS:-tmpfs=/dev/shm disk=/var/tmp}
out=${PEERS_OUT:-$build/peers}
picture="$root/tests/data/exif/intel.jpg"
export LC_ALL=C

for program in "$corvane" "$raw"; do
  [ -x "$program" ] || { echo "peers.sh: $program is not built (make bench-peers builds it)" >&2; exit 1; }
done

# The peers, installed when missing (Debian's rename is perl's; util-linux's is rename.ul).
need=()
command -v hyperfine >/dev/null || need+=(hyperfine)
command -v mmv >/dev/null || need+=(mmv)
command -v rename >/dev/null || need+=(rename)
command -v exiftool >/dev/null || need+=(libimage-exiftool-perl)
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get install -y --no-install-recommends "${need[@]}" >/dev/null
  else
    echo "peers.sh: needs ${need[*]}: sudo apt-get install ${need[*]}" >&2
    exit 1
  fi
fi
util_rename=$(command -v rename.ul || true)

runs_for() {
  if [ -n "${PEERS_RUNS:-}" ]; then echo "$PEERS_RUNS"; return; fi
  if [ "$1" -le 1000 ]; then echo 10; elif [ "$1" -le 30000 ]; then echo 5; else echo 3; fi
}

mkdir -p "$out"
rm -f "$out"/*.json "$out/rows.txt"
scratch=()
trap 'for s in "${scratch[@]}"; do rm -rf "$s"; done' EXIT

# One timed command: its label, the row it belongs to, the template folder, the command. The
# command runs in a fresh copy of the template at $W; everything is flushed to disk before each
# run, so that no run pays for the copy made before it.
time_command() {
  local row=$1 tool=$2 template=$3 command=$4 runs=$5
  local json="$out/$(echo "$row-$tool" | tr -c 'A-Za-z0-9\n' '_').json"
  local prepare="rm -rf '$W' '$R/bk' '$R/win/temp/corvane' '$R/state' && cp -a '$template' '$W' && sync"
  # Once untimed: the command must rename every file and lose none.
  bash -c "$prepare"
  local before
  before=$(ls -1 "$W" | sed -n 1p)
  bash -c "$command" >/dev/null 2>&1 || true
  local count first
  count=$(ls -1 "$W" | wc -l)
  first=$(ls -1 "$W" | sed -n 1p)
  if [ "$count" -ne "$(ls -1 "$template" | wc -l)" ] || [ "$first" = "$before" ]; then
    echo "peers.sh: $tool did not rename $row as asked ($count files, first \"$first\")" >&2
  fi
  echo "  $row: $tool ($runs runs)" >&2
  hyperfine --shell=bash --runs "$runs" --ignore-failure --style none --prepare "$prepare" \
    --export-json "$json" "$command" >/dev/null
  echo "$row|$tool|$json" >>"$out/rows.txt"
}

for entry in $filesystems; do
  fsname=${entry%%=*} base=${entry#*=}
  R=$(mktemp -d "$base/corvane-peers.XXXXXX")
  scratch+=("$R")
  W="$R/w"
  ini="$R/settings.ini"
  printf '[Settings]\n' >"$ini"
  mkdir -p "$R/win"
  # The folders lie on a drive of their own (the host's /var and /dev are system folders), and
  # the backup folder and the journal on the same file system as the folder.
  export CORVANE_DRIVES="c:=/;c:\\windows=$R/win;d:=$R" XDG_STATE_HOME="$R/state"
  cv="'$corvane' rename '$W' --yes --settings '$ini'"

  for n in $sizes; do
    template="$R/t-plain-$n"
    python3 "$root/bench/peers/make_folder.py" plain "$template" "$n"
    runs=$(runs_for "$n")
    width=${#n}
    [ "$n" -eq "$((10 ** (width - 1)))" ] && width=$((width - 1))
    row="counter|$n|$fsname"
    time_command "$row" corvane "$template" "$cv --master Trip_ --no-backup" "$runs"
    time_command "$row" "perl rename" "$template" \
      "cd '$W' && ls -1 | rename -e 's/.*/sprintf(\"Trip_%0${width}d.jpg\", \$::n++)/e'" "$runs"
    time_command "$row" mmv "$template" "cd '$W' && mmv 'img*.jpg' 'Trip_#1.jpg'" "$runs"
    if [ -n "$util_rename" ]; then
      time_command "$row" rename.ul "$template" \
        "cd '$W' && printf '%s\\0' *.jpg | xargs -0 '$util_rename' img Trip_" "$runs"
    fi
    time_command "$row" raw "$template" "'$raw' counter '$W' Trip_" "$runs"
    row="backup|$n|$fsname"
    time_command "$row" corvane "$template" "$cv --master Trip_ --backup" "$runs"
    time_command "$row" "cp -a + raw" "$template" \
      "cp -a '$W' '$R/bk' && '$raw' counter '$W' Trip_" "$runs"
    rm -rf "$template"
  done

  runs=$(runs_for "$meta")
  template="$R/t-jpeg"
  python3 "$root/bench/peers/make_folder.py" jpeg "$template" "$meta" "$picture"
  row="exif|$meta|$fsname"
  time_command "$row" corvane "$template" "$cv --master Pic --exif prefix --no-backup" "$runs"
  # exiftool takes some milliseconds a file: two runs tell its time well enough.
  time_command "$row" exiftool "$template" \
    "exiftool -q '-FileName<DateTimeOriginal' -d '%Y_%m_%d_%%f.%%e' '$W'" "$((runs < 2 ? runs : 2))"
  time_command "$row" raw "$template" "'$raw' exif '$W'" "$runs"
  rm -rf "$template"

  template="$R/t-mp3"
  python3 "$root/bench/peers/make_folder.py" mp3 "$template" "$meta"
  row="id3v1|$meta|$fsname"
  time_command "$row" corvane "$template" \
    "$cv --master S --song artist,title --song-separator ' - ' --no-backup" "$runs"
  time_command "$row" raw "$template" "'$raw' id3 '$W'" "$runs"
  rm -rf "$template" "$R"
done

hyperfine --runs 50 --warmup 5 --style none -N --export-json "$out/startup.json" \
  "'$corvane' --version" "'$raw'" --ignore-failure >/dev/null

python3 "$root/bench/peers/table.py" "$out"
