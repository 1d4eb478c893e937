#!/usr/bin/env bash
# The scripted demo on Windows, checked as a whole: pixhound.exe started from
# APP_DIR (its logs go there, beside it), pixhound-target.exe beside its
# dialog showing task one's 图1 and 图2 and task two's 图1, and
# pixhound-drive.exe binding the target, scanning for 图1, calibrating and
# clicking through the dialog's controls with real pointer input, then
# closing the dialog. Checked:
#   - the summary: the target bound; the scan clicked task one's 图1 alone;
#     calibration gave the point where the pointer rested in the target's
#     client area and the click run clicked that point alone; after Stop no more than the pass or step
#     under way;
#   - no click at all once the runs were stopped and the dialog closed;
#   - both logs: GBK (not UTF-8), every line ended by CR LF, the lines the
#     runs write in their order;
#   - the picture folder as pixhound hands it on: the executable's directory
#     with its trailing backslash, followed by "\pictures1", seen in the
#     names it asks the system for (Wine's file trace).
# APP_DIR holds pixhound.exe, pixhound-target.exe and pictures1, pictures2.
# Runs in the Wine session whose variables are in the environment
# (scripts/prepare-wine.sh's env file); WORK_DIR takes the record and the
# traces. Pointer input: run alone.
# Usage: check-windows-demo.sh APP_DIR DRIVE_EXE WORK_DIR
set -euo pipefail

app=$1
drive=$2
work=$3

fail() {
    echo "check-windows-demo.sh: $*" >&2
    exit 1
}

# The programs started here end with the check, and are gone before the
# next test puts its windows where theirs were.
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
    done
}
trap cleanup EXIT

# shellcheck source=wait-for.sh
source "$(dirname "$0")/wait-for.sh"

# A Windows program's console output, without its CRs. It goes through a
# file, not a pipe: a program Wine starts on the way (the desktop's) may
# keep what it inherits open long after. A program that outlasts every wait
# of the driver has hung.
run_windows() {
    local status=0
    timeout -k 5 100 wine "$@" </dev/null >"$work/console.txt" 2>&1 || status=$?
    tr -d '\r' <"$work/console.txt"
    if [ "$status" != 0 ]; then
        echo "(exit $status)"
        return 1
    fi
}

cd "$app"
mkdir -p "$work"
record=$work/record.txt
trace=$work/pixhound-file-trace.txt
run_log=运行日志.txt
debug_log=调试文档.txt
rm -f "$record" "$trace" "$run_log" "$debug_log"

# Each step says so as it begins: a step that hangs is named in the output.
echo "starting pixhound.exe in $app"
# Only the file channel, and only for pixhound.exe. From the first state,
# whatever an earlier run in this Wine prefix saved.
WINEDEBUG=-all,trace+file wine pixhound.exe --fresh </dev/null >/dev/null 2>"$trace" &
pids+=($!)
pixhound=$!

# The target's size leaves room for it beside the dialog on a 1280 x 1024
# screen; its pictures lie within it, apart from each other.
position=$(run_windows "$drive" target-position 400x300) || fail "target-position: $position"
echo "starting pixhound-target.exe at $position"
wine pixhound-target.exe --size 400x300 --position "$position" --record "$(winepath -w "$record")" \
    'pictures1\图1.bmp@64,48' 'pictures1\图2.bmp@300,200' 'pictures2\图1.bmp@180,240' \
    </dev/null >/dev/null 2>&1 &
pids+=($!)

summary=$(run_windows "$drive" scripted-run --logs . --record "$(winepath -w "$record")") ||
    fail "the scripted run failed: $summary"
echo "$summary"

# The summary's line that starts with `label`, its fields split by the regex.
summary_line() {
    local label=$1 regex=$2 line
    line=$(grep -m1 "^  $label " <<<"$summary") || fail "the summary has no $label line"
    [[ $line =~ $regex ]] || fail "unexpected summary line: $line"
}
summary_line "bound window" '\(the target.s window\), client area 400 x 300$'
summary_line "scan run" \
    'run +([0-9]+) clicks: ([0-9]+) on pictures1\\图1\.bmp, 0 elsewhere in the target; ([0-9]+) of them after Stop'
scan_clicks=${BASH_REMATCH[1]}
[ "${BASH_REMATCH[2]}" = "$scan_clicks" ] || fail "the scan clicked more than task one's 图1"
[ "$scan_clicks" -ge 5 ] || fail "the scan clicked $scan_clicks times, fewer than asked"
[ "${BASH_REMATCH[3]}" -le 1 ] || fail "the scan clicked more than its pass after Stop"
# Calibration gives the point the click run clicks: where the pointer rested
# in the bound target's client area, whatever its frame.
summary_line "calibrated point" 'point +([0-9]+),([0-9]+) \(the pointer rested at ([0-9]+),([0-9]+) '
calibrated_x=${BASH_REMATCH[1]}
calibrated_y=${BASH_REMATCH[2]}
[ "$calibrated_x,$calibrated_y" = "${BASH_REMATCH[3]},${BASH_REMATCH[4]}" ] ||
    fail "calibrated $calibrated_x,$calibrated_y; the pointer rested at ${BASH_REMATCH[3]},${BASH_REMATCH[4]}"
summary_line "click run" \
    'run +([0-9]+) clicks: ([0-9]+) on the calibrated point, 0 elsewhere; ([0-9]+) of them after Stop'
run_clicks=${BASH_REMATCH[1]}
[ "${BASH_REMATCH[2]}" = "$run_clicks" ] || fail "the click run clicked off the calibrated point"
[ "$run_clicks" -ge 5 ] || fail "the click run clicked $run_clicks times, fewer than asked"
[ "${BASH_REMATCH[3]}" -le 2 ] || fail "the click run clicked more than its step after Stop"

# Closed as its close box closes it; nothing clicks the target any more.
echo "closing the dialog"
clicks_before=$(grep -c '^click ' "$record")
run_windows "$drive" close >/dev/null || fail "the dialog could not be closed"
gone() { ! kill -0 "$pixhound" 2>/dev/null; }
wait_for gone || fail "pixhound.exe still runs after its dialog was closed"
sleep 1
[ "$(grep -c '^click ' "$record")" = "$clicks_before" ] || fail "the target was clicked after Stop"

# The logs: GBK without a byte-order mark, CR LF after every line.
log_messages() {
    local file=$1 lf crlf
    [ -s "$file" ] || fail "$file is missing or empty"
    if iconv -f UTF-8 -t UTF-8 "$file" >/dev/null 2>&1; then fail "$file is not GBK but UTF-8"; fi
    lf=$(tr -cd '\n' <"$file" | wc -c)
    crlf=$(grep -c $'\r$' "$file")
    [ "$lf" = "$crlf" ] || fail "$file: $crlf of its $lf lines end in CR LF"
    if grep -q $'\r\r' "$file" || [ "$(tr -cd '\r' <"$file" | wc -c)" != "$lf" ]; then
        fail "$file has a CR that ends no line"
    fi
    # The stamp, two blanks, the message.
    iconv -f GBK -t UTF-8 "$file" | tr -d '\r' | sed 's/^\[[-0-9: ]*\]  //'
}
expected_run_log=$(
    printf '%s\n' 绑定窗口完毕 '绑定窗口：pixhound-target 400×300' 开启自动识图
    for _ in $(seq "$scan_clicks"); do echo '图1.bmp坐标：64，48'; done
    printf '%s\n' "鼠标坐标： Y：$calibrated_y" "鼠标坐标： X：$calibrated_x" 开启自动按键
)
[ "$(log_messages "$run_log")" = "$expected_run_log" ] ||
    fail "the run log: $(log_messages "$run_log")"
[ "$(log_messages "$debug_log")" = 开始自动按键 ] || fail "the debug log: $(log_messages "$debug_log")"

# Wine's trace writes a name as L"...": a backslash doubled, a character
# beyond ASCII as a backslash and four hex digits. A name is asked for by its
# attributes or by opening it (the picture's stamp is read through a handle).
asked_names() {
    sed -n -e 's/^[0-9a-f]*:trace:file:GetFileAttributesExW L"\(.*\)" [0-9]* [0-9A-F]*$/\1/p' \
        -e 's/^[0-9a-f]*:trace:file:CreateFileW L"\(.*\)" .* creation [0-9]* attributes .*$/\1/p' \
        "$trace" | perl -CS -pe 's/\\(\\|[0-9a-f]{4})/$1 eq "\\" ? "\\" : chr(hex $1)/ge'
}
directory=$(winepath -w "$app")
directory=${directory%$'\r'}
picture="${directory}\\\\pictures1\\图1.bmp"
grep -qxF "$picture" < <(asked_names) ||
    fail "pixhound did not look for $picture; it asked for: $(asked_names | grep pictures | sort -u)"
# Its note, beside it, is read at Start too.
if asked_names | grep pictures | grep -vxF -e "$picture" -e "$picture.txt"; then
    fail "pixhound looked for pictures elsewhere too"
fi
printf 'the picture folder: %s\n' "${directory}\\\\pictures1"
