#!/usr/bin/env bash
# Runs one case of a Windows test program under Wine on two monitors, the
# primary one on the right, so that Windows puts the second monitor at
# negative coordinates; the Wine session is one of its own, on that display.
# Passes only when the case ran and passed, not when it skipped.
# Usage: run-on-two-monitors.sh WINE_DIR PROGRAM GTEST_FILTER
set -euo pipefail
trap 'echo "run-on-two-monitors.sh: line $LINENO failed with status $?" >&2' ERR
here=$(cd "$(dirname "$0")" && pwd)
scripts=$here/../../scripts
dir=$(mkdir -p "$1" && cd "$1" && pwd)
program=$2
filter=$3

# shellcheck source=../e2e/two-monitors.sh
source "$here/../e2e/two-monitors.sh"
finish() {
    bash "$scripts/prepare-wine.sh" "$dir" --stop || true
    stop_two_monitors
}
trap finish EXIT
start_two_monitors "$dir"

bash "$scripts/prepare-wine.sh" "$dir"
output=$(bash "$scripts/wine-run.sh" "$dir" "$program" --gtest_filter="$filter") || status=$?
echo "$output"
[ "${status:-0}" -eq 0 ] || exit "$status"
if ! grep -q '^\[  PASSED  \] 1 test' <<<"$output" || grep -q '^\[  SKIPPED \]' <<<"$output"; then
    echo "run-on-two-monitors.sh: the case did not run and pass on two monitors" >&2
    exit 1
fi
