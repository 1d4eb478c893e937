#!/bin/sh
# Fuzzes the tools' option parsers; extra arguments go to libFuzzer.
exec "$(dirname "$0")/fuzz.sh" arguments_fuzzer arguments-corpus -max_len=512 "$@"
