#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer, Release and ThreadSanitizer trees (CMakePresets.json)
# and runs every test, the layering and format checks among them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
cd "$root"
# build/test: ASan+UBSan; its compile_commands.json is linked at the top for editors and clang tools.
cmake --preset test >/dev/null
cmake --build --preset test
ctest --preset test -j"$(nproc)"
# build/release: every target in Release, where the benchmarks are measured and the optimiser may warn
# or fail alone.
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release -j"$(nproc)"
# build/tsan: the threading tests, the balancing games on several threads, the history's writer thread,
# the solver's threads and the asset generator
# (pango's font threads) again under ThreadSanitizer (only those, to keep CI short).
cmake --preset tsan >/dev/null
cmake --build --preset tsan
ctest --preset tsan -j"$(nproc)"
# The game window on a virtual display: Start and Roll clicked through X events, the picture checked.
"$root/tests/platform/window-smoke.sh" "$root/build/test/src/app/sixdice"
