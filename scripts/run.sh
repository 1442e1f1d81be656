#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Morquil (page and host) and opens it. Installs and builds only
# what the program needs; the test tiers' packages and binaries come with scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
# Only the program: the release preset builds no test, test build or benchmark.
cmake --preset release
cmake --build --preset release --target morquil -j"$(nproc)"
exec build-release/morquil
