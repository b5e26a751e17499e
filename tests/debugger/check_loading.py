#!/usr/bin/env python3
"""Loads the gdb printers or the LLDB formatters each way a user may, then
checks what the debugger prints of queues_program against the CHECK lines of
loading.gdb or loading.lldb, through check_debugger.py's comparison.

gdb: `source` on the command line, a ~/.gdbinit, a `python` block that runs
`source`, and a Python script run with -x that runs `source` through
gdb.execute. LLDB: `command script import` on the command line, in a
~/.lldbinit, and in a command file read with `command source`.

    check_loading.py gdb GDB PROGRAM PRINTERS COMMANDS
    check_loading.py lldb LLDB PROGRAM FORMATTERS COMMANDS
"""

import os
import sys
import tempfile

import check_debugger


def gdb_ways(folder, gdb, script, commands):
    """(name, command line, home folder) of each way gdb loads the printers."""
    def written(name, text):
        path = os.path.join(folder, name)
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
        return path

    home = os.path.join(folder, "home")
    os.mkdir(home)
    written("home/.gdbinit", f"source {script}\n")
    python_block = written("python_block.gdb", f'python\ngdb.execute("source {script}")\nend\n')
    nested = written("nested.py", f'import gdb\n\ngdb.execute("source {script}")\n')
    plain = [gdb, "-batch", "-nx"]
    return (
        ("the command line", plain + ["-ex", f"source {script}", "-x", commands], None),
        ("~/.gdbinit", [gdb, "-batch", "-x", commands], home),
        ("a python block", plain + ["-x", python_block, "-x", commands], None),
        ("gdb.execute in a script run with -x", plain + ["-x", nested, "-x", commands], None),
    )


def lldb_ways(folder, lldb, script, commands):
    """(name, command line, home folder) of each way LLDB imports the formatters."""
    home = os.path.join(folder, "home")
    os.mkdir(home)
    with open(os.path.join(home, ".lldbinit"), "w", encoding="utf-8") as file:
        file.write(f"command script import {script}\n")
    importer = os.path.join(folder, "import.lldb")
    with open(importer, "w", encoding="utf-8") as file:
        file.write(f"command script import {script}\n")
    settings = ["-O", "settings set interpreter.stop-command-source-on-error false",
                "-O", "settings set interpreter.echo-comment-commands false"]
    return (
        ("the command line", [lldb, "--batch", "--no-lldbinit"] + settings
         + ["-o", f"command script import {script}", "-s", commands], None),
        ("~/.lldbinit", [lldb, "--batch"] + settings + ["-s", commands], home),
        ("command source", [lldb, "--batch", "--no-lldbinit"] + settings
         + ["-o", f"command source {importer}", "-s", commands], None),
    )


def main():
    if len(sys.argv) != 6 or sys.argv[1] not in ("gdb", "lldb"):
        sys.exit(__doc__)
    debugger, path, program, script, commands = sys.argv[1:]
    checks = check_debugger.expectations(commands)
    environment = dict(os.environ)
    if debugger == "lldb":
        environment = check_debugger.lldb_environment(path)
        if environment is None:
            sys.exit(f"{path} cannot run Python scripts (Debian: apt-get install python3-lldb-14)")
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        ways = (gdb_ways if debugger == "gdb" else lldb_ways)(folder, path, os.path.abspath(script), commands)
        for name, line, home in ways:
            run_environment = dict(environment, HOME=home) if home else environment
            status, output = check_debugger.run(line + [program], run_environment, 25)
            printed = check_debugger.printed_lines(debugger, output)
            errors = check_debugger.python_errors(debugger, output.splitlines())
            if errors:
                problem = "a script raised a Python error:\n  " + "\n  ".join(errors)
            elif printed is None:
                problem = f"the debugger never printed the marker line ({check_debugger.MARKER})"
            else:
                problem = check_debugger.compare(commands, checks, printed)
            if problem:
                failures += 1
                print(f"loaded from {name}: {problem}\n{debugger} (status {status}) printed:\n{output}",
                      file=sys.stderr)
            else:
                print(f"loaded from {name}: {debugger} printed the {len(checks)} lines checked")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
