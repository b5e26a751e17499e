"""What the gdb printers and the LLDB formatters know of a Deque's layout,
whichever debugger reads it: the checks that a queue's fields and its list
of blocks agree, the bounded walk along that list, what an iterator
designates, and the deque-blocks picture.

Nothing here reads memory, and nothing here restates the container's
layout: each debugger's script reads from the program's debug information
how many slots a block has (the length of DequeBlock's array member,
slots_member), reads a queue's four fields itself and hands over its list
of blocks as an object with:

    head, first, last   the addresses of the list's head node and of its
                        first and last nodes
    counted             the node count the list keeps, or None where the
                        standard library keeps none
    int_size            the size of an element
    links_of(node)      the node's (next, prev) links, raising Invalid when
                        they cannot be read
    slot_address(node, slot)
                        the address of a slot of the node's block
"""

# The most blocks a walk visits, whatever the queue's fields say, unless the
# user raises it (gdb: set deque-walk-limit; LLDB: deque-walk-limit). It
# guards against a count that is wrong, and bounds the wait: gdb and LLDB
# walk about 100,000 blocks a second. An element further in than this from
# the nearer end is not read; the lookup says why instead.
WALK_LIMIT = 1_000_000

# The most blocks deque-blocks draws; a taller queue is drawn as its first
# and last half of this many, as deque-explore draws it (the debugger tests
# hold the two pictures equal).
PICTURE_BLOCKS = 16

# What deque-blocks says of itself, in both debuggers' help.
BLOCKS_COMMAND_HELP = f"""Draw a Deque's blocks: deque-blocks EXPRESSION

Prints every block of the queue with all its slots, the elements in the
slots that hold them and a dot in each free slot, and marks head_pos in the
first block and tail_pos in the last. A queue of more than {PICTURE_BLOCKS} blocks is
drawn as its first and last {PICTURE_BLOCKS // 2}. EXPRESSION is a Deque or a pointer to one."""

# The most blocks an iterator's printer walks from each end of its queue to
# find its block's number, so that showing an iterator costs the same at
# 10^7 elements as at 10. Every block further in is full, so an iterator
# there still shows its element and slot, without the block's number.
NEAR_END_BLOCKS = 8

# A queue's fields, in the order Queue takes them and its one-line
# complaint shows those that can be read.
FIELD_NAMES = ("len", "nblocks", "head_pos", "tail_pos")


class BlockSlots:
    """Where a DequeBlock keeps its slots, as the program's debug
    information describes the block: its one array member, `offset` bytes
    into the block, of `size` elements."""

    def __init__(self, name, offset, size):
        self.name = name
        self.offset = offset
        self.size = size


NO_SLOTS = ("the program's debug information describes no DequeBlock with an array of slots,"
            " which says how many slots a block has")


def slots_member(members):
    """The BlockSlots of a DequeBlock whose data members the debug
    information describes as (name, offset in bytes, array length or None
    when the member is no array); UnknownLayout when it has no one array."""
    arrays = [BlockSlots(name, offset, length) for name, offset, length in members if length is not None]
    if len(arrays) != 1 or arrays[0].size <= 0:
        raise UnknownLayout(NO_SLOTS)
    return arrays[0]


class ListLayout:
    """How one standard library lays out std::list, in the names of its
    debug information: what the debuggers' scripts need to find a list's
    head node, its nodes' links and count, and an iterator's node. A node
    holds its two links (a `node_base`), then its value, the block's slots."""

    def __init__(self, library, head, next_link, prev_link, counted, iterator_node):
        self.library = library
        # The members that lead from the list to its head node.
        self.head = head
        # A node's links.
        self.next_link = next_link
        self.prev_link = prev_link
        # The members that lead from the list to its count of nodes; None
        # where the library keeps no count.
        self.counted = counted
        # An iterator's member that points at its node.
        self.iterator_node = iterator_node


# The layouts that the printers and formatters read: libstdc++'s (GCC's, and
# Linux's default) and libc++'s (LLVM's: macOS, Android, clang++
# -stdlib=libc++). Older libstdc++ lists keep no count, hence its absence is
# allowed there.
LIST_LAYOUTS = (
    ListLayout("libstdc++", ("_M_impl", "_M_node"), "_M_next", "_M_prev", ("_M_impl", "_M_node", "_M_size"),
               "_M_node"),
    ListLayout("libc++", ("__end_",), "__next_", "__prev_", ("__size_alloc_", "__value_"), "__ptr_"),
)


def layout_of(has_member):
    """The ListLayout whose head members `has_member(names)` finds in a
    list; UnknownLayout when none of them is there."""
    for list_layout in LIST_LAYOUTS:
        if has_member(list_layout.head):
            return list_layout
    raise UnknownLayout(UNKNOWN_LIST)


def iterator_layout_of(has_member):
    """The ListLayout whose iterator member `has_member(name)` finds in a
    std::list iterator; UnknownLayout when none is there."""
    for list_layout in LIST_LAYOUTS:
        if has_member(list_layout.iterator_node):
            return list_layout
    raise UnknownLayout(UNKNOWN_LIST)


UNKNOWN_LIST = ("its std::list is laid out neither as libstdc++'s nor as libc++'s,"
                " the two standard libraries whose lists these scripts read")


def slots_offset(links_size, int_size, block_slots):
    """Where a list node's first slot lies: after the node's two links,
    aligned as an int, the block starts; its slots lie where `block_slots`
    (a BlockSlots) says within it."""
    return (links_size + int_size - 1) // int_size * int_size + block_slots.offset


class Invalid(Exception):
    """What is wrong with a queue, in words that go straight to the user."""


class Unknown(Exception):
    """What cannot be told of an iterator where the optimiser kept too
    little of it, as opposed to what is wrong with it."""


class UnknownLayout(Unknown):
    """A standard library whose std::list these scripts do not know: no
    fault of the queue or the iterator, which may well be valid."""


class Unreadable(Exception):
    """Why a queue cannot be read at all here (optimised away, or no memory
    behind its address), as opposed to read and found wrong."""


class Queue:
    """A Deque's fields, read once and checked against each other and
    against its list, without walking the list."""

    def __init__(self, length, nblocks, head_pos, tail_pos, block_size, read_list):
        # block_size is the number of slots in a block, from the debug
        # information (slots_member). read_list() reads the list of blocks;
        # it is called only once the slots are known to be slots, so that a
        # queue with both faults is reported by the first.
        self.block_size = block_size
        self.len = length
        self.nblocks = nblocks
        self.head_pos = head_pos
        self.tail_pos = tail_pos
        for name, slot in (("head_pos", self.head_pos), ("tail_pos", self.tail_pos)):
            if slot >= block_size:
                raise Invalid(f"{name} {slot} is not a slot (0 to {block_size - 1})")
        self.blocks = read_list()
        if self.blocks.first == 0 or self.blocks.last == 0:
            raise Invalid("its list of blocks is not set up (null links)")
        self.check_counts()
        self.check_list_ends()
        self.check_end_blocks()

    def check_counts(self):
        if self.nblocks == 0:
            if self.len != 0:
                raise Invalid(f"len is {self.len} with no blocks")
            # Where a new queue's fields leave the first push at either end.
            if self.head_pos != 0 or self.tail_pos != self.block_size - 1:
                raise Invalid(f"an empty queue has head_pos 0 and tail_pos {self.block_size - 1}")
            return
        if self.nblocks == 1 and self.head_pos > self.tail_pos:
            raise Invalid("its one block has head_pos after tail_pos")
        held = self.nblocks * self.block_size - self.head_pos - (self.block_size - 1 - self.tail_pos)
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

    def check_end_blocks(self):
        """Walks NEAR_END_BLOCKS blocks in from each end, checking the links
        both ways. A push or a pop changes the list at an end, so a queue
        caught in the middle of one (another thread stopped inside it, or a
        step through it) is refused here, before any element is shown; the
        blocks further in are checked as they are read."""
        for forward in (True, False):
            for _ in self.walk(forward=forward, count=NEAR_END_BLOCKS):
                pass

    def slots_in(self, index):
        """The first and last slot that hold elements in block `index`."""
        first = self.head_pos if index == 0 else 0
        last = self.tail_pos if index == self.nblocks - 1 else self.block_size - 1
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

    def place_of(self, position):
        """The block number and slot of the element at `position`: the
        arithmetic of Deque::place_of in src/deque.h, which a debugger
        cannot call where there is no process (a core file), applied to the
        first block's count of elements, read as the block views read it."""
        if not 0 <= position < self.len:
            raise Invalid(f"position {position} is not below the size {self.len}")
        len_in_head = self.slots_in(0)[1] - self.head_pos + 1
        if position < len_in_head:
            return 0, position + self.head_pos
        past_first_block = position - len_in_head
        return past_first_block // self.block_size + 1, past_first_block % self.block_size

    def route_to(self, index, raise_limit):
        """(forward, steps): whether block `index` is reached from the front,
        and in how many steps. Invalid when that is further than WALK_LIMIT,
        saying how to raise it (`raise_limit`, the debugger's command)."""
        forward = index < self.nblocks - index
        steps = index + 1 if forward else self.nblocks - index
        if steps > WALK_LIMIT:
            raise Invalid(
                f"block {index} is {steps} blocks from the nearer end of the list, further than the"
                f" {WALK_LIMIT} that a lookup walks: `{raise_limit} {steps}` walks there")
        return forward, steps

    def node_of(self, index, raise_limit):
        """The list node of block `index`, reached from the nearer end of the
        list. A block further in than WALK_LIMIT blocks is not walked to:
        Invalid says so, and how to raise the limit (`raise_limit`, the
        debugger's command for it)."""
        forward, steps = self.route_to(index, raise_limit)
        node = None
        for _, node in self.walk(forward=forward, count=steps):
            pass
        return node

    def element_address(self, position, raise_limit):
        """The address of the element at `position`."""
        index, slot = self.place_of(position)
        return self.blocks.slot_address(self.node_of(index, raise_limit), slot)

    def index_holding(self, address):
        """(block number, list node, slot) of the block among the NEAR_END_BLOCKS
        at either end whose slots hold `address`, or None."""
        count = min(NEAR_END_BLOCKS, self.nblocks)
        for walk in (self.walk(count=count), self.walk(forward=False, count=count)):
            for index, node in walk:
                offset = address - self.blocks.slot_address(node, 0)
                if offset % self.blocks.int_size == 0 and 0 <= offset // self.blocks.int_size <= self.block_size:
                    return index, node, offset // self.blocks.int_size
        return None


class IteratorFields:
    """What a debugger read of an iterator: the addresses of its element, of
    its block's list node and of its queue's list, each None where the
    optimiser kept no value the debugger can read; where a node's first
    slot lies from the node's start, from the iterator's own types; and the
    number of slots in a block, from the debug information."""

    def __init__(self, element, node, blocks, slots_offset, block_size):
        self.element = element
        self.node = node
        self.blocks = blocks
        self.slots_offset = slots_offset
        self.block_size = block_size


class IteratorReader:
    """How a debugger's script reads what an iterator leads to."""

    def queue_of(self, blocks):
        """The Queue whose list is at address `blocks`; Invalid when it is
        read and found wrong, Unreadable when it cannot be read."""
        raise NotImplementedError

    def element_at(self, address):
        """The element at `address`, as an int; Invalid when it cannot be read."""
        raise NotImplementedError

    def int_size(self):
        raise NotImplementedError


class IteratorPlace:
    """Where an iterator is: its words (`text`), and the address of the
    element it designates, or None where it designates none (end(), a
    removed element), so that *it refuses to read it."""

    def __init__(self, text, element=None):
        self.text = text
        self.element = element


def place_of_iterator(fields, reader):
    """What the iterator designates, in the words both debuggers print,
    found from its element pointer, its list node and its queue. Invalid
    when it cannot be a valid iterator; Unknown when the optimiser left too
    little of it to tell; where it left some fields unknown, the words say
    what cannot be told.

    An element's value is shown, and *it reads it, only where the queue was
    read, found sound and found to hold that slot: a slot whose queue cannot
    be read, or is not sound, may hold an element that was removed since,
    or the end() after the back element, and is shown by its address alone."""
    element, node, blocks = fields.element, fields.node, fields.blocks
    if element is None:
        if node is None and blocks is None:
            raise Unknown("optimized out")
        raise Unknown("optimized out: the program keeps no address of its element here")
    if element == 0:
        if not blocks:
            return IteratorPlace("with no element: default-constructed, or end() of an empty queue")
        raise Invalid("it designates no element, yet belongs to a queue")
    if blocks == 0:
        raise Invalid("it designates an element, yet belongs to no queue")
    if blocks is None:
        return place_without_queue(fields, "its queue is optimized out", reader)
    try:
        queue = reader.queue_of(blocks)
    except Unreadable as why:
        return place_without_queue(fields, str(why), reader)
    except Invalid as problem:
        check_readable(element, f"its queue is an {problem}", reader, lead="")
        return IteratorPlace(f"into the slot at {element:#x}; its queue is an {problem}")
    if node is None:
        found = queue.index_holding(element)
        if found is None:
            return slot_alone(fields, f"its block is optimized out and not among the {NEAR_END_BLOCKS} at either end",
                              reader)
        index, node, slot = found
    else:
        offset = element - queue.blocks.slot_address(node, 0)
        slot = offset // queue.blocks.int_size
        if offset % queue.blocks.int_size or not 0 <= slot <= queue.block_size:
            raise Invalid("its element is not in its block")
        index = queue.index_of(node, NEAR_END_BLOCKS)
    return place_in_queue(queue, element, index, node, slot, reader)


def place_in_queue(queue, element, index, node, slot, reader):
    """The iterator's place, given its block's number (None where the
    search among the blocks at either end did not find it) and its slot."""
    if index is None:
        if queue.nblocks > 2 * NEAR_END_BLOCKS and queue.links_back(node):
            # Every slot of a block in the middle holds an element, and
            # the slot after its last is no end().
            far = f"a block more than {NEAR_END_BLOCKS} blocks from either end"
            if slot == queue.block_size:
                return IteratorPlace(f"past the last slot of {far}, so at no element")
            return IteratorPlace(f"to {reader.element_at(element)}, slot {slot} of {far}", element)
        return IteratorPlace(
            f"into slot {slot} of a block that its queue no longer holds (removed, or the queue moved)")
    first, last = queue.slots_in(index)
    if first <= slot <= last:
        return IteratorPlace(f"to {reader.element_at(element)}, block {index}, slot {slot}", element)
    if index == queue.nblocks - 1 and slot == last + 1:
        return IteratorPlace(f"at end(), block {index}, slot {slot}")
    return IteratorPlace(f"into block {index}, slot {slot}, which holds no element (removed, or a stale end())")


def place_without_queue(fields, why, reader):
    """The place of an iterator whose queue cannot be read: its slot, when
    its block's node is known, and never a value, since only the queue tells
    whether the slot still holds an element. The slot after a full block can
    only be an end()."""
    slot = slot_in_node(fields, reader)
    if slot == fields.block_size:
        return IteratorPlace(
            f"at end(), slot {fields.block_size} of its block ({why}, so its block's number is unknown)")
    return slot_alone(fields, why, reader, slot)


def slot_in_node(fields, reader):
    """The iterator's slot in its block's node, or None where the node or
    where its slots lie is unknown, or the element is not in the node."""
    if fields.node is None or fields.slots_offset is None:
        return None
    slot, rest = divmod(fields.element - (fields.node + fields.slots_offset), reader.int_size())
    return slot if rest == 0 and 0 <= slot <= fields.block_size else None


def check_readable(element, why, reader, lead="and "):
    """Invalid when there is no memory behind `element`, which then cannot
    be a slot of any queue."""
    try:
        reader.element_at(element)
    except Invalid as problem:
        raise Invalid(f"{problem}, {lead}{why}" if lead else why) from None


def slot_alone(fields, why, reader, slot=None):
    """The slot without a value, for an iterator whose queue or block
    cannot be read: what it designates cannot be checked."""
    check_readable(fields.element, why, reader)
    if slot is None:
        return IteratorPlace(
            f"into the slot at {fields.element:#x} ({why}, so whether it still holds an element cannot be checked)")
    return IteratorPlace(f"into slot {slot} of the block at {fields.node:#x} ({why}, so whether slot {slot}"
                         " still holds an element cannot be checked)")


def describe_invalid(problem, read_field):
    """The one line that says why a queue cannot be shown, with whichever of
    its fields can be read: read_field(name) gives a field's number, or None
    when it cannot be read."""
    fields = []
    for name in FIELD_NAMES:
        number = read_field(name)
        if number is not None:
            fields.append(f"{name} {number}")
    # A list these scripts cannot read is no fault of the queue.
    opening = "Deque not read" if isinstance(problem, UnknownLayout) else "invalid Deque"
    return f"{opening}: {problem}" + (f" ({', '.join(fields)})" if fields else "")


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
    widths = [1] * queue.block_size
    for _, values in shown:
        for slot, value in values.items():
            widths[slot] = max(widths[slot], len(value))
    number_width = len(str(shown[-1][0]))
    indent = len("block ") + number_width + len(" [ ")

    def mark(slot, label):
        column = indent + sum(widths[: slot + 1]) + slot - 1
        return " " * column + f"^ {label} {slot}"

    lines.append(" " * indent + " ".join(str(slot).rjust(widths[slot]) for slot in range(queue.block_size)))
    for at, (index, values) in enumerate(shown):
        if at > 0 and index != shown[at - 1][0] + 1:
            first, last = shown[at - 1][0] + 1, index - 1
            if first == last:
                lines.append(" " * indent + f"... block {first} left out")
            else:
                lines.append(" " * indent + f"... {last - first + 1} blocks left out: {first} to {last}")
        cells = (values.get(slot, ".").rjust(widths[slot]) for slot in range(queue.block_size))
        lines.append(f"block {str(index).rjust(number_width)} [ " + " ".join(cells) + " ]")
        if index == 0:
            lines.append(mark(queue.head_pos, "head_pos"))
        if index == queue.nblocks - 1:
            lines.append(mark(queue.tail_pos, "tail_pos"))
    return lines + ([problem] if problem else [])
