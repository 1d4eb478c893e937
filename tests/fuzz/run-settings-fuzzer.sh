#!/bin/sh
# Fuzzes the reader of the settings file; extra arguments go to libFuzzer.
# Its files go to memory where there is a memory file system: on a disk each
# input's writes wait for it. libFuzzer's leak check is left off: run after
# every input that grew the heap, it took nine tenths of the time.
# AddressSanitizer keeps the call stack of every allocation for its
# reports; walked by frame pointers through Qt, which keeps none, the deeper
# frames are whatever lies on the stack, so nearly every allocation adds a
# stack never seen before, the store of them grew without end and each input
# cost more than the one before (half the speed after 50,000 inputs). Two
# frames, the allocating call and its caller, are real and few.
# Freed memory waits in a quarantine of 16 MB, not 256: an input frees far
# less (under 1 MB for the longest), so a use after free within it is still
# caught, and allocations no longer come from memory gone cold (a fifth more
# inputs a second, a sixth of the memory).
export ASAN_OPTIONS="malloc_context_size=2:quarantine_size_mb=16${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
exec "$(dirname "$0")/fuzz.sh" settings_reader_fuzzer settings-corpus -max_len=2048 -detect_leaks=0 "$@"
