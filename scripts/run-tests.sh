#!/usr/bin/env bash
# Installs what is needed, checks the formatting, builds pixhound with
# warnings as errors and runs the whole test suite. Extra arguments name
# further presets to test in, e.g. asan or tsan (tsan runs the concurrency
# tests only) or windows (the Windows programs, cross-built, their tests
# under Wine). `run-tests.sh windows` alone tests the Windows build only.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)

presets=(ci "$@")
if [ "${1:-}" = windows ]; then
    presets=(windows)
fi

install_options=()
for preset in "${presets[@]}"; do
    if [ "$preset" = windows ]; then
        install_options=(--windows)
    fi
done
bash scripts/install-deps.sh "${install_options[@]}"
bash scripts/check-format.sh

for preset in "${presets[@]}"; do
    echo "== $preset"
    cmake --preset "$preset"
    cmake --build --preset "$preset" --parallel "$jobs"
    if [ "$preset" = windows ]; then
        # The Wine prefix is made once, before the tests, not inside the first.
        bash scripts/prepare-wine.sh build/windows/wine
    fi
    ctest --preset "$preset" --parallel "$jobs"
done
