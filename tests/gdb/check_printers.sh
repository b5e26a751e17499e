#!/usr/bin/env bash
# Runs gdb in batch mode on the test program with the printers loaded, and
# compares what it prints after the commands' marker line with the expected
# text. gdb gets a time limit, so that a printer that loops fails the test
# instead of hanging it.
#   check_printers.sh GDB PROGRAM PRINTERS COMMANDS EXPECTED
set -euo pipefail
if [ $# -ne 5 ]; then
    echo "usage: $0 GDB PROGRAM PRINTERS COMMANDS EXPECTED" >&2
    exit 2
fi
gdb=$1 program=$2 printers=$3 commands=$4 expected=$5

status=0
output=$(timeout 120 "$gdb" -batch -nx -ex "source $printers" -x "$commands" "$program" 2>&1) || status=$?
if [ "$status" -eq 124 ]; then
    echo "gdb did not finish within 120 s; it printed:" >&2
    echo "$output" >&2
    exit 1
fi
if grep -E 'Traceback|Python Exception|Error occurred in Python' <<<"$output" >&2; then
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
