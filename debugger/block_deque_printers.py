"""gdb support for Deque: pretty-printers and the command deque-blocks.

Load it once per session, or from ~/.gdbinit for every session:

    source <prefix>/share/block_deque/gdb/block_deque_printers.py

Then `print queue` shows a Deque as its elements, front to back, as gdb
shows a standard container; an iterator shows the element it designates with
its block and slot; a DequeBlockView shows the slots that hold elements; and
`deque-blocks queue` draws every block with its slots, head_pos and tail_pos.
Its xmethods answer queue[i], queue.at(i), queue.size(), queue.empty(),
queue.front(), queue.back() and *it from memory alone, so they work with no
process, on a core file, and where the compiler inlined the members away. An
element is reached by walking the list of blocks from the nearer end, at
most as far as `set deque-walk-limit` allows (a million blocks unless
raised); a lookup further in says so instead of reading elsewhere.

A printer may meet a queue that is not valid: one whose constructor has not
run yet, one caught in the middle of a change, or one whose memory was
overwritten. It then says what is wrong instead of raising a Python error,
and every walk along the list of blocks is bounded by the block count and
checks each link against the list's own head, so a broken list never makes
gdb read far or loop.
"""

import functools
import os
import sys

import gdb
import gdb.printing
import gdb.xmethod

# The layout's checks and the deque-blocks picture, shared with the
# LLDB formatters, sit beside this script in a checkout and in ../debug once
# installed: the imports wait for that path. This file's own path comes from
# its code, not from __file__: gdb runs a sourced script in __main__, where
# __file__ is still the outer script's when a script sources this one
# (gdb.execute("source ...") in a script run with -x).
HERE = os.path.dirname(os.path.abspath(sys._getframe().f_code.co_filename))
sys.path[:0] = [HERE, os.path.join(HERE, os.pardir, "debug")]
import block_deque_layout as layout  # noqa: E402
from block_deque_layout import FIELD_NAMES, Invalid, IteratorFields, Queue  # noqa: E402
from block_deque_layout import Unknown, UnknownLayout, Unreadable, describe_invalid, draw_blocks  # noqa: E402
from block_deque_layout import place_of_iterator, read_blocks  # noqa: E402

# How a user raises the bound on the blocks a walk visits.
RAISE_WALK_LIMIT = "set deque-walk-limit"

# What a type described by its name alone needs, in the user's terms.
DECLARED_ONLY = (
    "this program's debug information names {} without describing it: build with clang's"
    " -fstandalone-debug, or link a block_deque library built with -g, as the installed one is"
)


def check_described(value, name):
    """Invalid when the debug information only declares the value's type,
    as clang's default debug information does where no constructor is compiled."""
    described = value.type.strip_typedefs()
    if described.code in (gdb.TYPE_CODE_REF, gdb.TYPE_CODE_RVALUE_REF):
        described = described.target().strip_typedefs()
    if not described.fields():
        raise Invalid(DECLARED_ONLY.format(name))


def read_int(value):
    """The value as a Python int; unreadable memory becomes Invalid."""
    try:
        return int(value)
    except gdb.MemoryError as error:
        raise Invalid(f"cannot read it: {error}") from None


def array_length(described):
    """The number of elements of an array type, or None for any other type."""
    described = described.strip_typedefs()
    if described.code != gdb.TYPE_CODE_ARRAY:
        return None
    low, high = described.range()
    return high - low + 1


def block_slots():
    """Where a DequeBlock keeps its slots, and how many it has, as the
    program's debug information describes DequeBlock (layout.BlockSlots)."""
    try:
        block = gdb.lookup_type("DequeBlock").strip_typedefs()
        members = [(field.name, field.bitpos // 8, array_length(field.type))
                   for field in block.fields() if hasattr(field, "bitpos") and not field.is_base_class]
    except gdb.error:
        raise UnknownLayout(layout.NO_SLOTS) from None
    return layout.slots_member(members)


def member_path(value, names):
    """The member reached from `value` through `names`, or None when one
    of them is not there."""
    try:
        for name in names:
            value = value[name]
    except gdb.error:
        return None
    return value


class BlockList:
    """The std::list<DequeBlock> of one queue, read through its standard
    library's layout (layout.LIST_LAYOUTS): a head node whose links point at
    the first and last nodes, and nodes that hold their two links followed
    by the block's slots."""

    def __init__(self, blocks, slots):
        # The list (a gdb.Value), which lives inside the queue, and where a
        # block keeps its slots (a layout.BlockSlots).
        self.layout = layout.layout_of(lambda names: member_path(blocks, names) is not None)
        head = member_path(blocks, self.layout.head)
        if head.address is None:
            raise Invalid("it is not in the program's memory")
        self.head = int(head.address)
        link_pointer = head[self.layout.next_link].type.strip_typedefs()
        # Slot addresses become int pointers to be read.
        self.slot_pointer = gdb.lookup_type("int").pointer()
        self.int_size = self.slot_pointer.target().sizeof
        links = link_pointer.target().strip_typedefs().sizeof
        self.slots_offset = layout.slots_offset(links, self.int_size, slots)
        self.first = read_int(head[self.layout.next_link])
        self.last = read_int(head[self.layout.prev_link])
        # A node's links are read as raw bytes, which makes a long walk about
        # twice as fast as reading them as values.
        self.inferior = gdb.selected_inferior()
        self.links_size = links
        self.link_size = link_pointer.sizeof
        offsets = {field.name: field.bitpos // 8 for field in link_pointer.target().strip_typedefs().fields()}
        self.next_offset, self.prev_offset = offsets[self.layout.next_link], offsets[self.layout.prev_link]
        self.byte_order = self.byte_order_of(self.head, self.first)
        counted = member_path(blocks, self.layout.counted)
        self.counted = None if counted is None else read_int(counted)

    def byte_order_of(self, head, first):
        """The target's byte order, found from the head's link to the first
        node, which has been read as a value."""
        raw = self.read_links(head)[self.next_offset:self.next_offset + self.link_size]
        return "little" if int.from_bytes(raw, "little") == first else "big"

    def read_links(self, node):
        try:
            return bytes(self.inferior.read_memory(node, self.links_size))
        except gdb.MemoryError:
            raise Invalid(f"a block's list node at {node:#x} cannot be read") from None

    def links_of(self, node):
        """The node's (next, prev) links."""
        raw = self.read_links(node)
        return tuple(int.from_bytes(raw[offset:offset + self.link_size], self.byte_order)
                     for offset in (self.next_offset, self.prev_offset))

    def slots_of(self, node):
        """A pointer to the node's first slot."""
        return gdb.Value(node + self.slots_offset).cast(self.slot_pointer)

    def slot_address(self, node, slot):
        return node + self.slots_offset + slot * self.int_size


def read_fields(value):
    """The queue's fields and list, checked as a Queue."""
    check_described(value, "Deque")

    # A list that no standard library known here lays out is said first:
    # such a program may well describe no DequeBlock at all.
    layout.layout_of(lambda names: member_path(value["blocks"], names) is not None)
    slots = block_slots()

    def read_list():
        check_described(value["blocks"], "Deque's std::list of blocks")
        return BlockList(value["blocks"], slots)

    return Queue(*(read_int(value[name]) for name in FIELD_NAMES), slots.size, read_list)


def readable_field(queue_value, name):
    """The queue's field `name` as a number, or None when it cannot be read."""
    try:
        return int(queue_value[name])
    except gdb.error:
        return None


def read_queue(value):
    """(Queue, None) for a valid queue, else (None, what is wrong)."""
    try:
        return read_fields(value), None
    except (Invalid, UnknownLayout, gdb.error) as problem:
        return None, describe_invalid(problem, lambda name: readable_field(value, name))
    except Exception as error:  # gdb would show a traceback for anything that escapes
        return None, describe_invalid(f"the printer failed: {error!r}", lambda name: readable_field(value, name))


class DequePrinter:
    """A Deque as its size and its elements, front to back."""

    def __init__(self, value):
        self.value = value
        self.queue, self.problem = read_queue(value)

    def to_string(self):
        if self.problem:
            return self.problem
        queue = self.queue
        if queue.len == 0:
            return "empty Deque"
        elements = "element" if queue.len == 1 else "elements"
        blocks = "block" if queue.nblocks == 1 else "blocks"
        return f"Deque with {queue.len} {elements} in {queue.nblocks} {blocks}"

    def display_hint(self):
        return "array"

    def children(self):
        if self.problem:
            return
        position = 0
        try:
            for index, node in self.queue.walk():
                slots = self.queue.blocks.slots_of(node)
                first, last = self.queue.slots_in(index)
                for slot in range(first, last + 1):
                    element = slots[slot]
                    element.fetch_lazy()
                    yield f"[{position}]", element
                    position += 1
            if self.queue.nblocks > layout.WALK_LIMIT:
                yield f"[{position}]", f"<stopped after {layout.WALK_LIMIT} blocks ({RAISE_WALK_LIMIT} N for more)>"
        except (Invalid, gdb.error) as problem:
            yield f"[{position}]", f"<the rest cannot be shown: {problem}>"
        except Exception as error:  # gdb would show a traceback for anything that escapes
            yield f"[{position}]", f"<the printer failed: {error!r}>"


def is_gone(pointer):
    """Whether optimised code left no address in `pointer`: gdb marks it
    optimized out, or shows it as a synthetic pointer, whose address reads
    as 0 though the program never stored a null there."""
    return pointer.is_optimized_out or pointer.format_string(raw=True) == "<synthetic pointer>"


def known_address(pointer):
    """The address `pointer` holds, or None where optimised code left none."""
    if is_gone(pointer):
        return None
    try:
        return int(pointer)
    except gdb.MemoryError:
        return None


def element_at(address):
    """The int at `address`, as a gdb.Value, or Invalid when it cannot be read."""
    int_pointer = gdb.lookup_type("int").pointer()
    try:
        value = gdb.Value(address).cast(int_pointer).dereference()
        value.fetch_lazy()
        return value
    except gdb.MemoryError as error:
        raise Invalid(f"its element cannot be read: {error}") from None


class IteratorReader(layout.IteratorReader):
    """What an iterator leads to, read from the program's memory."""

    def queue_of(self, blocks):
        # The list is the queue's `blocks` field, so the queue is found from it.
        queue_type = gdb.lookup_type("Deque")
        blocks_member = next((field for field in queue_type.fields() if field.name == "blocks"), None)
        if blocks_member is None:
            raise Invalid(DECLARED_ONLY.format("Deque"))
        queue_value = gdb.Value(blocks - blocks_member.bitpos // 8).cast(queue_type.pointer()).dereference()
        # Optimised code may leave a pointer that gdb reads as 0 or as an
        # address with nothing behind it: the queue is then unknown, not wrong.
        try:
            queue_value["len"].fetch_lazy()
        except gdb.MemoryError:
            raise Unreadable("its queue cannot be read here (optimized out, or no memory at its address)") from None
        queue, problem = read_queue(queue_value)
        if problem:
            raise Invalid(problem)
        return queue

    def element_at(self, address):
        return int(element_at(address))

    def int_size(self):
        return gdb.lookup_type("int").sizeof


def iterator_fields(value):
    """The iterator's fields, each None where the optimiser kept none."""
    block = value["block"]
    list_layout = layout.iterator_layout_of(lambda name: member_path(block, (name,)) is not None)
    node = block[list_layout.iterator_node]
    links = node.type.strip_typedefs().target().strip_typedefs().sizeof
    slots = block_slots()
    return IteratorFields(known_address(value["element"]), known_address(node), known_address(value["blocks"]),
                          layout.slots_offset(links, gdb.lookup_type("int").sizeof, slots) if links else None,
                          slots.size)


def iterator_place(value):
    """Where the iterator is (a layout.IteratorPlace); Invalid when it is not
    a valid iterator."""
    try:
        return place_of_iterator(iterator_fields(value), IteratorReader())
    except gdb.error as error:
        raise Invalid(f"cannot be read: {error}") from None


class IteratorPrinter:
    """An iterator as the element it designates, with its block and slot.

    Its printing costs a few blocks' reading whatever the queue's size: the
    block's number is looked for among the blocks at either end (see
    NEAR_END_BLOCKS). In optimised code, where the iterator's queue cannot
    be read, it shows its slot and no value, since whether the slot still
    holds an element cannot be checked; where even the element's address is
    gone, it says so."""

    def __init__(self, value, constant):
        self.value = value
        self.name = "Deque::const_iterator" if constant else "Deque::iterator"

    def to_string(self):
        try:
            return f"{self.name} {iterator_place(self.value).text}"
        except (Invalid, Unknown) as problem:
            return f"{self.name}: {problem}"
        except Exception as error:  # gdb would show a traceback for anything that escapes
            return f"{self.name}: the printer failed: {error!r}"


class BlockViewPrinter:
    """A DequeBlockView as the slots that hold elements, each by its slot."""

    def __init__(self, value):
        self.value = value

    def slots(self):
        first = read_int(self.value["first_slot"])
        last = read_int(self.value["last_slot"])
        size = block_slots().size
        if not first <= last < size:
            raise Invalid(f"slots {first} to {last} are not a range of slots (0 to {size - 1})")
        return first, last

    def to_string(self):
        try:
            first, last = self.slots()
        except (Invalid, UnknownLayout, gdb.error) as problem:
            return f"invalid DequeBlockView: {problem}"
        return f"DequeBlockView of slots {first} to {last}"

    def children(self):
        try:
            first, last = self.slots()
        except (Invalid, UnknownLayout, gdb.error):
            return  # to_string has said why
        slot = first
        try:
            # The slots are read through an int pointer, where the debug
            # information puts them in the block, since a compiler may
            # describe DequeBlock by its name alone where nothing needs more
            # (clang does).
            block = self.value["block"].referenced_value()
            slots_at = int(block.address) + block_slots().offset
            data = gdb.Value(slots_at).cast(gdb.lookup_type("int").pointer())
            for slot in range(first, last + 1):
                element = data[slot]
                element.fetch_lazy()
                yield f"[{slot}]", element
        except gdb.error as error:
            yield f"[{slot}]", f"<cannot be read: {error}>"


class DequeBlocksCommand(gdb.Command):
    __doc__ = layout.BLOCKS_COMMAND_HELP

    def __init__(self):
        super().__init__("deque-blocks", gdb.COMMAND_DATA, gdb.COMPLETE_EXPRESSION)

    def invoke(self, argument, from_tty):
        if not argument.strip():
            raise gdb.GdbError("deque-blocks: give a Deque, for example: deque-blocks queue")
        try:
            value = gdb.parse_and_eval(argument)
        except gdb.error as error:
            raise gdb.GdbError(f"deque-blocks: {error}") from None
        code = value.type.strip_typedefs().code
        if code == gdb.TYPE_CODE_PTR:
            value = value.dereference()
        elif code in (gdb.TYPE_CODE_REF, gdb.TYPE_CODE_RVALUE_REF):
            value = value.referenced_value()
        if value.type.strip_typedefs().unqualified().tag != "Deque":
            raise gdb.GdbError(f"deque-blocks: {argument} is of type {value.type}, not a Deque")
        queue, problem = read_queue(value)
        if problem:
            gdb.write(problem + "\n")
            return
        values_in = functools.partial(self.values_in, queue)
        shown, problem = read_blocks(queue, values_in, (Invalid, gdb.error))
        gdb.write("\n".join(draw_blocks(queue, shown, problem)) + "\n")

    @staticmethod
    def values_in(queue, index, node):
        slots = queue.blocks.slots_of(node)
        first, last = queue.slots_in(index)
        return {slot: str(slots[slot]) for slot in range(first, last + 1)}


class WalkLimitParameter(gdb.Parameter):
    """The most blocks that printing a Deque, or q[i], q.at(i), q.front()
    and q.back(), walks along its list from the nearer end."""

    set_doc = "Set the most blocks a Deque's printers and lookups walk."
    show_doc = "Show the most blocks a Deque's printers and lookups walk."

    def __init__(self):
        super().__init__("deque-walk-limit", gdb.COMMAND_DATA, gdb.PARAM_ZUINTEGER)
        self.value = layout.WALK_LIMIT

    def get_set_string(self):
        if self.value < 1:
            self.value = layout.WALK_LIMIT
            raise gdb.GdbError("deque-walk-limit: give a number of blocks, 1 or more")
        layout.WALK_LIMIT = self.value
        return ""

    def get_show_string(self, setting):
        return f"A Deque's printers and lookups walk at most {setting} blocks from the nearer end."


class QueueWorker(gdb.xmethod.XMethodWorker):
    """One member of Deque, answered from the queue's memory alone: no call
    into the program, so it works on a core file and where the compiler
    inlined the member away."""

    def __init__(self, name, answer, result_type_name, argument_type_name=None):
        self.name = name
        # answer(queue, *arguments) gives the member's result as a gdb.Value.
        self.answer = answer
        self.result_type_name = result_type_name
        self.argument_type_name = argument_type_name

    def get_arg_types(self):
        return gdb.lookup_type(self.argument_type_name) if self.argument_type_name else None

    def get_result_type(self, obj, *arguments):
        return gdb.lookup_type(self.result_type_name)

    def __call__(self, obj, *arguments):
        # gdb hands over the object as `this`, a pointer.
        if obj.type.strip_typedefs().code == gdb.TYPE_CODE_PTR:
            obj = obj.dereference()
        queue, problem = read_queue(obj)
        if problem:
            raise gdb.GdbError(problem)
        try:
            return self.answer(queue, *[int(argument) for argument in arguments])
        except Invalid as why:
            raise gdb.GdbError(f"Deque::{self.name}: {why}") from None


def element_of(queue, position):
    """The element at `position`, reached from the nearer end of the queue,
    as the slot that holds it (an lvalue, so `print &q[3]` works too)."""
    return element_at(queue.element_address(position, RAISE_WALK_LIMIT))


def unsigned(number):
    return gdb.Value(number).cast(gdb.lookup_type("unsigned int"))


def truth(flag):
    return gdb.Value(flag).cast(gdb.lookup_type("bool"))


def nonempty(queue):
    if queue.len == 0:
        raise Invalid("the queue is empty")
    return queue


# The integer types a position may have. The program declares operator[]
# and at() for some of them out of line and takes the others through a
# template: a worker for each, so that gdb matches every call to one of
# these, which takes the position whole, and never to the program's own
# member, which needs a process and may convert the position first.
POSITION_TYPES = ("int", "unsigned int", "long", "unsigned long", "long long", "unsigned long long")

# The members, by name, each with its workers.
QUEUE_MEMBERS = {
    "size": [QueueWorker("size", lambda queue: unsigned(queue.len), "unsigned int")],
    "empty": [QueueWorker("empty", lambda queue: truth(queue.len == 0), "bool")],
    "front": [QueueWorker("front", lambda queue: element_of(nonempty(queue), 0), "int")],
    "back": [QueueWorker("back", lambda queue: element_of(nonempty(queue), queue.len - 1), "int")],
    "operator[]": [QueueWorker("operator[]", element_of, "int", type_name) for type_name in POSITION_TYPES],
    "at": [QueueWorker("at", element_of, "int", type_name) for type_name in POSITION_TYPES],
}


class IteratorDereferenceWorker(gdb.xmethod.XMethodWorker):
    """*it: the element the iterator points at, read from memory."""

    def get_arg_types(self):
        return None

    def get_result_type(self, obj):
        return gdb.lookup_type("int")

    def __call__(self, obj):
        if obj.type.strip_typedefs().code == gdb.TYPE_CODE_PTR:
            obj = obj.dereference()
        try:
            place = iterator_place(obj)
        except (Invalid, Unknown) as problem:
            raise gdb.GdbError(f"Deque iterator: {problem}") from None
        if place.element is None:
            raise gdb.GdbError(f"Deque iterator {place.text}: no element to read")
        try:
            return element_at(place.element)
        except Invalid as problem:
            raise gdb.GdbError(f"Deque iterator: {problem}") from None


class DequeMatcher(gdb.xmethod.XMethodMatcher):
    """The xmethods of Deque and its iterators."""

    def __init__(self):
        super().__init__("block_deque")
        self.methods = [gdb.xmethod.XMethod(name) for name in (*QUEUE_MEMBERS, "iterator operator*")]

    def match(self, class_type, method_name):
        enabled = {method.name for method in self.methods if method.enabled}
        tag = class_type.strip_typedefs().unqualified().tag
        if tag == "Deque" and method_name in QUEUE_MEMBERS and method_name in enabled:
            return QUEUE_MEMBERS[method_name]
        if tag in ("DequeIterator<false>", "DequeIterator<true>") and method_name == "operator*":
            return IteratorDereferenceWorker() if "iterator operator*" in enabled else None
        return None


def build_printers():
    printers = gdb.printing.RegexpCollectionPrettyPrinter("block_deque")
    printers.add_printer("Deque", "^Deque$", DequePrinter)
    printers.add_printer("Deque::iterator", "^DequeIterator<false>$", lambda value: IteratorPrinter(value, False))
    printers.add_printer("Deque::const_iterator", "^DequeIterator<true>$", lambda value: IteratorPrinter(value, True))
    printers.add_printer("DequeBlockView", "^DequeBlockView$", BlockViewPrinter)
    return printers


gdb.printing.register_pretty_printer(None, build_printers(), replace=True)
gdb.xmethod.register_xmethod_matcher(None, DequeMatcher(), replace=True)
DequeBlocksCommand()
WalkLimitParameter()
