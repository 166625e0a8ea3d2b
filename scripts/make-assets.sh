#!/usr/bin/env bash
# Builds the asset generator and regenerates the game's pictures and sounds into assets/UI and assets/Audio.
# The output is written to a scratch folder first, so a failed run leaves the committed assets untouched.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$root/build/assets"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSIXDICE_BUILD_TESTS=OFF \
    -DSIXDICE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target sixdice_assetgen
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
"$build/assets/generator/sixdice_assetgen" "$scratch"
for kind in UI Audio; do
    rm -rf "${root:?}/assets/$kind"
    mv "$scratch/$kind" "$root/assets/$kind"
done
echo "Regenerated $root/assets/UI and $root/assets/Audio; commit them with the generator's change."
