#!/usr/bin/env bash
# Packs PNG pictures into one Windows icon file, each picture stored as it
# is: an icon file may hold PNG data in place of a bitmap.
# Usage: pack-ico.sh OUTPUT.ico PICTURE.png...
set -euo pipefail

out=$1
shift

byte() { printf "\\$(printf '%03o' "$(($1 & 255))")"; }
le16() { byte "$1"; byte "$(($1 >> 8))"; }
le32() { le16 "$(($1 & 65535))"; le16 "$(($1 >> 16))"; }
# A PNG picture's width or height: the big-endian number at that offset of
# its header chunk.
png_number() { od -An -tu1 -j"$2" -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'; }

for png; do
    if [ "$(od -An -tx1 -N8 "$png" | tr -d ' \n')" != 89504e470d0a1a0a ]; then
        echo "pack-ico.sh: $png is not a PNG picture" >&2
        exit 1
    fi
done

tmp="$out.tmp"
{
    le16 0 # reserved
    le16 1 # an icon, not a cursor
    le16 $#
    offset=$((6 + 16 * $#))
    for png; do
        width=$(png_number "$png" 16)
        height=$(png_number "$png" 20)
        size=$(stat -c %s "$png")
        byte "$width" # 256 is written as 0
        byte "$height"
        byte 0 # no palette
        byte 0
        le16 1  # planes
        le16 32 # bits per pixel
        le32 "$size"
        le32 "$offset"
        offset=$((offset + size))
    done
    cat "$@"
} >"$tmp"
mv "$tmp" "$out"
