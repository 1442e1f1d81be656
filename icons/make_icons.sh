#!/usr/bin/env bash
# Draws Morquil's icons (ImageMagick): the window icon's raw pixels and the packaging files.
# Run it again after changing the drawing; the outputs are committed.
set -euo pipefail
cd "$(dirname "$0")"

draw() {  # size output
  local s=$1 r stroke
  r=$((s / 6)); stroke=$(( s / 11 > 1 ? s / 11 : 1 ))
  convert -size "${s}x${s}" xc:none \
    -fill '#0f766e' -draw "roundrectangle 0,0,$((s - 1)),$((s - 1)),$r,$r" \
    -fill none -stroke white -strokewidth "$stroke" -draw \
    "polyline $((s * 22 / 100)),$((s * 74 / 100)) $((s * 22 / 100)),$((s * 28 / 100)) $((s / 2)),$((s * 58 / 100)) $((s * 78 / 100)),$((s * 28 / 100)) $((s * 78 / 100)),$((s * 74 / 100))" \
    -define png:color-type=6 "$2"
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for s in 16 24 32 48 64 128 256 512; do draw "$s" "$tmp/$s.png"; done
cp "$tmp/32.png" 32x32.png
cp "$tmp/128.png" 128x128.png
cp "$tmp/256.png" 128x128@2x.png
# The window icon: 32 x 32, 8-bit RGBA, 4,096 bytes of raw pixels.
convert "$tmp/32.png" -depth 8 rgba:32x32.rgba
# Windows icon: the six sizes of the executable's icon group, in its order.
convert "$tmp/32.png" "$tmp/16.png" "$tmp/24.png" "$tmp/48.png" "$tmp/64.png" "$tmp/256.png" icon.ico
# Apple icon: PNG entries ic07 (128), ic08 (256), ic09 (512).
python3 - "$tmp" <<'PY'
import struct, sys
d = sys.argv[1]
entries = b''
for kind, size in ((b'ic07', 128), (b'ic08', 256), (b'ic09', 512)):
    data = open(f'{d}/{size}.png', 'rb').read()
    entries += kind + struct.pack('>I', len(data) + 8) + data
open('icon.icns', 'wb').write(b'icns' + struct.pack('>I', len(entries) + 8) + entries)
PY
ls -l
