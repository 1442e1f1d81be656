#!/usr/bin/env bash
# Sets up a Debian 12 machine and runs every test tier of Morquil, from fast to real.
# Needs a display for the host tier: .ci/run starts Xvfb; without DISPLAY the host tier starts its own.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test || exit 1

fallidas=()
etapa() {
  local nombre="$1"; shift
  echo
  echo "================ $nombre ================"
  if "$@"; then echo "---- $nombre: bien"; else echo "---- $nombre: FALLÓ"; fallidas+=("$nombre"); fi
}

jobs="$(nproc)"
# Each tier that drives a browser or a window has an outer bound, so a hung one fails instead of
# holding the run.
etapa "página: tipos" npx tsc --noEmit -p tsconfig.json
etapa "página: pruebas unitarias y de componentes" npx vitest run
etapa "página: construcción" npx vite build
etapa "anfitrión: compilación" bash -c "cmake --preset default && cmake --build --preset default -j$jobs"
etapa "anfitrión: instalación y entrada de escritorio" tests/packaging/run.sh build
etapa "anfitrión: pruebas unitarias y de transporte" ctest --preset default --output-on-failure -LE e2e -j"$jobs"
etapa "anfitrión: compilación con ASan+UBSan" bash -c "cmake --preset asan && cmake --build --preset asan -j$jobs"
etapa "anfitrión: pruebas con ASan+UBSan" ctest --preset asan --output-on-failure -LE e2e -j"$jobs"
etapa "página: extremo a extremo en Chromium" timeout -k 30 1200 node --test --test-concurrency=1 tests/e2e/
[[ -x tests/host-e2e/run.sh ]] && etapa "anfitrión: extremo a extremo bajo X" timeout -k 30 900 tests/host-e2e/run.sh
[[ -x tests/host-e2e-portal/run.sh ]] && etapa "anfitrión y portal de prueba: extremo a extremo bajo X" timeout -k 30 1200 tests/host-e2e-portal/run.sh
[[ -x tests/fuzz/run.sh ]] && etapa "transporte: fuzzing breve" timeout -k 30 600 tests/fuzz/run.sh

echo
if ((${#fallidas[@]})); then
  echo "Etapas fallidas: ${fallidas[*]}"
  exit 1
fi
echo "Todas las etapas pasaron."
