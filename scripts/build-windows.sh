#!/usr/bin/env bash
# Builds the Windows package: the windows-release preset's pixhound.exe,
# pixhound-find.exe, pixhound-grab.exe and pixhound-target.exe with the sample task folders
# pictures1 to pictures3 beside them and a read-me, zipped into
# dist/pixhound-windows-x64.zip. Every exe must import system DLLs alone,
# so that the folder runs on any Windows as it is unpacked. pixhound-drive.exe,
# which runs the scripted demo for the zip's test (tests/e2e), is built
# beside them and stays out of the zip.
# The sample pictures are drawn by a Qt tool that only the Linux build has
# (the cross build cannot run what it builds), so they come from the
# release preset's `sample_pictures` target.
# Usage: build-windows.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
command -v zip >/dev/null || bash scripts/install-deps.sh --windows

cmake --preset windows-release
cmake --build --preset windows-release --parallel 2 \
    --target pixhound pixhound-find pixhound-grab pixhound-target pixhound-drive
cmake --preset release
cmake --build --preset release --parallel 2 --target sample_pictures

windows=build/windows-release
# The Linux build lays the sample folders beside its pixhound.
linux_pictures=build/release/app
exes=("$windows/app/win32/pixhound.exe" "$windows/tools/pixhound-find/pixhound-find.exe"
      "$windows/tools/pixhound-grab/pixhound-grab.exe"
      "$windows/tools/pixhound-target/pixhound-target.exe")

# The DLLs every Windows has; anything else would have to travel along.
system_dlls='^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|advapi32|ole32|oleaut32|uxtheme|msvcrt|ucrtbase|ws2_32|winmm|version|shlwapi|api-ms-win-[a-z0-9-]+)\.dll$'
for exe in "${exes[@]}"; do
    while read -r dll; do
        if ! grep -qiE "$system_dlls" <<<"$dll"; then
            echo "build-windows.sh: $(basename "$exe") imports $dll, which is no system DLL" >&2
            exit 1
        fi
    done < <(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
done

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
package=$stage/pixhound
mkdir -p "$package"
cp "${exes[@]}" "$package/"
for task in 1 2 3; do
    cp -r "$linux_pictures/pictures$task" "$package/"
done
# Windows' Notepad reads UTF-8 with a byte order mark and CRLF line ends.
{
    printf '\xef\xbb\xbf'
    sed 's/$/\r/' packaging/README-windows.txt
} >"$package/README-windows.txt"

mkdir -p dist
rm -f dist/pixhound-windows-x64.zip
# Names as UTF-8, flagged so, as Windows' own unpacker reads them.
(cd "$stage" && LC_ALL=C.UTF-8 zip -q -r -X -UN=UTF8 "$root/dist/pixhound-windows-x64.zip" pixhound)
echo "dist/pixhound-windows-x64.zip ($(stat -c %s dist/pixhound-windows-x64.zip) bytes)"
