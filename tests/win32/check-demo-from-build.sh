#!/usr/bin/env bash
# The scripted demo over this build's programs: pixhound.exe and
# pixhound-target.exe laid out as the zip lays them out, in a folder whose
# path holds Chinese characters and spaces, with demo pictures beside them,
# then driven and checked by check-windows-demo.sh. Runs in the tests' Wine
# session (the wine_session fixture prepares it).
# Usage: check-demo-from-build.sh WINE_DIR WORK_DIR PIXHOUND_EXE TARGET_EXE DRIVE_EXE PICTURES_EXE
set -euo pipefail

wine_dir=$1
work=$2
pixhound=$3
target=$4
drive=$5
pictures=$6
checks=$(cd "$(dirname "$0")/../e2e" && pwd)

# shellcheck source=/dev/null
source "$wine_dir/env"
rm -rf "$work"
app="$work/像素 猎犬 e2e/pixhound"
mkdir -p "$app"
cp "$pixhound" "$target" "$app/"
echo "laying out $app"
(cd "$app" && timeout 60 wine "$pictures" </dev/null)
bash "$checks/check-windows-demo.sh" "$app" "$drive" "$work/run"
