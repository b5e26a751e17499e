# Steps through each change of stepping_program, instruction by instruction
# (stepping over calls into code without debug information, operator new
# and free, which leave the queue as it is), printing the queue at every
# step: each state must be the queue before the change or after it, element
# for element, or be refused as invalid. The states between a count and the
# store of the element it counts can only be told apart from a sound queue
# if the container stores first; a state that is neither is printed whole.
set pagination off
set width 0
set print elements 0
break before_change
run
# The steps stop where they enter before_change, before its breakpoint.
delete
python
import re

# The queue before each change, and each change applied to a list.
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
SOUND = re.compile(r"^\$\d+ = (empty Deque|Deque with \d+ elements? in \d+ blocks? = \{(.*)\})$")


def state():
    """(elements, None) of a sound queue, or (None, the printed line)."""
    line = gdb.execute("print stepped", to_string=True).strip()
    match = SOUND.match(line)
    if match is None:
        return None, line
    return ([int(value) for value in match.group(2).split(", ")] if match.group(2) else []), line


def step_through(name, before, after):
    while gdb.selected_frame().name() == "before_change":
        gdb.execute("finish", to_string=True)
    counts = {"before": 0, "refused": 0, "after": 0}
    faults = []
    while gdb.selected_frame().name() != "before_change":
        frame = gdb.selected_frame()
        if frame.find_sal().symtab is None:
            gdb.execute("finish", to_string=True)
        else:
            gdb.execute("stepi", to_string=True)
        values, line = state()
        if values is None and "invalid Deque" in line:
            counts["refused"] += 1
        elif values is None:
            faults.append(f"neither sound nor refused: {line}")
        elif values == before:
            counts["before"] += 1
        elif values == after:
            counts["after"] += 1
        else:
            where = gdb.selected_frame().find_sal()
            place = f"{where.symtab.filename.split('/')[-1]}:{where.line}" if where.symtab else "?"
            faults.append(f"at {place}, a sound queue that is neither the one before nor the one after: {line}")
    steps = sum(counts.values()) + len(faults)
    if faults:
        return f"{name}: {len(faults)} of {steps} states wrong, the first: {faults[0]}"
    if counts["before"] == 0 or counts["after"] == 0:
        return f"{name}: the steps never showed the queue before and after ({counts})"
    return (f"{name}: every state sound and right, or refused ({steps} steps: {counts['before']} before,"
            f" {counts['refused']} refused, {counts['after']} after)")


# gdb announces the frames that the steps enter: the verdicts come after them.
values = list(range(10))
verdicts = []
for name, change in CHANGES:
    verdicts.append(step_through(name, values, change(values)))
    values = change(values)
print("--- printed")
print("\n".join(verdicts))
end
# CHECK: {{push_back 10, opening a block: every state sound and right, or refused \(.*\)}}
# CHECK: {{push_back 11: every state sound and right, or refused \(.*\)}}
# CHECK: {{push_front -1, opening a block: every state sound and right, or refused \(.*\)}}
# CHECK: {{push_front -2: every state sound and right, or refused \(.*\)}}
# CHECK: {{pop_front: every state sound and right, or refused \(.*\)}}
# CHECK: {{pop_front, releasing a block: every state sound and right, or refused \(.*\)}}
# CHECK: {{pop_back: every state sound and right, or refused \(.*\)}}
# CHECK: {{pop_back, releasing a block: every state sound and right, or refused \(.*\)}}
