#!/usr/bin/env bash
# Has PROGRAM dump a core file (dump_core.sh, which falls back on GDB's
# generate-core-file where the kernel puts cores elsewhere) and
# check_debugger.py read it in gdb or LLDB with no process at all.
#   check_core.sh gdb|lldb DEBUGGER PROGRAM SCRIPT COMMANDS [GDB]
set -euo pipefail
if [ $# -ne 5 ] && [ $# -ne 6 ]; then
    echo "usage: $0 gdb|lldb DEBUGGER PROGRAM SCRIPT COMMANDS [GDB]" >&2
    exit 2
fi
kind=$1 debugger=$2 program=$3 script=$4 commands=$5 gdb=${6-}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

core=$("$here/dump_core.sh" "$program" "$scratch" ${gdb:+"$gdb"})
"$here/check_debugger.py" "$kind" "$debugger" "$program" "$script" "$commands" --core "$core"
