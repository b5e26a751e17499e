#!/usr/bin/env bash
# Has PROGRAM dump a core file (tests/gdb/dump_core.sh, which falls back on
# GDB's generate-core-file where the kernel puts cores elsewhere) and
# check_formatters.sh read it in LLDB with no process at all.
#   check_core.sh LLDB PROGRAM MODULE COMMANDS EXPECTED [GDB]
set -euo pipefail
if [ $# -ne 5 ] && [ $# -ne 6 ]; then
    echo "usage: $0 LLDB PROGRAM MODULE COMMANDS EXPECTED [GDB]" >&2
    exit 2
fi
lldb=$1 program=$2 module=$3 commands=$4 expected=$5 gdb=${6-}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

core=$("$here/../gdb/dump_core.sh" "$program" "$scratch" ${gdb:+"$gdb"})
"$here/check_formatters.sh" "$lldb" "$program" "$module" "$commands" "$expected" "$core"
