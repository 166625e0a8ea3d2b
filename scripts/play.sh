#!/usr/bin/env bash
# Installs what is missing, builds the release tree (build/release, CMakePresets.json) and starts the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
(cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target sixdice)
exec "$root/build/release/src/app/sixdice" "$@"
