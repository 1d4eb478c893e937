#!/usr/bin/env bash
# Runs a Windows program under Wine in the Wine session under WINE_DIR,
# preparing the session first if needed; the Windows build's tests run
# through it.
# Usage: wine-run.sh WINE_DIR PROGRAM [ARGUMENT...]
set -euo pipefail
dir=$1
shift
bash "$(dirname "$0")/prepare-wine.sh" "$dir"
# shellcheck source=/dev/null
source "$dir/env"

# Now and then Wine does not end a program that has returned from main: a
# test prints its summary and then hangs until CTest's time-out. A program
# that has printed GoogleTest's summary line and still runs ten seconds
# later is ended here, and the status is the summary's.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
wine "$@" >"$log" 2>&1 &
program=$!
summary='^\[  (PASSED|FAILED)  \] [0-9]+ tests?'
reported=""
while kill -0 "$program" 2>/dev/null; do
    if [ -z "$reported" ] && grep -qE "$summary" "$log"; then
        reported=$SECONDS
    fi
    if [ -n "$reported" ] && [ $((SECONDS - reported)) -ge 10 ]; then
        kill -9 "$program" 2>/dev/null || true
        wait "$program" 2>/dev/null || true
        cat "$log"
        echo "wine-run.sh: the program printed its summary but did not end; ended it" >&2
        if grep -q '^\[  FAILED  \]' "$log"; then
            exit 1
        fi
        exit 0
    fi
    sleep 0.2
done
status=0
wait "$program" || status=$?
cat "$log"
exit "$status"
