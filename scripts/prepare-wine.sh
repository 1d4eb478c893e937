#!/usr/bin/env bash
# Prepares the Wine session the Windows tests run in, all of it under
# WINE_DIR: one prefix whose Chinese and dialog fonts resolve to an installed
# CJK font, a persistent wineserver (started before any wine whose output is
# piped, or the pipe would stay open as long as the server runs), and an X
# server with a window manager of its own when DISPLAY is unset (without a
# display Wine draws and captures nothing, and says nothing about it).
# Writes WINE_DIR/env, the variables to run wine with. Idempotent and quick
# once prepared; `--stop` ends the wineserver and the X server it started.
# PIXHOUND_WINE_SCREEN sets that X server's screen (1280x1024x24 unless set).
# Usage: prepare-wine.sh WINE_DIR [--stop]
set -euo pipefail

dir=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$dir/prefix
cjk_font="WenQuanYi Micro Hei"

export WINEPREFIX=$prefix
export WINEDEBUG=-all

# One preparation at a time. Whatever is started here must not keep the
# lock's descriptor (9>&-), or the lock would live as long as it does.
exec 9>"$dir/lock"
flock 9

alive() { [ -f "$1" ] && kill -0 "$(cat "$1")" 2>/dev/null; }

stop() {
    [ -d "$prefix" ] && wineserver -k 9>&- 2>/dev/null || true
    for program in openbox xvfb; do
        if alive "$dir/$program.pid"; then kill "$(cat "$dir/$program.pid")"; fi
        rm -f "$dir/$program.pid"
    done
    rm -f "$dir/env"
}

start_x_server() {
    rm -f "$dir/display"
    setsid Xvfb -displayfd 3 -screen 0 "${PIXHOUND_WINE_SCREEN:-1280x1024x24}" -nolisten tcp \
        3>"$dir/display" 9>&- </dev/null >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
    for _ in $(seq 100); do
        [ -s "$dir/display" ] && break
        sleep 0.1
    done
    [ -s "$dir/display" ] || { echo "prepare-wine.sh: Xvfb did not start" >&2; exit 1; }
    DISPLAY=:$(cat "$dir/display") setsid openbox 9>&- </dev/null >"$dir/openbox.log" 2>&1 &
    echo $! >"$dir/openbox.pid"
}

# SimSun, 宋体 and the dialog fonts exist on no Linux system; mapped to an
# installed CJK font, Chinese captions show as text instead of boxes.
write_font_substitutes() {
    local key='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
    {
        printf '\xff\xfe'
        printf 'Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n' "$key" |
            iconv -f UTF-8 -t UTF-16LE
        for face in SimSun 宋体 "MS Shell Dlg" "MS Shell Dlg 2"; do
            printf '"%s"="%s"\r\n' "$face" "$cjk_font" | iconv -f UTF-8 -t UTF-16LE
        done
    } >"$dir/fonts.reg"
    # Drive Z: is the Unix root in a new prefix.
    local file="Z:${dir//\//\\}\\fonts.reg"
    wine regedit /S "$file" 9>&- </dev/null >>"$dir/wineboot.log" 2>&1
}

if [ "${2:-}" = --stop ]; then
    stop
    exit 0
fi

if [ -n "${DISPLAY:-}" ]; then
    display=$DISPLAY
else
    alive "$dir/xvfb.pid" || start_x_server
    display=:$(cat "$dir/display")
fi
export DISPLAY=$display

if [ ! -f "$prefix/.pixhound-ready" ]; then
    # No Mono or Gecko: their installers would ask on screen and wait.
    WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i 9>&- </dev/null >"$dir/wineboot.log" 2>&1
    write_font_substitutes
    # Those ran on a server of their own, which ends with its last client.
    # While it ends it refuses to be made persistent, and a program that
    # reaches it then loses its connection; wait until it has gone.
    wineserver -w 9>&- </dev/null >/dev/null 2>&1
    touch "$prefix/.pixhound-ready"
fi

# The server outlives every wine of the run; its output goes nowhere.
if wineserver -p 9>&- </dev/null >/dev/null 2>&1; then
    # Wine's own services start with the first program; start them here,
    # where their output cannot hold a pipe open.
    wineboot 9>&- </dev/null >/dev/null 2>&1
fi

cat >"$dir/env" <<ENV
export WINEPREFIX='$prefix'
export WINEDEBUG=-all
export DISPLAY='$display'
ENV
