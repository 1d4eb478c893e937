#!/bin/sh
# Fuzzes the picture decoder; extra arguments go to libFuzzer (-runs=N, -max_total_time=S, ...).
exec "$(dirname "$0")/fuzz.sh" picture_loader_fuzzer loader-corpus -max_len=4096 "$@"
