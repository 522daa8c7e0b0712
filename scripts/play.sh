#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the game. Arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target quagmora
exec build/app/quagmora "$@"
