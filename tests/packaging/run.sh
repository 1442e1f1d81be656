#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks what a Linux desktop reads of it: the
# files at their places, the desktop entry and the AppStream metainfo by their own validators.
# Usage: tests/packaging/run.sh [build folder]   (default: build, the default preset's)
set -euo pipefail
cd "$(dirname "$0")/../.."
construccion="${1:-build}"
prefijo="$(mktemp -d)"
trap 'rm -rf "$prefijo"' EXIT

cmake --install "$construccion" --prefix "$prefijo" >/dev/null

id=com.brelwyn.morquil
esperados=(
  bin/morquil
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/icons/hicolor/32x32/apps/$id.png
  share/icons/hicolor/128x128/apps/$id.png
  share/icons/hicolor/128x128@2/apps/$id.png
)
fallos=0
for f in "${esperados[@]}"; do
  [[ -f "$prefijo/$f" ]] || { echo "falta $f" >&2; fallos=1; }
done
[[ -x "$prefijo/bin/morquil" ]] || { echo "bin/morquil no es ejecutable" >&2; fallos=1; }

# Each icon has the size of the folder it sits in (the @2 folder holds twice the pixels).
comprobar_tamano() {
  local archivo="$1" lado="$2" medida
  medida="$(identify -format '%wx%h' "$archivo")"
  [[ "$medida" == "${lado}x${lado}" ]] || { echo "$archivo mide $medida, no ${lado}x${lado}" >&2; fallos=1; }
}
comprobar_tamano "$prefijo/share/icons/hicolor/32x32/apps/$id.png" 32
comprobar_tamano "$prefijo/share/icons/hicolor/128x128/apps/$id.png" 128
comprobar_tamano "$prefijo/share/icons/hicolor/128x128@2/apps/$id.png" 256

entrada="$prefijo/share/applications/$id.desktop"
desktop-file-validate "$entrada" || fallos=1
# The entry starts the installed executable, with no arguments.
grep -qx "Exec=\"$prefijo/bin/morquil\"" "$entrada" || { echo "Exec no nombra $prefijo/bin/morquil:" >&2; grep '^Exec' "$entrada" >&2; fallos=1; }
appstreamcli validate --no-net --pedantic "$prefijo/share/metainfo/$id.metainfo.xml" || fallos=1

((fallos == 0)) && echo "instalación y entrada de escritorio correctas"
exit "$fallos"
