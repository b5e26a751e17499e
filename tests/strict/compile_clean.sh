#!/usr/bin/env bash
# Compiles SOURCE with COMPILER at every optimisation level under the
# warnings that strict consumers turn on, any warning an error. Some warnings
# (-Wnull-dereference) come only from the optimiser, so each level is a
# compilation of its own.
#   compile_clean.sh COMPILER INCLUDE_DIR SOURCE
set -euo pipefail
if [ $# -ne 3 ]; then
    echo "usage: $0 COMPILER INCLUDE_DIR SOURCE" >&2
    exit 2
fi
compiler=$1 include=$2 source=$3
warnings=(-Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Wnull-dereference -Werror)
status=0
for level in -O0 -O1 -O2 -O3 -Os; do
    if "$compiler" -std=c++17 "$level" "${warnings[@]}" -I"$include" -c "$source" -o /dev/null; then
        echo "$compiler $level: clean"
    else
        echo "$compiler $level: the warnings above" >&2
        status=1
    fi
done
exit "$status"
