#!/usr/bin/env python3
"""Holds the debuggers' deque-blocks to the explorer's picture: for each
queue of queues_program, the explorer builds the same queue from a script
and draws it with `show`, and deque-blocks must print the very same lines.

    check_picture.py EXPLORE gdb|lldb DEBUGGER PROGRAM SCRIPT
"""

import os
import subprocess
import sys
import tempfile

from check_debugger import MARKER, lldb_environment, run


def numbers(first, last):
    return " ".join(str(value) for value in range(first, last + 1))


# Each queue of queues_program, by its name there, and the explorer's
# commands that build it.
QUEUES = {
    # The report's queue: the front at slot 5 of the first of five blocks.
    "report": [f"push_back {numbers(0, 14)}", f"push_front {numbers(-8, -1)}",
               f"push_back {numbers(20, 25)}", f"push_front {numbers(-20, -14)}"],
    # Free slots at both ends of the one block.
    "one_block": [f"push_back {numbers(1, 5)}", "pop_front 2"],
    "empty": [],
    # Twenty blocks: more than either draws in full.
    "tall": [f"push_back {numbers(1, 200)}"],
}

CASE = "--- queue "


def explorer_picture(explore, commands):
    result = subprocess.run([explore], input="\n".join(commands + ["show"]) + "\n", capture_output=True,
                            text=True, timeout=20, check=False)
    if result.returncode != 0 or result.stderr:
        sys.exit(f"{explore} failed (status {result.returncode}): {result.stderr}")
    return result.stdout.splitlines()


def debugger_commands(debugger):
    if debugger == "gdb":
        lines = ["set pagination off", "set width 0", "break stop_for_debugger", "run", "up-silently",
                 f"echo {MARKER}\\n"]
        for name in QUEUES:
            lines += [f"echo {CASE}{name}\\n", f"deque-blocks {name}"]
    else:
        lines = ["b stop_for_debugger", "run", "up", f'script print("{MARKER}")']
        for name in QUEUES:
            lines += [f'script print("{CASE}{name}")', f"deque-blocks {name}"]
    return "\n".join(lines) + "\n"


def debugger_pictures(debugger, path, program, script):
    """Each queue's deque-blocks lines, by the queue's name."""
    with tempfile.NamedTemporaryFile("w", suffix=f".{debugger}") as commands:
        commands.write(debugger_commands(debugger))
        commands.flush()
        if debugger == "gdb":
            environment = dict(os.environ)
            line = [path, "-batch", "-nx", "-ex", f"source {script}", "-x", commands.name, program]
        else:
            environment = lldb_environment(path)
            if environment is None:
                sys.exit(f"{path} cannot run Python scripts (Debian: apt-get install python3-lldb-14)")
            line = [path, "--batch", "--no-lldbinit", "-o", f"command script import {script}",
                    "-s", commands.name, program]
        _, output = run(line, environment, 25)
    pictures, current = {}, None
    lines = output.splitlines()
    for line in lines[lines.index(MARKER) + 1 if MARKER in lines else len(lines):]:
        if line.startswith(CASE):
            current = pictures.setdefault(line[len(CASE):], [])
        elif current is not None and not line.startswith("(lldb) "):
            current.append(line)
    return pictures, output


def main():
    if len(sys.argv) != 6:
        sys.exit(f"usage: {sys.argv[0]} EXPLORE gdb|lldb DEBUGGER PROGRAM SCRIPT")
    explore, debugger, path, program, script = sys.argv[1:]
    pictures, output = debugger_pictures(debugger, path, program, script)
    failed = False
    for name, commands in QUEUES.items():
        drawn = explorer_picture(explore, commands)
        shown = pictures.get(name)
        if shown != drawn:
            failed = True
            print(f"queue {name}: deque-explore's show drew\n  " + "\n  ".join(drawn) +
                  f"\nwhere {debugger}'s deque-blocks printed\n  " + "\n  ".join(shown or ["nothing"]),
                  file=sys.stderr)
    if failed:
        print(f"{debugger} printed, in full:\n{output}", file=sys.stderr)
        sys.exit(1)
    print(f"{debugger}'s deque-blocks drew the explorer's picture of {len(QUEUES)} queues: {', '.join(QUEUES)}")


if __name__ == "__main__":
    main()
