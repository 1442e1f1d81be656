#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Morquil (page and host) and opens it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
cmake --preset default
cmake --build --preset default -j"$(nproc)"
exec build/morquil
