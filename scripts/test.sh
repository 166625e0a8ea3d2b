#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer, Release and ThreadSanitizer trees and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSIXDICE_SANITIZE=address >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
# Every target in Release, where the benchmarks are measured and the optimiser may warn or fail alone.
release="$root/build/release"
cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$release"
ctest --test-dir "$release" --output-on-failure -j"$(nproc)"
# The threading tests and the asset generator (pango's font threads) again under ThreadSanitizer
# (only those, to keep CI short).
tsan="$root/build/tsan"
cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSIXDICE_SANITIZE=thread -DSIXDICE_BUILD_BENCH=OFF >/dev/null
cmake --build "$tsan" --target engine_threading_test ads_threading_test asset_tests sixdice_assetgen
ctest --test-dir "$tsan" -R "Threaded|Asset" --output-on-failure -j"$(nproc)"
# The game window on a virtual display: Start and Roll clicked through X events, the picture checked.
"$root/tests/platform/window-smoke.sh" "$build/src/app/sixdice"
