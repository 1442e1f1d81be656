#!/usr/bin/env bash
# Builds the portal transport's libFuzzer targets with clang and runs each one briefly.
# Usage: tests/fuzz/run.sh [seconds per target, default 20]
set -euo pipefail
cd "$(dirname "$0")/../.."

segundos="${1:-${FUZZ_SECONDS:-20}}"
build="${FUZZ_BUILD_DIR:-build-fuzz}"

CC=clang CXX=clang++ cmake -S tests/fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"

for target in route decode; do
  corpus="$build/corpus-$target"
  mkdir -p "$corpus"
  extra=()
  [[ -f "tests/fuzz/$target.dict" ]] && extra+=("-dict=tests/fuzz/$target.dict")
  echo "== fuzz_$target: ${segundos}s"
  # libFuzzer reports every new unit; its log is kept, and shown whole only when it fails.
  registro="$build/fuzz_$target.log"
  if ! "$build/fuzz_$target" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/crash-$target-" "${extra[@]}" "$corpus" "tests/fuzz/corpus/$target" >"$registro" 2>&1; then
    tail -n 60 "$registro"
    echo "== fuzz_$target: FALLO (registro completo en $registro)"
    exit 1
  fi
  grep -E '^(#[0-9]+\s+DONE|Done [0-9]+ runs)' "$registro" | tail -n 2
done
echo "== fuzzing: sin fallos"
