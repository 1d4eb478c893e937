#!/usr/bin/env bash
# pixhound and pixhound-find (on the live screen) started with no X display:
# each says so in one line on stderr and ends with its status for it (1 for
# pixhound, pixhound-find's bad-input 2), instead of the toolkit's abort.
# Usage: check-no-display.sh PIXHOUND PIXHOUND_FIND PICTURE
set -u
pixhound=$1 find=$2 picture=$3
failed=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs a program with no display reachable; checks its status and that
# stderr is the one line given.
expect() {
    local want_status=$1 want_line=$2
    shift 2
    (cd "$scratch" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch" "$@" \
        >"$scratch/out" 2>"$scratch/err" </dev/null)
    local status=$?
    local err
    err=$(cat "$scratch/err")
    if [ "$status" != "$want_status" ] || [ "$err" != "$want_line" ]; then
        echo "FAIL: $*: status $status (want $want_status), stderr:"
        cat "$scratch/err"
        echo "(want: $want_line)"
        failed=1
    fi
}

expect 1 "pixhound: cannot open the X display" "$pixhound"
expect 1 "pixhound: cannot open the X display" "$pixhound" --fresh
# A display that is named but not there is no display either.
expect 1 "pixhound: cannot open the X display" env DISPLAY=:97 "$pixhound"
expect 2 "pixhound-find: cannot open the X display" "$find" "$picture"
# pixhound wrote nothing: no settings, no logs.
if [ -n "$(ls -A "$scratch/config" 2>/dev/null)" ]; then
    echo "FAIL: pixhound wrote settings without a display"
    failed=1
fi
exit $failed
