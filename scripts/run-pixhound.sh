#!/usr/bin/env bash
# The first thing to run on a new machine: installs what pixhound needs,
# builds it and shows it at work beside pixhound-target, a window that shows
# the sample pictures of task one and records every click it gets.
#
# With a display ($DISPLAY set and reachable) pixhound and the target come
# up side by side for you to try; closing pixhound ends the demo and prints
# a summary. Without one the script starts an X server of its own (Xvfb,
# with openbox when installed) and does the same through real pointer input:
# it binds the target, ticks 图1, starts the scan, stops it, calibrates a
# point of the target, runs the click run and stops it. It prints a summary
# and saves a screenshot.
#
# Everything the demo writes goes to build/release/demo/: pixhound's logs
# 运行日志.txt and 调试文档.txt, the target's record target-record.txt, the
# screenshot pixhound-and-target.png and the programs' own messages.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=release
bash scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)" \
    --target pixhound pixhound-target pixhound-drive sample_pictures

build=$PWD/build/$preset
pixhound=$build/app/pixhound
target=$build/tools/pixhound-target/pixhound-target
drive=$build/tools/pixhound-drive/pixhound-drive
pictures=$build/app/pictures1
demo=$build/demo
record=$demo/target-record.txt
screenshot=$demo/pixhound-and-target.png
target_size=480x360

mkdir -p "$demo"
# The summary speaks of this demo alone.
rm -f "$demo/运行日志.txt" "$demo/调试文档.txt" "$record" "$screenshot"

started=()
cleanup() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${started[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
}
trap cleanup EXIT

export QT_QPA_PLATFORM=xcb

# pixhound writes its logs to its current directory. The demo starts from
# the first state and leaves the user's saved settings alone.
start_pixhound() {
    (cd "$demo" && exec "$pixhound" --fresh) 2>"$demo/pixhound-messages.txt" &
    pixhound_pid=$!
    started+=("$pixhound_pid")
}

# The target goes beside pixhound's window, once that is up.
start_target() {
    local position
    position=$("$drive" target-position "$target_size") || position=
    "$target" --size "$target_size" ${position:+--position "$position"} --record "$record" \
        "$@" "$pictures"/图{1..10}.bmp 2>"$demo/target-messages.txt" &
    started+=("$!")
}

start_xvfb() {
    local number_file=$demo/xvfb-display
    rm -f "$number_file"
    # Xvfb picks a free display number and writes it to descriptor 3.
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset \
        3>"$number_file" 2>"$demo/xvfb-messages.txt" &
    started+=("$!")
    local tries
    for tries in $(seq 100); do
        [ -s "$number_file" ] && break
        sleep 0.1
    done
    [ -s "$number_file" ] || { echo "Xvfb did not start; see $demo/xvfb-messages.txt" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$number_file")"
    if command -v openbox >/dev/null; then
        openbox --sm-disable >"$demo/openbox-messages.txt" 2>&1 &
        started+=("$!")
        "$drive" wait-window-manager
    fi
}

if [ -n "${DISPLAY:-}" ] && "$drive" probe 2>/dev/null; then
    start_pixhound
    start_target --move-on-click
    cat <<EOF

pixhound (像素猎犬自动按键) and pixhound-target are on your screen.
  1. Click 绑定窗口 (bind), then within two seconds point at the target
     window and hold the pointer there for about four seconds.
  2. Tick 图1 (and 调试开关 to log each hit), click 识图开始 (start):
     pixhound clicks picture 1 wherever it moves. Click 停止 (stop).
  3. Click 标定坐标 (calibrate), point at a spot of the target within three
     seconds; then 自动按键 clicks that spot until you click 停止.
Close pixhound to end the demo.

EOF
    wait "$pixhound_pid" || true
    "$drive" summary --logs "$demo" --record "$record"
else
    echo "No display: running the demo on an X server of its own."
    start_xvfb
    start_pixhound
    # The same places every time, so that every run shows the same picture.
    start_target --seed 1
    "$drive" scripted-run --logs "$demo" --record "$record" --screenshot "$screenshot"
    "$drive" close
    status=0
    wait "$pixhound_pid" || status=$?
    echo "  pixhound           ran until its window was closed, exit status $status"
    echo "  screenshot         $screenshot"
    [ "$status" -eq 0 ]
fi
