#!/usr/bin/env bash
# Runs LLDB in batch mode on the test program (and its core file, if given)
# with the formatters imported, and compares what it prints after the commands' marker line with the
# expected text, addresses written as 0xADDRESS since they differ from one
# compiler to another. LLDB gets a time limit, so that a formatter that
# loops fails the test instead of hanging it.
#   check_formatters.sh LLDB PROGRAM MODULE COMMANDS EXPECTED [CORE]
#   check_formatters.sh --probe LLDB    succeeds when LLDB can run Python
set -euo pipefail

# Whether LLDB's embedded Python can import LLDB's own module.
python_works() {
    "$1" --batch --no-lldbinit -o "script print('lldb-python-' + 'works')" 2>&1 | grep -qx 'lldb-python-works'
}

# Debian 12's python3-lldb-14 installs LLDB's module in
# /usr/lib/llvm-14/lib/python3.11/dist-packages, but lldb-14 looks for it
# through /usr/lib/python3/dist-packages/lldb, a link to an empty folder,
# and then fails with "No module named 'lldb.embedded_interpreter'". When
# that happens, the module's own folder beside LLDB is put on PYTHONPATH.
use_python_beside() {
    local lldb=$1 real folder
    python_works "$lldb" && return 0
    real=$(readlink -f "$(command -v "$lldb")")
    for folder in "${real%/bin/*}"/lib/python3*/dist-packages; do
        if [ -f "$folder/lldb/embedded_interpreter.py" ]; then
            export PYTHONPATH="$folder${PYTHONPATH:+:$PYTHONPATH}"
            python_works "$lldb" && return 0
        fi
    done
    return 1
}

if [ "${1-}" = --probe ] && [ $# -eq 2 ]; then
    use_python_beside "$2"
    exit
fi
if [ $# -ne 5 ] && [ $# -ne 6 ]; then
    echo "usage: $0 LLDB PROGRAM MODULE COMMANDS EXPECTED [CORE], or $0 --probe LLDB" >&2
    exit 2
fi
lldb=$1 program=$2 module=$3 commands=$4 expected=$5
core=()
if [ $# -eq 6 ]; then
    core=(--core "$6")
fi

if ! use_python_beside "$lldb"; then
    echo "$lldb cannot run Python scripts (Debian: apt-get install python3-lldb-14)" >&2
    exit 1
fi
status=0
output=$(timeout 120 "$lldb" --batch --no-lldbinit -O 'settings set interpreter.stop-command-source-on-error false' \
    -o "command script import $module" -s "$commands" "$program" "${core[@]}" 2>&1) || status=$?
if [ "$status" -eq 124 ]; then
    echo "lldb did not finish within 120 s; it printed:" >&2
    echo "$output" >&2
    exit 1
fi
if grep -E 'Traceback|module importing failed' <<<"$output" >&2; then
    echo "the formatters raised a Python error or were not imported (above)" >&2
    exit 1
fi
printed=$(sed -n '/^--- printed$/,$p' <<<"$output" | tail -n +2 | sed -E 's/0x[0-9a-f]{16}/0xADDRESS/g')
if ! diff -u --label expected --label printed "$expected" - <<<"$printed"; then
    echo "lldb (status $status) printed, in full:" >&2
    echo "$output" >&2
    exit 1
fi
echo "lldb printed the expected ${expected##*/}: $(wc -l <"$expected") lines"
