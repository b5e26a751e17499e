#!/usr/bin/env bash
# Builds consumer_program.cpp with clang++ as a consumer does, against the
# library given, then has check_debugger.py run gdb or LLDB on it. FLAGS are
# the consumer's: "-O0 -g" is clang's default debug information, which
# describes a class only where one of its constructors is compiled.
#   check_clang_consumer.sh CLANG FLAGS INCLUDE_DIR LIBRARY OUTPUT gdb|lldb DEBUGGER SCRIPT COMMANDS
set -euo pipefail
if [ $# -ne 9 ]; then
    echo "usage: $0 CLANG FLAGS INCLUDE_DIR LIBRARY OUTPUT gdb|lldb DEBUGGER SCRIPT COMMANDS" >&2
    exit 2
fi
clang=$1 flags=$2 include=$3 library=$4 output=$5
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck disable=SC2086 # the flags are words to split
"$clang" -std=c++17 $flags -I"$include" "$here/consumer_program.cpp" "$library" -o "$output"
"$here/check_debugger.py" "$6" "$7" "$output" "$8" "$9"
