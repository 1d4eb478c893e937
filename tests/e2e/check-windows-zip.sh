#!/usr/bin/env bash
# The Windows package as a user gets it: unpacked into a folder whose path
# holds Chinese characters and spaces, and run from there under Wine on an X
# server of its own. pixhound-target.exe shows a sample picture at a known
# place and pixhound-find.exe finds it there on the screen; then the
# scripted demo runs on the unpacked pixhound.exe and its sample pictures,
# driven through the dialog's controls by pixhound-drive.exe, and its
# summary, logs and picture folder are checked (check-windows-demo.sh).
# Needs the zip and the driver that scripts/build-windows.sh builds beside
# it (not part of the zip); skipped (77) without Wine, the zip or the driver.
# Usage: check-windows-zip.sh ZIP DRIVE_EXE WINE_DIR
set -euo pipefail

zip=$1
drive=$2
wine_dir=$3
here=$(cd "$(dirname "$0")" && pwd)
scripts=$(cd "$here/../../scripts" && pwd)
# shellcheck source=wait-for.sh
source "$here/wait-for.sh"

skip() {
    echo "skipped: $*"
    exit 77
}
fail() {
    echo "check-windows-zip.sh: $*" >&2
    exit 1
}
command -v wine >/dev/null || skip "Wine is not installed"
for tool in Xvfb openbox unzip winepath perl iconv; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -f "$zip" ] || skip "no $zip; bash scripts/build-windows.sh makes it"
[ -f "$drive" ] || skip "no $drive; bash scripts/build-windows.sh builds it"

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    bash "$scripts/prepare-wine.sh" "$wine_dir" --stop
    rm -rf "$work"
}
trap cleanup EXIT

folder="$work/像素 猎犬 test"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder"
app="$folder/pixhound"
for file in pixhound.exe pixhound-find.exe pixhound-grab.exe pixhound-target.exe README-windows.txt \
    pictures{1,2,3}/图{1..10}.bmp; do
    [ -f "$app/$file" ] || fail "the zip lacks pixhound/$file"
done

# A Wine session on an X server of its own, whatever display the caller has.
unset DISPLAY
bash "$scripts/prepare-wine.sh" "$wine_dir"
# shellcheck source=/dev/null
source "$wine_dir/env"
cd "$app"

# The target shows 图3 at 40,30 of its window and says where the window is.
record="$work/record.txt"
wine pixhound-target.exe --record "$record" --position 60,80 'pictures1\图3.bmp@40,30' \
    </dev/null >/dev/null 2>&1 &
pids+=($!)
wait_for grep -q '^shown ' "$record" 2>/dev/null || fail "pixhound-target.exe did not come up"
grep -q '^picture index=0 x=40 y=30 width=48 height=48 file=pictures1\\图3.bmp$' "$record" ||
    fail "the target's record: $(cat "$record")"
read -r left top < <(sed -n 's/^shown .* screen=\([-0-9]*\),\([-0-9]*\) .*/\1 \2/p' "$record")
expected="$((left + 40)) $((top + 30))"

found=$(wine pixhound-find.exe 'pictures1\图3.bmp' </dev/null 2>&1) ||
    fail "pixhound-find.exe found nothing: $found"
found=${found//$'\r'/}
[ "$found" = "$expected" ] || fail "pixhound-find.exe says '$found', the target shows it at $expected"
kill "${pids[0]}"
echo "pixhound-find.exe found 图3 at $found"

bash "$here/check-windows-demo.sh" "$app" "$drive" "$work/demo"
