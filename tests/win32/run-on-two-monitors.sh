#!/usr/bin/env bash
# Runs one case of a Windows test program under Wine on two monitors: the
# primary one right of the other, so that Windows puts the second monitor at
# negative coordinates. Xvfb cannot place monitors apart (every head of its
# Xinerama sits at 0,0), so the X server is Xorg with its dummy driver, its
# outputs placed with xrandr; the Wine session is one of its own, on that
# display. Passes only when the case ran and passed, not when it skipped.
# Usage: run-on-two-monitors.sh WINE_DIR PROGRAM GTEST_FILTER
set -euo pipefail
trap 'echo "run-on-two-monitors.sh: line $LINENO failed with status $?" >&2' ERR
here=$(cd "$(dirname "$0")" && pwd)
scripts=$here/../../scripts
dir=$(mkdir -p "$1" && cd "$1" && pwd)
program=$2
filter=$3

xorg=""
finish() {
    bash "$scripts/prepare-wine.sh" "$dir" --stop || true
    if [ -n "$xorg" ]; then kill "$xorg" 2>/dev/null || true; fi
}
trap finish EXIT

rm -f "$dir/display"
Xorg -displayfd 3 -config "$here/two-monitors.conf" -noreset -nolisten tcp \
    -logfile "$dir/xorg.log" 3>"$dir/display" </dev/null >"$dir/xorg.out" 2>&1 &
xorg=$!
for _ in $(seq 100); do
    [ -s "$dir/display" ] && break
    sleep 0.1
done
[ -s "$dir/display" ] || { echo "run-on-two-monitors.sh: Xorg did not start; see $dir/xorg.log" >&2; exit 1; }
export DISPLAY=:$(cat "$dir/display")

xrandr --addmode DUMMY1 1024x768
xrandr --fb 2048x768 --output DUMMY0 --mode 1024x768 --pos 1024x0 --primary \
    --output DUMMY1 --mode 1024x768 --pos 0x0
monitors=$(xrandr --listmonitors | head -1)
[ "$monitors" = "Monitors: 2" ] || { echo "run-on-two-monitors.sh: xrandr says: $monitors" >&2; exit 1; }

bash "$scripts/prepare-wine.sh" "$dir"
output=$(bash "$scripts/wine-run.sh" "$dir" "$program" --gtest_filter="$filter") || status=$?
echo "$output"
[ "${status:-0}" -eq 0 ] || exit "$status"
if ! grep -q '^\[  PASSED  \] 1 test' <<<"$output" || grep -q '^\[  SKIPPED \]' <<<"$output"; then
    echo "run-on-two-monitors.sh: the case did not run and pass on two monitors" >&2
    exit 1
fi
