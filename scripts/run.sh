#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything (the media included) and
# starts the game. Extra arguments go to the game. The game folder's
# rwg-defaults.ini points the settings at the bundled media.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default
cmake --build --preset default
exec build/default/game/reedwing "$@"
