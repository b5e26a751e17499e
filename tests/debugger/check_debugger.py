#!/usr/bin/env python3
"""Runs gdb or LLDB in batch mode on a command file and checks what it
prints against the CHECK lines written in that file beside each command:

    print queue[3]
    # CHECK: $2 = -17

Both debuggers read a line that starts with # as a comment. Every line the
debugger prints after the file's marker line (--- printed) must be the next
CHECK line, in order, and every CHECK line must be printed: a line more or
a line less fails, as a difference from a whole expected transcript would.
LLDB's echo of each command it runs is not compared, since the command
itself stands just above its CHECK lines; addresses of eight hex digits or
more are written 0xADDRESS, since they differ from one build to another.
Where a line differs from one compiler or optimisation to another, a CHECK
line may hold a regular expression between {{ and }}, as FileCheck reads
it: the rest of the line is matched as written.

The command files reach into std::list by libstdc++'s names to damage a
queue; when DEQUE_STANDARD_LIBRARY is libc++, as in a build with clang++
-stdlib=libc++, those names are turned into libc++'s before the debugger
reads the file (LIBCXX_NAMES).

The debugger runs under a time limit (--time-limit, below the test's own
limit in CTest), so that a script that loops fails the test and shows what
the debugger printed until then.

    check_debugger.py gdb GDB PROGRAM PRINTERS COMMANDS [--core CORE] [--time-limit S]
    check_debugger.py lldb LLDB PROGRAM MODULE COMMANDS [--core CORE] [--time-limit S]
    check_debugger.py --probe-lldb LLDB    succeeds when LLDB can run Python
"""

import argparse
import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

MARKER = "--- printed"

# libstdc++'s names of std::list's members and types, as the command files
# and their CHECK lines spell them, and libc++'s for the same, in the order
# they are replaced.
LIBCXX_NAMES = (
    ("blocks._M_impl._M_node._M_size", "blocks.__size_alloc_.__value_"),
    ("_M_impl._M_node", "__end_"),
    ("block._M_node", "block.__ptr_"),
    ("_M_next", "__next_"),
    ("_M_prev", "__prev_"),
    ("sizeof(std::__detail::_List_node_base)", "sizeof(std::__list_node_base<DequeBlock, void*>)"),
    ("(std::__detail::_List_node_base *)", "(std::__list_node_base<DequeBlock, void *>::__link_pointer)"),
    ("(std::size_t)", "(unsigned long)"),
)
CHECK = re.compile(r"^\s*# CHECK:(?: (.*))?$")


def python_works(lldb, environment):
    """Whether LLDB's embedded Python can import LLDB's own module."""
    result = subprocess.run(
        [lldb, "--batch", "--no-lldbinit", "-o", "script print('lldb-python-' + 'works')"],
        capture_output=True, text=True, env=environment, timeout=10, check=False)
    return "lldb-python-works" in result.stdout.splitlines()


def lldb_environment(lldb):
    """The environment in which LLDB runs Python, or None when it cannot.

    Debian 12's python3-lldb-14 installs LLDB's module in
    /usr/lib/llvm-14/lib/python3.11/dist-packages, but lldb-14 looks for it
    through /usr/lib/python3/dist-packages/lldb, a link to an empty folder,
    and then fails with "No module named 'lldb.embedded_interpreter'". When
    that happens, the module's own folder beside LLDB goes on PYTHONPATH.

    LLDB's embedded Python finds its home through the python3 on PATH, so
    the folder of the interpreter running this script, when it put its own
    there (pyenv, a virtual environment), is left out of LLDB's PATH."""
    environment = dict(os.environ)
    own = {os.path.join(prefix, "bin") for prefix in (sys.prefix, sys.base_prefix) if prefix != "/usr"}
    environment["PATH"] = os.pathsep.join(
        folder for folder in environment.get("PATH", "").split(os.pathsep) if folder not in own)
    if python_works(lldb, environment):
        return environment
    real = os.path.realpath(shutil.which(lldb) or lldb)
    prefix = os.path.dirname(os.path.dirname(real))
    for folder in sorted(glob.glob(os.path.join(prefix, "lib", "python3*", "dist-packages"))):
        if os.path.isfile(os.path.join(folder, "lldb", "embedded_interpreter.py")):
            environment["PYTHONPATH"] = os.pathsep.join(filter(None, [folder, os.environ.get("PYTHONPATH")]))
            if python_works(lldb, environment):
                return environment
    return None


def expectations(commands):
    """The CHECK lines after the marker, each as (line number, text)."""
    checks, marker_seen = [], False
    with open(commands, encoding="utf-8") as lines:
        for number, line in enumerate(lines, start=1):
            marker_seen = marker_seen or MARKER in line
            match = CHECK.match(line.rstrip("\n"))
            if match and marker_seen:
                checks.append((number, match.group(1) or ""))
    if not marker_seen:
        sys.exit(f"{commands}: no marker line ({MARKER}) to start the comparison")
    if not checks:
        sys.exit(f"{commands}: no CHECK lines after the marker")
    return checks


def for_standard_library(commands, folder):
    """The command file to run: `commands` itself; under libc++, the file
    written for libc++ beside it (NAME.libc++.gdb for NAME.gdb), where what
    the debugger reads differs more than by names, else a copy in `folder`
    that names libc++'s members."""
    if os.environ.get("DEQUE_STANDARD_LIBRARY", "libstdc++") != "libc++":
        return commands
    stem, extension = os.path.splitext(commands)
    if os.path.isfile(f"{stem}.libc++{extension}"):
        return f"{stem}.libc++{extension}"
    with open(commands, encoding="utf-8") as file:
        text = file.read()
    for libstdcxx, libcxx in LIBCXX_NAMES:
        text = text.replace(libstdcxx, libcxx)
    translated = os.path.join(folder, os.path.basename(commands))
    with open(translated, "w", encoding="utf-8") as file:
        file.write(text)
    return translated


def command_line(arguments):
    if arguments.debugger == "gdb":
        line = [arguments.path, "-batch", "-nx", "-ex", f"source {arguments.script}", "-x", arguments.commands,
                arguments.program]
        return line + ([arguments.core] if arguments.core else [])
    line = [arguments.path, "--batch", "--no-lldbinit",
            "-O", "settings set interpreter.stop-command-source-on-error false",
            "-O", "settings set interpreter.echo-comment-commands false",
            "-o", f"command script import {arguments.script}", "-s", arguments.commands, arguments.program]
    return line + (["--core", arguments.core] if arguments.core else [])


def run(line, environment, limit):
    """(status, output) of the debugger, or exits the check when it does
    not finish within `limit` seconds, printing what it printed by then."""
    # A session of its own, so that the debugged program goes with it.
    process = subprocess.Popen(line, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               text=True, errors="replace", env=environment, start_new_session=True)
    try:
        output, _ = process.communicate(timeout=limit)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        output, _ = process.communicate()
        print(f"{line[0]} did not finish within {limit} s; it printed:\n{output}", file=sys.stderr)
        sys.exit(1)
    return process.returncode, output


def python_errors(debugger, output):
    """Lines that show a script's own Python error. A gdb xmethod refuses a
    call (a position out of range) by raising gdb.GdbError, which gdb
    reports as a Python exception: those are the scripts' answers."""
    if debugger == "gdb":
        pattern = re.compile(r"Traceback|Python Exception|Error occurred in Python")
        return [line for line in output if pattern.search(line) and "<class 'gdb.GdbError'>" not in line]
    pattern = re.compile(r"Traceback|module importing failed")
    return [line for line in output if pattern.search(line)]


def printed_lines(debugger, output):
    lines = output.splitlines()
    start = next((at for at, line in enumerate(lines) if line == MARKER), None)
    if start is None:
        return None
    printed = lines[start + 1:]
    if debugger == "lldb":
        printed = [line for line in printed if not line.startswith("(lldb) ")]
    return [re.sub(r"\b0x[0-9a-f]{8,16}\b", "0xADDRESS", line) for line in printed]


def matches(expected, line):
    """Whether `line` is the CHECK line `expected`: the same text, but where
    `expected` holds {{regular expressions}}."""
    if "{{" not in expected:
        return line == expected
    pattern = "".join(re.escape(part) if at % 2 == 0 else f"(?:{part})"
                      for at, part in enumerate(re.split(r"\{\{(.*?)\}\}", expected)))
    return re.fullmatch(pattern, line) is not None


def compare(commands, checks, printed):
    """The first difference between the CHECK lines and what was printed, in
    words, or None."""
    for at, (number, expected) in enumerate(checks):
        if at >= len(printed):
            return f"{commands}:{number}: expected\n  {expected}\nbut the debugger printed nothing more"
        if not matches(expected, printed[at]):
            return f"{commands}:{number}: expected\n  {expected}\nbut the debugger printed\n  {printed[at]}"
    if len(printed) > len(checks):
        extra = "\n  ".join(printed[len(checks):len(checks) + 5])
        return f"{commands}: after its last CHECK line, the debugger printed more:\n  {extra}"
    return None


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--probe-lldb":
        sys.exit(0 if lldb_environment(sys.argv[2]) else 1)
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("debugger", choices=("gdb", "lldb"))
    parser.add_argument("path", help="the debugger to run")
    parser.add_argument("program")
    parser.add_argument("script", help="the printers (gdb) or formatters (LLDB) to load")
    parser.add_argument("commands", help="the command file, with its CHECK lines")
    parser.add_argument("--core", help="a core file of the program, read with no process")
    parser.add_argument("--time-limit", type=float, default=25, help="seconds the debugger may take")
    arguments = parser.parse_args()

    folder = tempfile.TemporaryDirectory()
    arguments.commands = for_standard_library(arguments.commands, folder.name)
    checks = expectations(arguments.commands)
    environment = dict(os.environ)
    if arguments.debugger == "lldb":
        environment = lldb_environment(arguments.path)
        if environment is None:
            sys.exit(f"{arguments.path} cannot run Python scripts (Debian: apt-get install python3-lldb-14)")
    status, output = run(command_line(arguments), environment, arguments.time_limit)
    errors = python_errors(arguments.debugger, output.splitlines())
    printed = printed_lines(arguments.debugger, output)
    if errors:
        problem = "a script raised a Python error:\n  " + "\n  ".join(errors)
    elif printed is None:
        problem = f"the debugger never printed the marker line ({MARKER})"
    else:
        problem = compare(arguments.commands, checks, printed)
    if problem:
        print(f"{problem}\n{arguments.debugger} (status {status}) printed, in full:\n{output}", file=sys.stderr)
        sys.exit(1)
    print(f"{arguments.debugger} printed the {len(checks)} lines that {os.path.basename(arguments.commands)} checks")


if __name__ == "__main__":
    main()
