#!/bin/sh
# Fuzzes the reader of the settings file; extra arguments go to libFuzzer.
exec "$(dirname "$0")/fuzz.sh" settings_reader_fuzzer settings-corpus -max_len=2048 "$@"
