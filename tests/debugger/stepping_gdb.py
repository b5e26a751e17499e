"""gdb's half of the stepping test: sources the printers from the checkout,
then adds the command step-through-changes, which runs stepping_program to
each change and steps through it instruction by instruction (stepping out
of code without debug information, operator new and free, which leave the
queue as it is), printing the queue at every step, and prints a verdict a
change (stepping_changes.py). stepping.gdb runs it."""

import os
import re
import sys

import gdb

HERE = os.path.dirname(os.path.abspath(sys._getframe().f_code.co_filename))
sys.path.insert(0, HERE)
import stepping_changes  # noqa: E402

gdb.execute(f"source {os.path.join(HERE, os.pardir, os.pardir, 'debugger', 'block_deque_printers.py')}")

SOUND = re.compile(r"^\$\d+ = (empty Deque|Deque with \d+ elements? in \d+ blocks? = \{(.*)\})$")


def state():
    """(elements, the printed line) of a sound queue, or (None, the line)."""
    line = gdb.execute("print stepped", to_string=True).strip()
    match = SOUND.match(line)
    if match is None:
        return None, line
    return ([int(value) for value in match.group(2).split(", ")] if match.group(2) else []), line


def step_through(verdict):
    while gdb.selected_frame().name() == "before_change":
        gdb.execute("finish", to_string=True)
    while gdb.selected_frame().name() != "before_change":
        if gdb.selected_frame().find_sal().symtab is None:
            gdb.execute("finish", to_string=True)
        else:
            gdb.execute("stepi", to_string=True)
        where = gdb.selected_frame().find_sal()
        verdict.read(*state(), f"{os.path.basename(where.symtab.filename)}:{where.line}" if where.symtab else "?")


class StepThroughChanges(gdb.Command):
    """Steps through every change of stepping_program and prints a verdict a change."""

    def __init__(self):
        super().__init__("step-through-changes", gdb.COMMAND_USER)

    def invoke(self, argument, from_tty):
        gdb.execute("set print elements 0")
        gdb.execute("break before_change", to_string=True)
        gdb.execute("run", to_string=True)
        # The steps stop where they enter before_change, before its breakpoint.
        gdb.execute("delete")
        verdicts = stepping_changes.step_all(step_through)
        # gdb announces the frames that the steps enter: the verdicts come after them.
        print("--- printed")
        print("\n".join(verdicts))


StepThroughChanges()
