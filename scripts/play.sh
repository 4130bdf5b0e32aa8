#!/usr/bin/env bash
# Installs what is missing, builds the game (release) and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD=${ZV_PLAY_BUILD_DIR:-build-release}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_TESTS=OFF -DZV_BENCH=OFF > /dev/null
# Everything the game needs: the binary, the content copy and the art, models and sounds that the
# content tools make at build time.
cmake --build "$BUILD" ${JOBS:+-j "$JOBS"}
exec "$BUILD/zelvora" "$@"
