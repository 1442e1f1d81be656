#!/usr/bin/env bash
# The page's features and the portal transport through the real window: a test build of the host
# whose portal origin is a fake portal on 127.0.0.1, trusted through a test CA compiled into it.
# Usage: tests/host-e2e-portal/run.sh [build-dir]   (default: build-e2e). Starts Xvfb when DISPLAY is unset.
# Environment: MORQUIL_E2E_PORTAL_PORT (default 47443; the fake portal listens there, so it must be
# free), MORQUIL_E2E_TIMEOUT_MS (the build's total request time limit, default 4000, short so that a
# portal that never answers is seen quickly), MORQUIL_E2E_OUT (screenshots).
# Needs: cmake, ninja, openssl, Node.js, Xvfb, imagemagick (import), dbus-daemon, poppler-utils, and
# xdotool for the print and typing tests (skipped without it).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build-e2e}"
port="${MORQUIL_E2E_PORTAL_PORT:-47443}"
timeout_ms="${MORQUIL_E2E_TIMEOUT_MS:-4000}"
certs="$build/portal-certs"

# --- test CA and server certificate for 127.0.0.1 ---------------------------------------------------
make_certs() {
  rm -rf "$certs"; mkdir -p "$certs"
  local curve=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
  (
    cd "$certs"
    openssl req -x509 "${curve[@]}" -keyout ca.key -out ca.pem -days 365 \
      -subj '/CN=Morquil portal de prueba CA (e2e)' \
      -addext 'basicConstraints=critical,CA:TRUE' -addext 'keyUsage=critical,keyCertSign,cRLSign' 2>/dev/null
    openssl req "${curve[@]}" -keyout servidor.key -out servidor.csr -subj '/CN=127.0.0.1' 2>/dev/null
    printf '%s\n' 'subjectAltName=IP:127.0.0.1' 'basicConstraints=CA:FALSE' \
      'keyUsage=critical,digitalSignature' 'extendedKeyUsage=serverAuth' > ext.cnf
    openssl x509 -req -in servidor.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out servidor.pem \
      -days 365 -extfile ext.cnf 2>/dev/null
    rm -f servidor.csr ca.srl ca.key  # the CA signs nothing more: its key is not kept
  )
}
if [[ ! -s "$certs/servidor.pem" || ! -s "$certs/ca.pem" ]] ||
   ! openssl x509 -checkend 86400 -noout -in "$certs/servidor.pem" >/dev/null; then
  echo "== test CA and certificate for 127.0.0.1 in $certs"
  make_certs
fi

# --- the test build ---------------------------------------------------------------------------------
echo "== configuring and building morquil-selftest in $build (portal https://127.0.0.1:$port)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMORQUIL_BUILD_TESTS=OFF -DMORQUIL_SELF_TEST=ON -DMORQUIL_WITH_VELM=ON \
  "-DVELM_BASE_URL=https://127.0.0.1:$port" "-DVELM_EXTRA_CA_FILE=$certs/ca.pem" \
  "-DVELM_TOTAL_TIMEOUT_MS=$timeout_ms" >/dev/null
cmake --build "$build" --target morquil-selftest -j"$(nproc)"

# --- a display ------------------------------------------------------------------------------------
xvfb_pid=""
bus_pid=""
fifo=""
cleanup() {
  [[ -n "$bus_pid" ]] && kill "$bus_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  [[ -n "$fifo" ]] && rm -f "$fifo"
  return 0
}
trap cleanup EXIT
if [[ -z "${DISPLAY:-}" ]]; then
  fifo="$(mktemp -u)"; mkfifo "$fifo"
  # Xvfb writes its display number on fd 3, here the fifo.
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -t 30 display_number < "$fifo" || { echo "ERROR: Xvfb did not start" >&2; exit 2; }
  export DISPLAY=":$display_number"
fi

# A session bus of our own: the print dialog asks for one, and an autolaunched bus (with the
# accessibility services it starts) would outlive the tests.
{ read -r DBUS_SESSION_BUS_ADDRESS; read -r bus_pid; } < <(dbus-daemon --session --fork --nopidfile \
  --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS

export MORQUIL_SELFTEST_EXE="$build/morquil-selftest"
export MORQUIL_E2E_PORTAL_PORT="$port"
export MORQUIL_E2E_PORTAL_CERTS="$certs"
export MORQUIL_E2E_TIMEOUT_MS="$timeout_ms"
export MORQUIL_E2E_OUT="${MORQUIL_E2E_OUT:-$build/host-e2e-portal}"
unset WAYLAND_DISPLAY
export NO_AT_BRIDGE=1
# The portal is on loopback: no proxy of the user's session may stand in between.
unset HTTP_PROXY HTTPS_PROXY ALL_PROXY http_proxy https_proxy all_proxy
cd "$root"
node --test --test-concurrency=1 tests/host-e2e-portal/
echo "screenshots: $MORQUIL_E2E_OUT"
