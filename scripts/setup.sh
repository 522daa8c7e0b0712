#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need. Idempotent: it asks apt
# only for what is missing, and runs apt-get update only when something is.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libbullet-dev libbox2d-dev libsdl2-dev libsdl2-mixer-dev
  nlohmann-json3-dev libsqlite3-dev sqlite3 libglm-dev libstb-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  libegl1 libgl1-mesa-dri libgl-dev
  # the fuzzing build (fuzz/): clang and its libFuzzer runtime
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
echo "setup: installing ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
