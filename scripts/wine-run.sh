#!/usr/bin/env bash
# Runs a Windows program under Wine in the Wine session under WINE_DIR,
# preparing the session first if needed; the Windows build's tests run
# through it.
# Usage: wine-run.sh WINE_DIR PROGRAM [ARGUMENT...]
set -euo pipefail
trap 'echo "wine-run.sh: line $LINENO failed with status $?" >&2' ERR
dir=$1
shift
bash "$(dirname "$0")/prepare-wine.sh" "$dir"
# shellcheck source=/dev/null
source "$dir/env"

log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Runs the program once; its output is in $log, its status in $status.
# Now and then Wine does not end a program that has returned from main: a
# test prints its summary and then hangs until CTest's time-out. A program
# that has printed GoogleTest's summary line and still runs ten seconds
# later is ended here, and the status is the summary's.
run_once() {
    : >"$log"
    wine "$@" >"$log" 2>&1 &
    local program=$!
    local summary='^\[  (PASSED|FAILED)  \] [0-9]+ tests?'
    local reported=""
    while kill -0 "$program" 2>/dev/null; do
        if [ -z "$reported" ] && grep -qE "$summary" "$log"; then
            reported=$SECONDS
        fi
        if [ -n "$reported" ] && [ $((SECONDS - reported)) -ge 10 ]; then
            kill -9 "$program" 2>/dev/null || true
            wait "$program" 2>/dev/null || true
            echo "wine-run.sh: the program printed its summary but did not end; ended it" >>"$log"
            status=0
            if grep -q '^\[  FAILED  \]' "$log"; then
                status=1
            fi
            return
        fi
        sleep 0.2
    done
    status=0
    wait "$program" || status=$?
}

run_once "$@"
# A run that failed before the program printed a thing is made once more:
# the test programs write unbuffered (tests/win32/UnbufferedOutput.cpp) and
# print as they start, so such a run never reached them, and Wine failed to
# start the process; the line it writes says so in the test's log.
if [ "$status" -ne 0 ] && [ ! -s "$log" ]; then
    echo "wine-run.sh: wine ended with status $status before the program printed anything;" \
        "running it once more" >&2
    run_once "$@"
fi
cat "$log"
exit "$status"
