"""What the stepping test of each debugger shares: the changes that
stepping_program makes, in order, and the verdict on the states a debugger
read while it stepped through one. stepping_gdb.py and stepping_lldb.py
step, each in its debugger, and read the queue through its scripts."""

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

# The elements before the first change.
FIRST = list(range(10))


class Verdict:
    """The states read while stepping through one change: each must be the
    queue before it, the queue after it, or refused."""

    def __init__(self, name, before, after):
        self.name = name
        self.before = before
        self.after = after
        self.counts = {"before": 0, "refused": 0, "after": 0}
        self.faults = []

    def read(self, values, text, place):
        """One state: `values`, the elements of a sound queue, or None with
        `text` what the debugger printed instead; `place`, where the step
        stopped, names a fault."""
        if values is None and "invalid Deque" in text:
            self.counts["refused"] += 1
        elif values is None:
            self.faults.append(f"at {place}, neither sound nor refused: {text}")
        elif values == self.before:
            self.counts["before"] += 1
        elif values == self.after:
            self.counts["after"] += 1
        else:
            self.faults.append(f"at {place}, a sound queue that is neither the one before nor the one after: {text}")

    def __str__(self):
        steps = sum(self.counts.values()) + len(self.faults)
        if self.faults:
            return f"{self.name}: {len(self.faults)} of {steps} states wrong, the first: {self.faults[0]}"
        if self.counts["before"] == 0 or self.counts["after"] == 0:
            return f"{self.name}: the steps never showed the queue before and after ({self.counts})"
        return (f"{self.name}: every state sound and right, or refused ({steps} steps: {self.counts['before']}"
                f" before, {self.counts['refused']} refused, {self.counts['after']} after)")


def step_all(step_through):
    """The verdict on each change, in order: step_through(verdict) steps
    through the next change, reading each state into the verdict."""
    values, verdicts = FIRST, []
    for name, change in CHANGES:
        verdict = Verdict(name, values, change(values))
        step_through(verdict)
        verdicts.append(str(verdict))
        values = change(values)
    return verdicts
