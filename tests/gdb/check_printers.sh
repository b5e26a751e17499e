#!/usr/bin/env bash
# Runs gdb in batch mode on the test program (and its core file, if given)
# with the printers loaded, and compares what it prints after the commands'
# marker line with the expected text. gdb gets a time limit, 120 s unless
# DEQUE_GDB_TIME_LIMIT says otherwise, so that a printer that loops fails the
# test instead of hanging it.
#   check_printers.sh GDB PROGRAM PRINTERS COMMANDS EXPECTED [CORE]
set -euo pipefail
if [ $# -ne 5 ] && [ $# -ne 6 ]; then
    echo "usage: $0 GDB PROGRAM PRINTERS COMMANDS EXPECTED [CORE]" >&2
    exit 2
fi
gdb=$1 program=$2 printers=$3 commands=$4 expected=$5
core=("${@:6}")
limit=${DEQUE_GDB_TIME_LIMIT:-120}

status=0
output=$(timeout "$limit" "$gdb" -batch -nx -ex "source $printers" -x "$commands" "$program" "${core[@]}" 2>&1) ||
    status=$?
if [ "$status" -eq 124 ]; then
    echo "gdb did not finish within $limit s; it printed:" >&2
    echo "$output" >&2
    exit 1
fi
# An xmethod refuses a call (a position out of range) by raising gdb.GdbError,
# which gdb reports as a Python exception; any other one is a printer's fault.
if grep -v "Python Exception <class 'gdb.GdbError'>" <<<"$output" |
    grep -E 'Traceback|Python Exception|Error occurred in Python' >&2; then
    echo "a printer raised a Python error (above)" >&2
    exit 1
fi
printed=$(sed -n '/^--- printed$/,$p' <<<"$output" | tail -n +2)
if ! diff -u --label expected --label printed "$expected" - <<<"$printed"; then
    echo "gdb (status $status) printed, in full:" >&2
    echo "$output" >&2
    exit 1
fi
echo "gdb printed the expected ${expected##*/}: $(wc -l <"$expected") lines"
