"""LLDB's half of the stepping test: imports the formatters from the
checkout, then adds the command step-through-changes, which runs
stepping_program to each change and steps through it instruction by
instruction (stepping out of code without debug information, operator new
and free, which leave the queue as it is), reading the queue through the
formatters at every step, and prints a verdict a change
(stepping_changes.py). stepping.lldb runs it."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FORMATTERS = os.path.join(HERE, os.pardir, os.pardir, "debugger", "block_deque_lldb.py")
sys.path.insert(0, HERE)
import stepping_changes  # noqa: E402


def state(target):
    """(elements, summary) of a sound queue, or (None, what is printed instead)."""
    queue = target.FindFirstGlobalVariable("stepped")
    summary = queue.GetSummary() or ""
    if not summary.startswith("size="):
        return None, summary
    values = [queue.GetChildAtIndex(index).GetValueAsSigned() for index in range(queue.GetNumChildren())]
    return values, f"{summary} {values}"


def stepper(target, thread):
    def step_through(verdict):
        while thread.GetFrameAtIndex(0).GetFunctionName() == "before_change()":
            thread.StepOut()
        while thread.GetFrameAtIndex(0).GetFunctionName() != "before_change()":
            if not thread.GetFrameAtIndex(0).GetLineEntry().GetFileSpec().IsValid():
                thread.StepOut()
            else:
                thread.StepInstruction(False)
            line = thread.GetFrameAtIndex(0).GetLineEntry()
            verdict.read(*state(target), f"{line.GetFileSpec().GetFilename()}:{line.GetLine()}")
    return step_through


def step_through_changes(debugger, command, context, result, internal_dict):
    target = debugger.GetSelectedTarget()
    debugger.SetAsync(False)
    target.BreakpointCreateByName("before_change")
    process = target.LaunchSimple(None, None, os.getcwd())
    # The steps stop where they enter before_change, before its breakpoint.
    target.DeleteAllBreakpoints()
    result.AppendMessage("\n".join(stepping_changes.step_all(stepper(target, process.GetSelectedThread()))))


def __lldb_init_module(debugger, internal_dict):
    debugger.HandleCommand(f"command script import {FORMATTERS}")
    debugger.HandleCommand(f"command script add -o -f {__name__}.step_through_changes step-through-changes")
