#!/bin/sh
# Builds a fuzz target with clang, libFuzzer and AddressSanitizer in
# build/fuzz and runs it on its corpus. Usage, from anywhere:
#   tests/fuzz/fuzz.sh TARGET CORPUS_NAME [libFuzzer options]
# New inputs go to build/fuzz/CORPUS_NAME, the checked-in seeds stay as they
# are; a crash leaves its input in build/fuzz.
set -eu
target=$1
corpus=$2
shift 2
cd "$(dirname "$0")/../.."
bash scripts/install-deps.sh clang libclang-rt-14-dev
cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address" \
    -DPIXHOUND_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz --parallel 2 --target "$target"
mkdir -p "build/fuzz/$corpus"
cd build/fuzz
exec "tests/fuzz/$target" "$corpus" "../../tests/fuzz/$corpus" "$@"
