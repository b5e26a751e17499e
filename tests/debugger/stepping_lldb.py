"""LLDB's half of the stepping test: imports the formatters from the
checkout, then adds the command step-through-changes, which runs
stepping_program to each change and steps through it instruction by
instruction (stepping out of code without debug information, operator new
and free, which leave the queue as it is), reading the queue through the
formatters at every step. Each state must be the queue before the change
or after it, element for element, or be refused as invalid; the command
prints one verdict a change. stepping.lldb runs it."""

import os


HERE = os.path.dirname(os.path.abspath(__file__))
FORMATTERS = os.path.join(HERE, os.pardir, os.pardir, "debugger", "block_deque_lldb.py")

# Each change of stepping_program, as it changes a list of the elements.
CHANGES = (
    ("push_back 10, opening a block", lambda values: values + [10]),
    ("push_back 11", lambda values: values + [11]),
    ("push_front -1, opening a block", lambda values: [-1] + values),
    ("push_front -2", lambda values: [-2] + values),
    ("pop_front", lambda values: values[1:]),
    ("pop_front, releasing a block", lambda values: values[1:]),
    ("pop_back", lambda values: values[:-1]),
    ("pop_back, releasing a block", lambda values: values[:-1]),
)


def state(target):
    """(elements, None) of a sound queue, or (None, the summary)."""
    queue = target.FindFirstGlobalVariable("stepped")
    summary = queue.GetSummary() or ""
    if not summary.startswith("size="):
        return None, summary
    return [queue.GetChildAtIndex(index).GetValueAsSigned() for index in range(queue.GetNumChildren())], summary


def step_through(target, thread, name, before, after):
    counts = {"before": 0, "refused": 0, "after": 0}
    faults = []
    while thread.GetFrameAtIndex(0).GetFunctionName() == "before_change()":
        thread.StepOut()
    while thread.GetFrameAtIndex(0).GetFunctionName() != "before_change()":
        frame = thread.GetFrameAtIndex(0)
        if not frame.GetLineEntry().GetFileSpec().IsValid():
            thread.StepOut()
        else:
            thread.StepInstruction(False)
        values, summary = state(target)
        if values is None and summary.startswith("invalid Deque"):
            counts["refused"] += 1
        elif values is None:
            faults.append(f"neither sound nor refused: {summary}")
        elif values == before:
            counts["before"] += 1
        elif values == after:
            counts["after"] += 1
        else:
            line = thread.GetFrameAtIndex(0).GetLineEntry()
            faults.append(f"at {line.GetFileSpec().GetFilename()}:{line.GetLine()}, a sound queue that is neither"
                          f" the one before nor the one after: {values}")
    steps = sum(counts.values()) + len(faults)
    if faults:
        return f"{name}: {len(faults)} of {steps} states wrong, the first: {faults[0]}"
    if counts["before"] == 0 or counts["after"] == 0:
        return f"{name}: the steps never showed the queue before and after ({counts})"
    return (f"{name}: every state sound and right, or refused ({steps} steps: {counts['before']} before,"
            f" {counts['refused']} refused, {counts['after']} after)")


def step_through_changes(debugger, command, context, result, internal_dict):
    target = debugger.GetSelectedTarget()
    debugger.SetAsync(False)
    target.BreakpointCreateByName("before_change")
    process = target.LaunchSimple(None, None, os.getcwd())
    target.DeleteAllBreakpoints()
    thread = process.GetSelectedThread()
    values = list(range(10))
    verdicts = []
    for name, change in CHANGES:
        verdicts.append(step_through(target, thread, name, values, change(values)))
        values = change(values)
    result.AppendMessage("\n".join(verdicts))


def __lldb_init_module(debugger, internal_dict):
    debugger.HandleCommand(f"command script import {FORMATTERS}")
    debugger.HandleCommand(f"command script add -o -f {__name__}.step_through_changes step-through-changes")
