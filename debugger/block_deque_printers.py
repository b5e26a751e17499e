"""gdb support for Deque: pretty-printers and the command deque-blocks.

Load it once per session, or from ~/.gdbinit for every session:

    source <prefix>/share/block_deque/gdb/block_deque_printers.py

Then `print queue` shows a Deque as its elements, front to back, as gdb
shows a standard container; an iterator shows the element it designates with
its block and slot; a DequeBlockView shows the slots that hold elements; and
`deque-blocks queue` draws every block with its slots, head_pos and tail_pos.
Its xmethods answer queue[i], queue.at(i), queue.size(), queue.empty(),
queue.front(), queue.back() and *it from memory alone, so they work with no
process, on a core file, and where the compiler inlined the members away.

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
# installed: the imports wait for that path.
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, os.pardir, "debug")]
from block_deque_layout import BLOCK_SIZE, FIELD_NAMES, NEAR_END_BLOCKS, WALK_LIMIT, Invalid, Queue  # noqa: E402
from block_deque_layout import describe_invalid, draw_blocks, read_blocks  # noqa: E402


class Unreadable(Exception):
    """Why a queue cannot be read at all here (optimised away, or no memory
    behind its address), as opposed to read and found wrong."""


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


class BlockList:
    """The std::list<DequeBlock> of one queue, read through libstdc++'s
    layout: a head node whose links point at the first and last nodes, and
    nodes that hold their two links followed by the block's slots."""

    def __init__(self, head):
        # The list's head node (a gdb.Value), which lives inside the queue.
        if head.address is None:
            raise Invalid("it is not in the program's memory")
        self.head = int(head.address)
        link_pointer = head["_M_next"].type
        # Node addresses become pointers of these types to be read.
        self.link_pointer = link_pointer
        self.slot_pointer = gdb.lookup_type("int").pointer()
        # A node's slots follow its two links, aligned as an int.
        alignment = self.slot_pointer.target().alignof
        links = link_pointer.target().sizeof
        self.slots_offset = (links + alignment - 1) // alignment * alignment
        self.first = read_int(head["_M_next"])
        self.last = read_int(head["_M_prev"])
        # Newer libstdc++ lists count their nodes; older ones do not.
        try:
            self.counted = read_int(head["_M_size"])
        except gdb.error:
            self.counted = None

    def links_of(self, node):
        """The node's (next, prev) links."""
        try:
            links = gdb.Value(node).cast(self.link_pointer).dereference()
            return int(links["_M_next"]), int(links["_M_prev"])
        except gdb.MemoryError:
            raise Invalid(f"a block's list node at {node:#x} cannot be read") from None

    def slots_of(self, node):
        """A pointer to the node's first slot."""
        return gdb.Value(node + self.slots_offset).cast(self.slot_pointer)


def read_fields(value):
    """The queue's fields and list, checked as a Queue."""
    check_described(value, "Deque")

    def read_list():
        check_described(value["blocks"], "Deque's std::list of blocks")
        try:
            head = value["blocks"]["_M_impl"]["_M_node"]
        except gdb.error:
            raise Invalid("its std::list is not laid out as libstdc++'s, the one these printers read") from None
        return BlockList(head)

    return Queue(*(read_int(value[name]) for name in FIELD_NAMES), read_list)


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
    except (Invalid, gdb.error) as problem:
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
            if self.queue.nblocks > WALK_LIMIT:
                yield f"[{position}]", f"<stopped after {WALK_LIMIT} blocks>"
        except (Invalid, gdb.error) as problem:
            yield f"[{position}]", f"<the rest cannot be shown: {problem}>"
        except Exception as error:  # gdb would show a traceback for anything that escapes
            yield f"[{position}]", f"<the printer failed: {error!r}>"


def is_gone(pointer):
    """Whether optimised code left no address in `pointer`: gdb marks it
    optimized out, or shows it as a synthetic pointer, whose address reads
    as 0 though the program never stored a null there."""
    return pointer.is_optimized_out or pointer.format_string(raw=True) == "<synthetic pointer>"


def element_at(address):
    """The int at `address`, or Invalid when it cannot be read."""
    int_pointer = gdb.lookup_type("int").pointer()
    try:
        value = gdb.Value(address).cast(int_pointer).dereference()
        value.fetch_lazy()
        return value
    except gdb.MemoryError as error:
        raise Invalid(f"its element cannot be read: {error}") from None


class IteratorPrinter:
    """An iterator as the element it designates, with its block and slot.

    Its printing costs a few blocks' reading whatever the queue's size: the
    block's number is looked for among the NEAR_END_BLOCKS at either end.
    In optimised code, where the iterator's queue cannot be read, it shows
    the element alone; where even the element's address is gone, it says so."""

    def __init__(self, value, constant):
        self.value = value
        self.name = "Deque::const_iterator" if constant else "Deque::iterator"

    def to_string(self):
        try:
            return f"{self.name} {self.describe()}"
        except Invalid as problem:
            return f"{self.name}: {problem}"
        except gdb.error as error:
            return f"{self.name}: cannot be read: {error}"
        except Exception as error:  # gdb would show a traceback for anything that escapes
            return f"{self.name}: the printer failed: {error!r}"

    def describe(self):
        if self.value.is_optimized_out:
            raise Invalid("optimized out")
        element_field = self.value["element"]
        if is_gone(element_field):
            raise Invalid("optimized out: the program keeps no address of its element here")
        element = read_int(element_field)
        try:
            queue, node = self.queue_and_node()
        except Unreadable as why:
            return self.element_alone(element, why)
        if element == 0:
            if queue is None:
                return "with no element: default-constructed, or end() of an empty queue"
            raise Invalid("it designates no element, yet belongs to a queue")
        if queue is None:
            raise Invalid("it designates an element, yet belongs to no queue")
        slot_size = queue.blocks.slot_pointer.target().sizeof
        offset = element - int(queue.blocks.slots_of(node))
        slot = offset // slot_size
        if offset % slot_size or not 0 <= slot <= BLOCK_SIZE:
            raise Invalid("its element is not in its block")
        index = queue.index_of(node, NEAR_END_BLOCKS)
        if index is None:
            if queue.nblocks > 2 * NEAR_END_BLOCKS and slot < BLOCK_SIZE and queue.links_back(node):
                return (
                    f"to {element_at(element)}, slot {slot} of a block more than {NEAR_END_BLOCKS}"
                    " blocks from either end"
                )
            return f"into slot {slot} of a block that its queue no longer holds (removed, or the queue moved)"
        first, last = queue.slots_in(index)
        if first <= slot <= last:
            return f"to {element_at(element)}, block {index}, slot {slot}"
        if index == queue.nblocks - 1 and slot == last + 1:
            return f"at end(), block {index}, slot {slot}"
        return f"into block {index}, slot {slot}, which holds no element (removed, or a stale end())"

    def queue_and_node(self):
        """(Queue, list node of its block), or (None, None) for an iterator of
        no queue; Invalid when the queue is read and found wrong, Unreadable
        when it cannot be read at all."""
        blocks_field = self.value["blocks"]
        if is_gone(blocks_field):
            raise Unreadable("its queue is optimized out")
        try:
            blocks = int(blocks_field)
        except gdb.MemoryError as error:
            raise Unreadable(f"its queue cannot be read: {error}") from None
        if blocks == 0:
            return None, None
        node = read_int(self.value["block"]["_M_node"])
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
            raise Invalid(f"its queue is an {problem}")
        return queue, node

    @staticmethod
    def element_alone(element, why):
        """The element without its block and slot, for an iterator whose
        queue cannot be read."""
        if element == 0:
            return f"with no element ({why})"
        try:
            return f"to {element_at(element)} ({why}, so its block and slot are unknown)"
        except Invalid as problem:
            raise Invalid(f"{problem}, and {why}") from None


class BlockViewPrinter:
    """A DequeBlockView as the slots that hold elements, each by its slot."""

    def __init__(self, value):
        self.value = value

    def slots(self):
        first = read_int(self.value["first_slot"])
        last = read_int(self.value["last_slot"])
        if not first <= last < BLOCK_SIZE:
            raise Invalid(f"slots {first} to {last} are not a range of slots (0 to {BLOCK_SIZE - 1})")
        return first, last

    def to_string(self):
        try:
            first, last = self.slots()
        except (Invalid, gdb.error) as problem:
            return f"invalid DequeBlockView: {problem}"
        return f"DequeBlockView of slots {first} to {last}"

    def children(self):
        try:
            first, last = self.slots()
        except (Invalid, gdb.error):
            return  # to_string has said why
        slot = first
        try:
            # The slots are a block's only member, at its start. They are read
            # through an int pointer, since a compiler may describe DequeBlock
            # by its name alone where nothing needs more (clang does).
            block = self.value["block"].referenced_value()
            data = block.address.cast(gdb.lookup_type("int").pointer())
            for slot in range(first, last + 1):
                element = data[slot]
                element.fetch_lazy()
                yield f"[{slot}]", element
        except gdb.error as error:
            yield f"[{slot}]", f"<cannot be read: {error}>"


class DequeBlocksCommand(gdb.Command):
    """Draw a Deque's blocks: deque-blocks EXPRESSION

Prints every block of the queue with its ten slots, the elements in the
slots that hold them and a dot in each free slot, and marks head_pos in the
first block and tail_pos in the last. A queue of more than 16 blocks is
drawn as its first and last 8. EXPRESSION is a Deque or a pointer to one."""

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
    if not 0 <= position < queue.len:
        raise Invalid(f"position {position} is not below the size {queue.len}")
    first_block_count = queue.slots_in(0)[1] - queue.head_pos + 1
    if position < first_block_count:
        index, slot = 0, queue.head_pos + position
    else:
        index, slot = (position - first_block_count) // BLOCK_SIZE + 1, (position - first_block_count) % BLOCK_SIZE
    forward = index < queue.nblocks - index
    steps = index + 1 if forward else queue.nblocks - index
    node = None
    for _, node in queue.walk(forward=forward, count=steps):
        pass
    return queue.blocks.slots_of(node)[slot]


def unsigned(number):
    return gdb.Value(number).cast(gdb.lookup_type("unsigned int"))


def truth(flag):
    return gdb.Value(flag).cast(gdb.lookup_type("bool"))


def nonempty(queue):
    if queue.len == 0:
        raise Invalid("the queue is empty")
    return queue


# The members, by name. gdb picks operator[] only when its argument type is
# exactly the program's own, int; at() takes any integer, as in the program.
QUEUE_MEMBERS = {
    worker.name: worker
    for worker in (
        QueueWorker("size", lambda queue: unsigned(queue.len), "unsigned int"),
        QueueWorker("empty", lambda queue: truth(queue.len == 0), "bool"),
        QueueWorker("front", lambda queue: element_of(nonempty(queue), 0), "int"),
        QueueWorker("back", lambda queue: element_of(nonempty(queue), queue.len - 1), "int"),
        QueueWorker("operator[]", element_of, "int", "int"),
        QueueWorker("at", element_of, "int", "long long"),
    )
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
        element = obj["element"]
        if is_gone(element):
            raise gdb.GdbError("Deque iterator: optimized out")
        if int(element) == 0:
            raise gdb.GdbError("Deque iterator: it designates no element")
        return element.dereference()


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
