#!/usr/bin/env bash
# Runs PROGRAM with the argument "abort" in FOLDER, which aborts it with its
# queues set up, and prints the path of the core file it dumps. The kernel
# writes the core where /proc/sys/kernel/core_pattern says: a plain pattern
# ("core", "core.%p") puts it in the program's folder, here FOLDER. When the
# pattern sends cores elsewhere (a pipe to a crash collector, an absolute
# folder), GDB's generate-core-file writes the same core from a batch
# session instead, and this script says so on standard error.
#   dump_core.sh PROGRAM FOLDER [GDB]
set -euo pipefail
if [ $# -ne 2 ] && [ $# -ne 3 ]; then
    echo "usage: $0 PROGRAM FOLDER [GDB]" >&2
    exit 2
fi
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
folder=$2 gdb=${3-}

status=0
(cd "$folder" && ulimit -c unlimited && exec "$program" abort) 2>/dev/null || status=$?
if [ "$status" -ne 134 ]; then
    echo "$program abort ended with status $status, where an abort (134) was due" >&2
    exit 1
fi
core=$(find "$folder" -maxdepth 1 -name 'core*' -type f | head -n 1)
if [ -z "$core" ]; then
    if [ -z "$gdb" ]; then
        echo "no core file in the program's folder (core_pattern: $(cat /proc/sys/kernel/core_pattern))," \
            "and no gdb to write one" >&2
        exit 1
    fi
    echo "no core file in the program's folder (core_pattern: $(cat /proc/sys/kernel/core_pattern));" \
        "gdb's generate-core-file writes one instead" >&2
    core=$folder/core
    "$gdb" -batch -nx -ex run -ex "generate-core-file $core" --args "$program" abort >/dev/null 2>&1 || true
    if [ ! -s "$core" ]; then
        echo "gdb wrote no core file either" >&2
        exit 1
    fi
fi
echo "core file: $(basename "$core"), $(du -k "$core" | cut -f1) KiB" >&2
echo "$core"
