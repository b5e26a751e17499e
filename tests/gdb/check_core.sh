#!/usr/bin/env bash
# Has PROGRAM dump a core file (dump_core.sh) and check_printers.sh read it
# in gdb with no process at all.
#   check_core.sh GDB PROGRAM PRINTERS COMMANDS EXPECTED
set -euo pipefail
if [ $# -ne 5 ]; then
    echo "usage: $0 GDB PROGRAM PRINTERS COMMANDS EXPECTED" >&2
    exit 2
fi
gdb=$1 program=$2 printers=$3 commands=$4 expected=$5
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

core=$("$here/dump_core.sh" "$program" "$scratch" "$gdb")
"$here/check_printers.sh" "$gdb" "$program" "$printers" "$commands" "$expected" "$core"
