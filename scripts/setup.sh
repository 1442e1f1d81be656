#!/usr/bin/env bash
# Installs what Morquil needs on a Debian 12 machine: Debian packages, then the page's npm packages.
# Usage: scripts/setup.sh [run|test]   ("test" adds what the test tiers need)
set -euo pipefail
cd "$(dirname "$0")/.."

modo="${1:-run}"

paquetes_ejecucion=(
  build-essential cmake ninja-build pkg-config ca-certificates openssl
  libgtk-3-dev libwebkit2gtk-4.1-dev libbrotli-dev libcurl4-openssl-dev libssl-dev libidn2-dev nlohmann-json3-dev
  # The faces the page and its printed documents name: the CV's and the documents' Arial, Helvetica
  # and Times (Liberation), the generic families and the window's own widgets (DejaVu), emoji in
  # the teacher's texts. Without DejaVu, fontconfig answers serif and sans-serif with a monospace face.
  fonts-liberation2 fonts-dejavu-core fonts-noto-color-emoji
)
paquetes_pruebas=(
  libgtest-dev googletest
  xvfb xauth x11-utils xdotool imagemagick poppler-utils chromium
  clang libclang-rt-14-dev
  dbus locales
  desktop-file-utils appstream
)

paquetes=("${paquetes_ejecucion[@]}")
if [[ "$modo" == "test" ]]; then paquetes+=("${paquetes_pruebas[@]}"); fi

faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
done
if ((${#faltan[@]})); then
  echo "== Instalando paquetes de Debian: ${faltan[*]}"
  sudo_si_hace_falta=()
  [[ $(id -u) -ne 0 ]] && sudo_si_hace_falta=(sudo)
  "${sudo_si_hace_falta[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_si_hace_falta[@]}" apt-get install -y -q --no-install-recommends "${faltan[@]}"
fi

# The real-window tests type decimals and dates under a Spanish and an English desktop locale too.
if [[ "$modo" == "test" ]]; then
  for regional in es_ES en_US; do
    if ! locale -a 2>/dev/null | grep -qix "$regional.utf8"; then
      echo "== Generando la configuración regional $regional.UTF-8"
      sudo_si_hace_falta=()
      [[ $(id -u) -ne 0 ]] && sudo_si_hace_falta=(sudo)
      "${sudo_si_hace_falta[@]}" localedef -i "$regional" -f UTF-8 "$regional.UTF-8"
    fi
  done
fi

# Node.js 20.19 or newer is needed for the page build (Debian 12's own nodejs 18 is too old).
if ! command -v node >/dev/null 2>&1; then
  echo "ERROR: Node.js no está instalado. Hace falta Node.js 20.19 o posterior (el nodejs 18 de Debian 12 es demasiado antiguo)." >&2
  exit 1
fi
version_node="$(node -p 'process.versions.node')"
if ! node -e 'const [a,b]=process.versions.node.split(".").map(Number); process.exit(a>20||(a===20&&b>=19)?0:1)'; then
  echo "ERROR: Node.js $version_node es demasiado antiguo para construir la página: hace falta 20.19 o posterior." >&2
  exit 1
fi

if [[ ! -d node_modules ]] || [[ package-lock.json -nt node_modules/.package-lock.json ]]; then
  echo "== Instalando paquetes de npm (npm ci)"
  if ! timeout 600 npm ci --no-audit --no-fund; then
    echo "npm ci falló; se reintenta una vez" >&2
    sleep 5
    timeout 600 npm ci --no-audit --no-fund
  fi
fi
echo "== Entorno listo ($modo)"
