#!/bin/sh
# Fuzzes the places a picture matches against the plain rule; extra arguments go to libFuzzer.
exec "$(dirname "$0")/fuzz.sh" match_places_fuzzer match-places-corpus -max_len=4096 "$@"
