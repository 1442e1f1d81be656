#!/usr/bin/env bash
# Host end-to-end tests: the test build (morquil-selftest) under X, driven from outside.
# Usage: tests/host-e2e/run.sh [build-dir]   (default: build). Starts Xvfb when DISPLAY is unset.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
exe="$build/morquil-selftest"
if [[ ! -x "$exe" ]]; then
  echo "ERROR: $exe not found: build it first (cmake --build --preset default)" >&2
  exit 2
fi

xvfb_pid=""
cleanup() { [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [[ -z "${DISPLAY:-}" ]]; then
  exec 3< <(:)  # placeholder so fd 3 exists for -displayfd
  fifo="$(mktemp -u)"; mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -t 30 display_number < "$fifo" || { echo "ERROR: Xvfb did not start" >&2; exit 2; }
  rm -f "$fifo"
  export DISPLAY=":$display_number"
fi

export MORQUIL_SELFTEST_EXE="$exe"
export MORQUIL_E2E_OUT="${MORQUIL_E2E_OUT:-$build/host-e2e}"
# Nothing of the user's session may leak into the tests.
unset WAYLAND_DISPLAY
export NO_AT_BRIDGE=1
cd "$root"
node --test --test-concurrency=1 tests/host-e2e/
echo "screenshots: $MORQUIL_E2E_OUT"
