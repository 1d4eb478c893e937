#!/bin/sh
# Fuzzes the picture finder against the plain rule; extra arguments go to libFuzzer.
exec "$(dirname "$0")/fuzz.sh" matcher_fuzzer matcher-corpus -max_len=8192 "$@"
