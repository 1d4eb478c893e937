#!/bin/sh
# Times whole processes: pixhound-find --screen against opencv_find (imread,
# matchTemplate TM_SQDIFF on one thread, minMaxLoc) on the same BMP files.
# Usage: bench/run-find-vs-opencv.sh BUILD_DIR [RUNS]   (a Release build; the
# fastest of RUNS runs of each counts)
set -eu
build=${1:?usage: $0 BUILD_DIR [RUNS]}
runs=${2:-10}
ours_exe="$build/tools/pixhound-find/pixhound-find"
peer_exe="$build/bench/opencv_find"
for exe in "$ours_exe" "$peer_exe" "$build/bench/bench_make_files"; do
    [ -x "$exe" ] || { echo "$0: $exe is not built" >&2; exit 1; }
done
files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
"$build/bench/bench_make_files" "$files"

# Wall time of the fastest of RUNS runs of a command, in microseconds: on a
# busy machine the slower runs mostly measure the neighbours.
fastest_us() {
    best=
    i=0
    while [ "$i" -lt "$runs" ]; do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1 || true
        took=$((($(date +%s%N) - start) / 1000))
        if [ -z "$best" ] || [ "$took" -lt "$best" ]; then
            best=$took
        fi
        i=$((i + 1))
    done
    echo "$best"
}

printf '%-12s %12s %12s %12s\n' picture "ours ms" "opencv ms" opencv/ours
for size in 24 48 96; do
    for kind in absent present; do
        picture="$files/$kind-$size.bmp"
        # Timing a process that fails at once would tell nothing: check the
        # answer first (0 found, 1 not found).
        expected=0
        [ "$kind" = present ] || expected=1
        status=0
        "$ours_exe" --screen "$files/screen.bmp" "$picture" >/dev/null || status=$?
        [ "$status" -eq "$expected" ] ||
            { echo "$0: pixhound-find exits $status on $kind-$size" >&2; exit 1; }
        "$peer_exe" "$files/screen.bmp" "$picture" >/dev/null
        ours=$(fastest_us "$ours_exe" --screen "$files/screen.bmp" "$picture")
        peer=$(fastest_us "$peer_exe" "$files/screen.bmp" "$picture")
        awk -v c="$kind-$size" -v o="$ours" -v p="$peer" \
            'BEGIN { printf "%-12s %12.2f %12.2f %12.1f\n", c, o / 1000, p / 1000, p / o }'
    done
done
