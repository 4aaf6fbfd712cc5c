#!/usr/bin/env bash
# Installs what is missing, builds everything (the media included) and
# starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default
cmake --build --preset default
game=build/default/game
# As a setup program would: point the settings at the bundled media, once.
"$game/reedwing" --setup-media "$PWD/$game/media"
exec "$game/reedwing" "$@"
