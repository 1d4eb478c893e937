#!/usr/bin/env bash
# Installs what is needed, checks the formatting, builds pixhound with
# warnings as errors and runs the whole test suite. Extra arguments name
# further presets to test in, e.g. asan or tsan (tsan runs the concurrency
# tests only).
# `run-tests.sh windows` instead cross-builds the Windows programs and runs
# their tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)

if [ "${1:-}" = windows ]; then
    bash scripts/install-deps.sh --windows
    bash scripts/check-format.sh
    echo "== windows"
    cmake --preset windows
    cmake --build --preset windows --parallel "$jobs"
    # The Wine prefix is made once, before the tests, not inside the first.
    bash scripts/prepare-wine.sh build/windows/wine
    ctest --preset windows --parallel "$jobs"
    exit 0
fi

bash scripts/install-deps.sh
bash scripts/check-format.sh
for preset in ci "$@"; do
    echo "== $preset"
    cmake --preset "$preset"
    cmake --build --preset "$preset" --parallel "$jobs"
    ctest --preset "$preset" --parallel "$jobs"
done
