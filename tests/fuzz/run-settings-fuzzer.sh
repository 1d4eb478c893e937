#!/bin/sh
# Fuzzes the reader of the settings file; extra arguments go to libFuzzer.
# Its files go to memory where there is a memory file system: on a disk each
# input's writes wait for it. libFuzzer's leak check is left off: Qt keeps
# what it parsed of each file it read, which every input's new file names
# add to, and the check, run after every input that grew the heap, took
# nine tenths of the time.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
exec "$(dirname "$0")/fuzz.sh" settings_reader_fuzzer settings-corpus -max_len=2048 -detect_leaks=0 "$@"
