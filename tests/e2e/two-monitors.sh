# Sourced by the tests that need two monitors: start_two_monitors DIR starts
# an X server whose screen holds two 1024 x 768 monitors side by side, the
# primary one on the right, exports DISPLAY, and ends the server when the
# sourcing script exits (stop_two_monitors). Xvfb cannot place monitors
# apart (every head of its Xinerama sits at 0,0), so the server is Xorg with
# its dummy driver and the outputs are placed with xrandr.

two_monitors_xorg=""

stop_two_monitors() {
    if [ -n "$two_monitors_xorg" ]; then kill "$two_monitors_xorg" 2>/dev/null || true; fi
    two_monitors_xorg=""
}

start_two_monitors() {
    local dir=$1
    local here
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    rm -f "$dir/display"
    Xorg -displayfd 3 -config "$here/two-monitors.conf" -noreset -nolisten tcp \
        -logfile "$dir/xorg.log" 3>"$dir/display" </dev/null >"$dir/xorg.out" 2>&1 &
    two_monitors_xorg=$!
    for _ in $(seq 100); do
        [ -s "$dir/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$dir/display" ]; then
        echo "two-monitors.sh: Xorg did not start; see $dir/xorg.log" >&2
        return 1
    fi
    export DISPLAY=:$(cat "$dir/display")
    xrandr --addmode DUMMY1 1024x768
    xrandr --fb 2048x768 --output DUMMY0 --mode 1024x768 --pos 1024x0 --primary \
        --output DUMMY1 --mode 1024x768 --pos 0x0
    local monitors
    monitors=$(xrandr --listmonitors | head -1)
    if [ "$monitors" != "Monitors: 2" ]; then
        echo "two-monitors.sh: xrandr says: $monitors" >&2
        return 1
    fi
}
