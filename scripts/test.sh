#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test.
#   BUILD_DIR (default build) and QUAGMORA_SANITIZE=ON (AddressSanitizer + UBSan) may be set.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build=${BUILD_DIR:-build}
sanitize=${QUAGMORA_SANITIZE:-OFF}
bench=ON
[ "$sanitize" = ON ] && bench=OFF
cmake -S . -B "$build" -G Ninja -DQUAGMORA_SANITIZE="$sanitize" -DQUAGMORA_BENCH="$bench" >/dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
