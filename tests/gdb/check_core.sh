#!/usr/bin/env bash
# Runs PROGRAM with the argument "abort", which aborts it with its queues set
# up, takes the core file it dumps, and has check_printers.sh read that core
# in gdb with no process at all. The kernel writes the core where
# /proc/sys/kernel/core_pattern says: a plain pattern ("core", "core.%p")
# puts it in the program's folder, here a scratch folder. When the pattern
# sends cores elsewhere (a pipe to a crash collector, an absolute folder),
# gdb's generate-core-file writes the same core from a batch session instead,
# and this script says so.
#   check_core.sh GDB PROGRAM PRINTERS COMMANDS EXPECTED
set -euo pipefail
if [ $# -ne 5 ]; then
    echo "usage: $0 GDB PROGRAM PRINTERS COMMANDS EXPECTED" >&2
    exit 2
fi
gdb=$1 program=$2 printers=$3 commands=$4 expected=$5
here=$(cd "$(dirname "$0")" && pwd)
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
(cd "$scratch" && ulimit -c unlimited && exec "$program" abort) 2>/dev/null || status=$?
if [ "$status" -ne 134 ]; then
    echo "$program abort ended with status $status, where an abort (134) was due" >&2
    exit 1
fi
core=$(find "$scratch" -maxdepth 1 -name 'core*' -type f | head -n 1)
if [ -z "$core" ]; then
    echo "no core file in the program's folder (core_pattern: $(cat /proc/sys/kernel/core_pattern));" \
        "gdb's generate-core-file writes one instead"
    core=$scratch/core
    "$gdb" -batch -nx -ex run -ex "generate-core-file $core" --args "$program" abort >/dev/null 2>&1 || true
    if [ ! -s "$core" ]; then
        echo "gdb wrote no core file either" >&2
        exit 1
    fi
fi
echo "core file: $(basename "$core"), $(du -k "$core" | cut -f1) KiB"
"$here/check_printers.sh" "$gdb" "$program" "$printers" "$commands" "$expected" "$core"
