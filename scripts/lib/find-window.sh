# Sourced by the scripts that drive the real program under X.
# find_window PATTERN SECONDS: prints the id of the first visible window whose name matches
# PATTERN, waiting up to SECONDS for it; prints nothing when none comes. `xdotool search --sync`
# gives up for good when a window it looks at vanishes meanwhile (BadWindow: the splash closing,
# a menu's short-lived window), so the search is asked again until the deadline instead.
find_window() {
  local deadline=$((SECONDS + $2)) id
  while :; do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    [ $SECONDS -lt "$deadline" ] || return 1
    sleep 0.2
  done
}
