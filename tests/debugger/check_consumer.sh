#!/usr/bin/env bash
# Builds SOURCE (a file of this folder) with COMPILER as a consumer does,
# against the library given, then has check_debugger.py run gdb or LLDB on
# it. FLAGS are the consumer's: clang++ "-O0 -g" is clang's default debug
# information, which describes a class only where one of its constructors is
# compiled; "-O2 -g" leaves iterators partly optimised out. The compiler is
# named, not taken from the build, since what a debugger can read of
# optimised code differs from one compiler to another.
# With "core" last, the program dumps a core file (dump_core.sh) and the
# debugger reads that, with no process.
#   check_consumer.sh COMPILER FLAGS SOURCE INCLUDE_DIR LIBRARY OUTPUT gdb|lldb DEBUGGER SCRIPT COMMANDS [core]
set -euo pipefail
if [ $# -ne 10 ] && { [ $# -ne 11 ] || [ "${11}" != core ]; }; then
    echo "usage: $0 COMPILER FLAGS SOURCE INCLUDE_DIR LIBRARY OUTPUT gdb|lldb DEBUGGER SCRIPT COMMANDS [core]" >&2
    exit 2
fi
compiler=$1 flags=$2 source=$3 include=$4 library=$5 output=$6
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck disable=SC2086 # the flags are words to split
"$compiler" -std=c++17 $flags -I"$include" "$here/$source" "$library" -o "$output"
if [ $# -eq 11 ]; then
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    gdb=$(command -v gdb || true)
    core=$("$here/dump_core.sh" "$output" "$scratch" ${gdb:+"$gdb"})
    "$here/check_debugger.py" "$7" "$8" "$output" "$9" "${10}" --core "$core"
else
    "$here/check_debugger.py" "$7" "$8" "$output" "$9" "${10}"
fi
