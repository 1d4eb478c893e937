#!/usr/bin/env bash
# On X11 the engine's screen is the root window, which spans every monitor:
# a picture shown on the monitor right of the first is found there, at its
# place on the whole screen. Two monitors, the primary on the right.
# Usage: check-two-monitors.sh PIXHOUND_TARGET PIXHOUND_FIND PICTURE WORK_DIR
set -euo pipefail
trap 'echo "check-two-monitors.sh: line $LINENO failed with status $?" >&2' ERR
here=$(cd "$(dirname "$0")" && pwd)
target=$1
find=$2
picture=$3
dir=$(mkdir -p "$4" && cd "$4" && pwd)

# shellcheck source=wait-for.sh
source "$here/wait-for.sh"
# shellcheck source=two-monitors.sh
source "$here/two-monitors.sh"
shown=""
finish() {
    if [ -n "$shown" ]; then kill "$shown" 2>/dev/null || true; fi
    stop_two_monitors
}
trap finish EXIT
start_two_monitors "$dir"

record=$dir/record.txt
rm -f "$record"
"$target" --record "$record" --size 300x200 --position 1200,300 "$picture@40,50" \
    >"$dir/target.out" 2>&1 &
shown=$!
wait_for grep -q '^shown ' "$record" || { echo "pixhound-target did not come up" >&2; exit 1; }
screen=$(sed -n 's/^shown .*screen=\([0-9-]*\),\([0-9-]*\) .*/\1 \2/p' "$record")
read -r left top <<<"$screen"
if [ "$left" -lt 1024 ]; then
    echo "the target is not on the second monitor: $screen" >&2
    exit 1
fi
expected="$((left + 40)) $((top + 50))"
found=$("$find" "$picture")
if [ "$found" != "$expected" ]; then
    echo "pixhound-find found the picture at '$found', not at '$expected'" >&2
    exit 1
fi
echo "found at $found on the second monitor"
