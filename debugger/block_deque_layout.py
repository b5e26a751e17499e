"""What the gdb printers and the LLDB formatters know of a Deque's layout,
whichever debugger reads it: the checks that a queue's fields and its list
of blocks agree, the bounded walk along that list, and the deque-blocks
picture.

Nothing here reads memory. Each debugger's script reads a queue's four
fields itself and hands over its list of blocks as an object with:

    head, first, last   the addresses of the list's head node and of its
                        first and last nodes
    counted             the node count the list keeps, or None where the
                        standard library keeps none
    links_of(node)      the node's (next, prev) links, raising Invalid when
                        they cannot be read
"""

# Number of slots in every block.
BLOCK_SIZE = 10

# The most blocks a walk visits, whatever the queue's fields say: a queue of
# max_size() elements has about 2^31 / 10 blocks, far more than anyone
# prints, so this only guards against a count that is wrong.
WALK_LIMIT = 1_000_000

# The most blocks deque-blocks draws; a taller queue is drawn as its first
# and last half of this many, as deque-explore draws it.
PICTURE_BLOCKS = 16

# The most blocks an iterator's printer walks from each end of its queue to
# find its block's number, so that showing an iterator costs the same at
# 10^7 elements as at 10. Every block further in is full, so an iterator
# there still shows its element and slot, without the block's number.
NEAR_END_BLOCKS = 8

# A queue's fields, in the order Queue takes them and its one-line
# complaint shows those that can be read.
FIELD_NAMES = ("len", "nblocks", "head_pos", "tail_pos")


class Invalid(Exception):
    """What is wrong with a queue, in words that go straight to the user."""


class Queue:
    """A Deque's fields, read once and checked against each other and
    against its list, without walking the list."""

    def __init__(self, length, nblocks, head_pos, tail_pos, read_list):
        # read_list() reads the list of blocks; it is called only once the
        # slots are known to be slots, so that a queue with both faults is
        # reported by the first.
        self.len = length
        self.nblocks = nblocks
        self.head_pos = head_pos
        self.tail_pos = tail_pos
        for name, slot in (("head_pos", self.head_pos), ("tail_pos", self.tail_pos)):
            if slot >= BLOCK_SIZE:
                raise Invalid(f"{name} {slot} is not a slot (0 to {BLOCK_SIZE - 1})")
        self.blocks = read_list()
        if self.blocks.first == 0 or self.blocks.last == 0:
            raise Invalid("its list of blocks is not set up (null links)")
        self.check_counts()
        self.check_list_ends()

    def check_counts(self):
        if self.nblocks == 0:
            if self.len != 0:
                raise Invalid(f"len is {self.len} with no blocks")
            if self.head_pos != 0 or self.tail_pos != BLOCK_SIZE - 1:
                raise Invalid(f"an empty queue has head_pos 0 and tail_pos {BLOCK_SIZE - 1}")
            return
        if self.nblocks == 1 and self.head_pos > self.tail_pos:
            raise Invalid("its one block has head_pos after tail_pos")
        held = self.nblocks * BLOCK_SIZE - self.head_pos - (BLOCK_SIZE - 1 - self.tail_pos)
        if self.len != held:
            raise Invalid(
                f"len {self.len} does not match: {self.nblocks} blocks from head_pos {self.head_pos}"
                f" to tail_pos {self.tail_pos} hold {held} elements"
            )

    def check_list_ends(self):
        blocks = self.blocks
        if blocks.counted is not None and blocks.counted != self.nblocks:
            raise Invalid(f"its list holds {blocks.counted} blocks, where nblocks is {self.nblocks}")
        list_empty = blocks.first == blocks.head
        if list_empty != (self.nblocks == 0):
            state = "empty" if list_empty else "not empty"
            raise Invalid(f"its list is {state}, where nblocks is {self.nblocks}")
        if self.nblocks == 0:
            return
        if blocks.links_of(blocks.first)[1] != blocks.head:
            raise Invalid("its first block does not link back to its own list (a byte copy of another queue?)")
        if blocks.links_of(blocks.last)[0] != blocks.head:
            raise Invalid("its last block does not link on to its own list")

    def slots_in(self, index):
        """The first and last slot that hold elements in block `index`."""
        first = self.head_pos if index == 0 else 0
        last = self.tail_pos if index == self.nblocks - 1 else BLOCK_SIZE - 1
        return first, last

    def walk(self, forward=True, count=None):
        """Yields (index, node) for `count` blocks (all of them by default)
        from the front, or from the back when not `forward`, checking that
        every node links back to the one before it."""
        blocks = self.blocks
        count = min(self.nblocks if count is None else count, self.nblocks, WALK_LIMIT)
        before, node = blocks.head, blocks.first if forward else blocks.last
        for step in range(count):
            index = step if forward else self.nblocks - 1 - step
            next_node, prev_node = blocks.links_of(node)
            if (prev_node if forward else next_node) != before:
                neighbour = "its list's head" if step == 0 else f"block {index - 1 if forward else index + 1}"
                raise Invalid(f"the links between {neighbour} and block {index} disagree")
            # A block is an end block exactly when the list ends after it, so
            # that a count that is too high never shows an end block's free
            # slots as elements.
            at_list_end = (next_node if forward else prev_node) == blocks.head
            if at_list_end != (step == self.nblocks - 1):
                if at_list_end:
                    raise Invalid(f"its list ends after {step + 1} blocks, where nblocks is {self.nblocks}")
                raise Invalid(f"its list goes on past nblocks {self.nblocks}")
            yield index, node
            before, node = node, next_node if forward else prev_node

    def index_of(self, wanted, near_ends=None):
        """The number of the block held by list node `wanted`, or None when
        the list does not hold it among the `near_ends` blocks at either end
        (all blocks by default). The search goes from both ends at once, so
        that a block near the back is found as soon as one near the front."""
        count = self.nblocks if near_ends is None else min(near_ends, self.nblocks)
        fronts, backs = self.walk(count=count), self.walk(forward=False, count=count)
        for (front_index, front_node), (back_index, back_node) in zip(fronts, backs):
            if front_node == wanted:
                return front_index
            if back_node == wanted:
                return back_index
            if front_index >= back_index:
                break
        return None

    def links_back(self, node):
        """Whether the neighbours of list node `node` link back to it, as they
        do while the list holds it."""
        next_node, prev_node = self.blocks.links_of(node)
        return self.blocks.links_of(next_node)[1] == node and self.blocks.links_of(prev_node)[0] == node


def describe_invalid(problem, read_field):
    """The one line that says why a queue cannot be shown, with whichever of
    its fields can be read: read_field(name) gives a field's number, or None
    when it cannot be read."""
    fields = []
    for name in FIELD_NAMES:
        number = read_field(name)
        if number is not None:
            fields.append(f"{name} {number}")
    return f"invalid Deque: {problem}" + (f" ({', '.join(fields)})" if fields else "")


def read_blocks(queue, values_in, reading_errors=(Invalid,)):
    """The blocks deque-blocks draws, each as (number, {slot: value text}),
    and what stopped the reading early, if anything. values_in(index, node)
    reads a block's elements; an exception among `reading_errors` stops the
    reading where it happens."""
    shown = []
    half = PICTURE_BLOCKS // 2
    all_fit = queue.nblocks <= PICTURE_BLOCKS
    try:
        for index, node in queue.walk(count=queue.nblocks if all_fit else half):
            shown.append((index, values_in(index, node)))
        if not all_fit:
            tail = [(index, values_in(index, node)) for index, node in queue.walk(forward=False, count=half)]
            shown.extend(reversed(tail))
    except reading_errors as problem:
        return shown, f"the rest cannot be shown: {problem}"
    return shown, None


def draw_blocks(queue, shown, problem):
    """deque-explore's picture of the queue: `shown` holds, for each block
    drawn, its number and the values in the slots that hold elements."""
    lines = [f"len {queue.len}, nblocks {queue.nblocks}"]
    if queue.nblocks == 0:
        return lines + ["no blocks"]
    if not shown:
        return lines + [problem]
    widths = [1] * BLOCK_SIZE
    for _, values in shown:
        for slot, value in values.items():
            widths[slot] = max(widths[slot], len(value))
    number_width = len(str(shown[-1][0]))
    indent = len("block ") + number_width + len(" [ ")

    def mark(slot, label):
        column = indent + sum(widths[: slot + 1]) + slot - 1
        return " " * column + f"^ {label} {slot}"

    lines.append(" " * indent + " ".join(str(slot).rjust(widths[slot]) for slot in range(BLOCK_SIZE)))
    for at, (index, values) in enumerate(shown):
        if at > 0 and index != shown[at - 1][0] + 1:
            first, last = shown[at - 1][0] + 1, index - 1
            if first == last:
                lines.append(" " * indent + f"... block {first} left out")
            else:
                lines.append(" " * indent + f"... {last - first + 1} blocks left out: {first} to {last}")
        cells = (values.get(slot, ".").rjust(widths[slot]) for slot in range(BLOCK_SIZE))
        lines.append(f"block {str(index).rjust(number_width)} [ " + " ".join(cells) + " ]")
        if index == 0:
            lines.append(mark(queue.head_pos, "head_pos"))
        if index == queue.nblocks - 1:
            lines.append(mark(queue.tail_pos, "tail_pos"))
    return lines + ([problem] if problem else [])
