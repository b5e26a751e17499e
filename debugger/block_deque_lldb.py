"""LLDB support for Deque: a summary and synthetic children for the queue,
summaries for its iterators, and the command deque-blocks.

Load it once per session, or from ~/.lldbinit for every session:

    command script import <prefix>/share/block_deque/lldb/block_deque_lldb.py

Then `frame variable queue` (or `v queue`, `p queue`) shows a Deque as LLDB
shows a standard container: "size=36" and its elements [0] to [35], front to
back; an iterator shows the element it designates with its block and slot, or
that it is an end(), and `v *it` reads that element, with or without a
process; and `deque-blocks queue` draws every block with its slots, head_pos
and tail_pos, as the gdb command of the same name does.
`frame variable --raw queue` shows the fields themselves. `v queue[i]` walks
the list of blocks from the nearer end, at most as far as `deque-walk-limit`
allows (a million blocks unless raised); an element further in says so.

A formatter may meet a queue that is not valid: one whose constructor has
not run yet, one caught in the middle of a change, or one whose memory was
overwritten. It then says what is wrong instead of raising a Python error,
and every walk along the list of blocks is bounded by the block count and
checks each link against the list's own head, so a broken list never makes
LLDB read far or loop.
"""

import functools
import os
import re
import sys

import lldb

# The layout's checks and the deque-blocks picture, shared with the
# gdb printers, sit beside this script in a checkout and in ../debug once
# installed: the imports wait for that path.
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, os.pardir, "debug")]
import block_deque_layout as layout  # noqa: E402
from block_deque_layout import FIELD_NAMES, Invalid, IteratorFields, Queue, Unknown  # noqa: E402
from block_deque_layout import UnknownLayout  # noqa: E402
from block_deque_layout import describe_invalid, draw_blocks, place_of_iterator, read_blocks  # noqa: E402

CATEGORY = "block_deque"

# How a user raises the bound on the blocks a walk visits.
RAISE_WALK_LIMIT = "deque-walk-limit"


def member(value, name):
    """The member `name` of `value`, which must be there."""
    child = value.GetChildMemberWithName(name)
    if child.IsValid():
        return child
    described = value.GetType().GetCanonicalType()
    if described.IsReferenceType() or described.IsPointerType():
        described = described.GetPointeeType()
    if not described.IsTypeComplete() or described.GetNumberOfFields() == 0:
        # clang describes a class in full only where it needs to, unless
        # told otherwise.
        raise Invalid(f"the debug information describes {described.GetUnqualifiedType().GetName()}"
                      " by its name alone (clang without -fstandalone-debug)")
    raise Invalid(f"there is no member named {name}")


def read_unsigned(value):
    """The value as a Python int; unreadable memory becomes Invalid."""
    error = lldb.SBError()
    number = value.GetValueAsUnsigned(error, 0)
    if error.Fail():
        raise Invalid(f"cannot read it: {error.GetCString()}")
    return number


def read_pointer(process, address):
    error = lldb.SBError()
    pointer = process.ReadPointerFromMemory(address, error)
    if error.Fail():
        raise Invalid(f"cannot read memory at {address:#x}")
    return pointer


def read_signed_int(process, address, size):
    """The int at `address`, as a Python int."""
    error = lldb.SBError()
    data = process.ReadMemory(address, size, error)
    if error.Fail() or data is None or len(data) != size:
        raise Invalid(f"cannot read memory at {address:#x}")
    return int.from_bytes(data, "little" if process.GetByteOrder() == lldb.eByteOrderLittle else "big", signed=True)


def int_type(value):
    return value.GetTarget().GetBasicType(lldb.eBasicTypeInt)


def block_slots(value):
    """Where a DequeBlock keeps its slots, and how many it has, as the debug
    information of the program that holds `value` describes DequeBlock
    (layout.BlockSlots)."""
    block = value.GetTarget().FindFirstType("DequeBlock").GetCanonicalType()
    members = []
    for index in range(block.GetNumberOfFields()):
        field = block.GetFieldAtIndex(index)
        described = field.GetType().GetCanonicalType()
        length = None
        if described.IsArrayType() and described.GetArrayElementType().GetByteSize():
            length = described.GetByteSize() // described.GetArrayElementType().GetByteSize()
        members.append((field.GetName(), field.GetOffsetInBytes(), length))
    return layout.slots_member(members)


class BlockList:
    """The std::list<DequeBlock> of one queue, read through its standard
    library's layout (layout.LIST_LAYOUTS): a head node whose links point at
    the first and last nodes, and nodes that hold their two links followed
    by the block's slots. The slots are read as ints, since a compiler may
    describe DequeBlock by its name alone where nothing needs more (clang
    does)."""

    def __init__(self, blocks, slots):
        # The list (an SBValue), which lives inside the queue, and where a
        # block keeps its slots (a layout.BlockSlots).
        self.layout = layout.layout_of(lambda names: member_path(blocks, names) is not None)
        head = member_path(blocks, self.layout.head)
        self.process = head.GetProcess()
        next_link = find_member(head, self.layout.next_link)
        prev_link = find_member(head, self.layout.prev_link)
        if next_link is None or prev_link is None:
            raise UnknownLayout(layout.UNKNOWN_LIST)
        links = next_link.GetType().GetCanonicalType().GetPointeeType()
        self.next_offset, self.prev_offset = self.link_offsets(links)
        self.int_type = int_type(head)
        self.int_size = self.int_type.GetByteSize()
        self.links_size = links.GetByteSize()
        self.slots_offset = layout.slots_offset(self.links_size, self.int_size, slots)
        self.pointer_size = self.process.GetAddressByteSize()
        self.byte_order = "little" if self.process.GetByteOrder() == lldb.eByteOrderLittle else "big"
        self.first = read_unsigned(next_link)
        self.last = read_unsigned(prev_link)
        self.head = head.GetLoadAddress()
        if self.head == lldb.LLDB_INVALID_ADDRESS:
            self.head = self.head_in_program()
        counted = member_path(blocks, self.layout.counted)
        self.counted = None if counted is None else read_unsigned(counted)

    def head_in_program(self):
        """Where the list's head is in the program, for a queue that LLDB
        holds a copy of in its own memory: the result of an expression that
        no process ran, as `p queue` on a core file. The first node links
        back to the head; an empty list's head links to itself."""
        if self.first == 0:
            raise Invalid("its list of blocks is not set up (null links)")
        try:
            return read_pointer(self.process, self.first + self.prev_offset)
        except Invalid:
            raise Invalid("it is a copy whose list is not in the program's memory") from None

    def link_offsets(self, links):
        offsets = {}
        for index in range(links.GetNumberOfFields()):
            field = links.GetFieldAtIndex(index)
            offsets[field.GetName()] = field.GetOffsetInBytes()
        if self.layout.next_link not in offsets or self.layout.prev_link not in offsets:
            raise UnknownLayout(layout.UNKNOWN_LIST)
        return offsets[self.layout.next_link], offsets[self.layout.prev_link]

    def links_of(self, node):
        """The node's (next, prev) links, read in one go: a long walk reads
        little else."""
        error = lldb.SBError()
        raw = self.process.ReadMemory(node, self.links_size, error)
        if error.Fail() or raw is None or len(raw) != self.links_size:
            raise Invalid(f"a block's list node at {node:#x} cannot be read")
        return tuple(int.from_bytes(raw[offset:offset + self.pointer_size], self.byte_order)
                     for offset in (self.next_offset, self.prev_offset))

    def slot_address(self, node, slot):
        return node + self.slots_offset + slot * self.int_size

    def slot_value(self, node, slot):
        return read_signed_int(self.process, self.slot_address(node, slot), self.int_size)


def find_member(value, name, depth=4):
    """The member `name` of `value` or of one of its base classes, found by
    walking the children. SBValue.GetChildMemberWithName can return the
    wrong member of an expression's result (`p queue`) when a base class
    is empty, as std::list's allocator is."""
    for index in range(value.GetNumChildren()):
        child = value.GetChildAtIndex(index)
        if child.GetName() == name:
            return child
    if depth > 0:
        for index in range(value.GetNumChildren()):
            child = value.GetChildAtIndex(index)
            if not child.GetType().IsPointerType():
                found = find_member(child, name, depth - 1)
                if found is not None:
                    return found
    return None


def member_path(value, names):
    """The member reached from `value` through `names`, each found among
    the members of the one before or of its base classes, or None when
    one of them is not there."""
    for name in names:
        value = find_member(value, name)
        if value is None:
            return None
    return value


def read_fields(value):
    """The queue's fields and list, checked as a Queue."""
    fields = [read_unsigned(member(value, name)) for name in FIELD_NAMES]
    blocks = member(value, "blocks").GetNonSyntheticValue()
    # A list that no standard library known here lays out is said first:
    # such a program may well describe no DequeBlock at all.
    layout.layout_of(lambda names: member_path(blocks, names) is not None)
    slots = block_slots(value)
    return Queue(*fields, slots.size, lambda: BlockList(blocks, slots))


def readable_field(queue_value, name):
    """The queue's field `name` as a number, or None when it cannot be read."""
    field = queue_value.GetChildMemberWithName(name)
    if not field.IsValid():
        return None
    error = lldb.SBError()
    number = field.GetValueAsUnsigned(error, 0)
    return number if error.Success() else None


def read_queue(value):
    """(Queue, None) for a valid queue, else (None, what is wrong)."""
    value = value.GetNonSyntheticValue()
    try:
        return read_fields(value), None
    except (Invalid, UnknownLayout) as problem:
        return None, describe_invalid(problem, lambda name: readable_field(value, name))
    except Exception as error:  # LLDB would show a traceback for anything that escapes
        return None, describe_invalid(f"the formatter failed: {error!r}", lambda name: readable_field(value, name))


def message_child(value, name, text):
    """A child that shows `text` as a string, where an element cannot be."""
    encoded = text.encode() + b"\0"
    char = value.GetTarget().GetBasicType(lldb.eBasicTypeChar)
    data = lldb.SBData()
    data.SetData(lldb.SBError(), encoded, value.GetTarget().GetByteOrder(), value.GetTarget().GetAddressByteSize())
    return value.CreateValueFromData(name, data, char.GetArrayType(len(encoded)))


class DequeChildren:
    """A Deque's elements as children [0], [1], ..., front to back. Blocks
    are walked only as far as the children asked for, from the nearer end
    of the list, so a queue of ten million elements costs what LLDB shows of
    it (target.max-children-count), and `v q[i]` a walk to block i."""

    def __init__(self, value, internal_dict):
        self.value = value
        self.update()

    def update(self):
        self.queue, self.problem = read_queue(self.value)
        # The blocks walked so far from each end, what stopped the walk and
        # the block it stopped at.
        self.fronts, self.backs = [], []
        self.front_walk = self.queue.walk() if self.queue else iter(())
        self.back_walk = self.queue.walk(forward=False) if self.queue else iter(())
        self.broken = self.broken_at = None
        return False

    def num_children(self):
        return 0 if self.queue is None else self.queue.len

    def has_children(self):
        return self.queue is not None

    def get_child_index(self, name):
        try:
            return int(name.lstrip("[").rstrip("]"))
        except ValueError:
            return -1

    def node_of(self, index):
        """The list node of block `index`, walking on to it if need be; None
        when a walk broke before it."""
        forward, steps = self.queue.route_to(index, RAISE_WALK_LIMIT)
        nodes, walk = (self.fronts, self.front_walk) if forward else (self.backs, self.back_walk)
        while len(nodes) < steps and self.broken is None:
            try:
                nodes.append(next(walk)[1])
            except StopIteration:
                self.broken = "the list ended early"
            except Invalid as problem:
                self.broken = str(problem)
            if self.broken is not None:
                self.broken_at = len(nodes) if forward else self.queue.nblocks - 1 - len(nodes)
        return nodes[steps - 1] if steps <= len(nodes) else None

    def get_child_at_index(self, position):
        if self.queue is None or not 0 <= position < self.num_children():
            return None
        name = f"[{position}]"
        try:
            index, slot = self.queue.place_of(position)
            node = self.node_of(index)
            if node is None:
                # One child says why the rest cannot be shown; the positions
                # after it have none.
                if index == self.broken_at and slot == self.queue.slots_in(index)[0]:
                    return message_child(self.value, name, f"the rest cannot be shown: {self.broken}")
                return None
            blocks = self.queue.blocks
            return self.value.CreateValueFromAddress(name, blocks.slot_address(node, slot), blocks.int_type)
        except Invalid as problem:
            return message_child(self.value, name, f"not read: {problem}")
        except Exception as error:  # LLDB would show a traceback for anything that escapes
            return message_child(self.value, name, f"the formatter failed: {error!r}")


def deque_summary(value, internal_dict):
    """"size=N", as LLDB sums up a standard container, or what is wrong."""
    queue, problem = read_queue(value)
    return problem if problem else f"size={queue.len}"


def find_queue_of(iterator, blocks):
    """The queue whose `blocks` field is at address `blocks`."""
    target = iterator.GetTarget()
    queue_type = target.FindFirstType("Deque")
    if not queue_type.IsTypeComplete() or queue_type.GetNumberOfFields() == 0:
        raise Invalid("the debug information describes Deque by its name alone (clang without -fstandalone-debug)")
    offset = None
    for index in range(queue_type.GetNumberOfFields()):
        field = queue_type.GetFieldAtIndex(index)
        if field.GetName() == "blocks":
            offset = field.GetOffsetInBytes()
    if offset is None:
        raise Invalid("the debug information does not describe Deque's field `blocks`")
    return iterator.CreateValueFromAddress("queue", blocks - offset, queue_type)


class IteratorReader(layout.IteratorReader):
    """What an iterator leads to, read from the process or the core file."""

    def __init__(self, iterator):
        self.iterator = iterator

    def queue_of(self, blocks):
        queue, problem = read_queue(find_queue_of(self.iterator, blocks))
        if problem:
            raise Invalid(problem)
        return queue

    def element_at(self, address):
        return read_signed_int(self.iterator.GetProcess(), address, int_type(self.iterator).GetByteSize())

    def int_size(self):
        return int_type(self.iterator).GetByteSize()


def iterator_fields(iterator):
    """The iterator's fields. LLDB reads a field that optimised code keeps
    nowhere as 0, with no error: for an iterator held in registers rather
    than in memory, a null field is therefore taken as unknown. A valid
    iterator's fields are all null or none is, so this never makes a valid
    iterator look invalid."""
    element = read_unsigned(member(iterator, "element"))
    block = member(iterator, "block").GetNonSyntheticValue()
    list_layout = layout.iterator_layout_of(lambda name: find_member(block, name, depth=0) is not None)
    node_value = find_member(block, list_layout.iterator_node, depth=0)
    node = read_unsigned(node_value)
    links = node_value.GetType().GetCanonicalType().GetPointeeType().GetByteSize()
    slots = block_slots(iterator)
    offset = layout.slots_offset(links, int_type(iterator).GetByteSize(), slots) if links else None
    blocks = read_unsigned(member(iterator, "blocks"))
    if iterator.GetLoadAddress() == lldb.LLDB_INVALID_ADDRESS and (element or node or blocks):
        return IteratorFields(element or None, node or None, blocks or None, offset, slots.size)
    return IteratorFields(element, node, blocks, offset, slots.size)


def iterator_place(value):
    """Where the iterator is (a layout.IteratorPlace); Invalid when it is not
    a valid iterator."""
    iterator = value.GetNonSyntheticValue()
    return place_of_iterator(iterator_fields(iterator), IteratorReader(iterator))


def iterator_summary(value, internal_dict):
    """An iterator as the element it designates, with its block and slot."""
    try:
        return iterator_place(value).text
    except UnknownLayout as why:
        return f"iterator not read: {why}"
    except Unknown as why:
        return str(why)
    except Invalid as problem:
        return f"invalid iterator: {problem}"
    except Exception as error:  # LLDB would show a traceback for anything that escapes
        return f"invalid iterator: the formatter failed: {error!r}"


class IteratorChildren:
    """No children to show, since the summary says what the iterator
    designates, but `v *it` reads its element as `*it` does in the program:
    LLDB dereferences a value with synthetic children through the child
    named $$dereference$$. It reads memory alone, so it works on a core file,
    where `p *it` cannot call the operator."""

    DEREFERENCE = "$$dereference$$"

    def __init__(self, value, internal_dict):
        self.value = value

    def update(self):
        return False

    def num_children(self):
        return 0

    def has_children(self):
        return False

    def get_child_index(self, name):
        return 0 if name == self.DEREFERENCE else -1

    def get_child_at_index(self, index):
        if index != 0:
            return None
        try:
            element = iterator_place(self.value).element
        except Exception:  # the summary says what is wrong
            return None
        if element is None:
            return None  # no element (end(), say): LLDB says the value cannot be dereferenced
        return self.value.CreateValueFromAddress(f"*{self.value.GetName()}", element, int_type(self.value))


class BlockView:
    """A DequeBlockView's slots that hold elements, and where they are."""

    def __init__(self, value):
        value = value.GetNonSyntheticValue()
        self.first = read_unsigned(member(value, "first_slot"))
        self.last = read_unsigned(member(value, "last_slot"))
        slots = block_slots(value)
        if not self.first <= self.last < slots.size:
            raise Invalid(f"slots {self.first} to {self.last} are not a range of slots (0 to {slots.size - 1})")
        # The reference holds the block's address; the slots lie where the
        # debug information puts them in the block.
        self.data = read_unsigned(member(value, "block")) + slots.offset
        self.int_type = int_type(value)


def read_block_view(value):
    """(BlockView, None) for a valid view, else (None, what is wrong)."""
    try:
        return BlockView(value), None
    except (Invalid, UnknownLayout) as problem:
        return None, f"invalid DequeBlockView: {problem}"
    except Exception as error:  # LLDB would show a traceback for anything that escapes
        return None, f"invalid DequeBlockView: the formatter failed: {error!r}"


class BlockViewChildren:
    """A DequeBlockView's elements, each named by its slot: "slot 5" to
    "slot 9". Not "[5]": LLDB reads view[0] as the first child, whatever
    its name, so a name in brackets would say one slot and mean another."""

    def __init__(self, value, internal_dict):
        self.value = value
        self.update()

    def update(self):
        self.view, self.problem = read_block_view(self.value)
        return False

    def num_children(self):
        return 0 if self.view is None else self.view.last - self.view.first + 1

    def has_children(self):
        return self.view is not None

    def get_child_index(self, name):
        try:
            return int(name.removeprefix("slot ")) - self.view.first
        except (ValueError, AttributeError):
            return -1

    def get_child_at_index(self, index):
        if not 0 <= index < self.num_children():
            return None
        view = self.view
        slot = view.first + index
        return self.value.CreateValueFromAddress(
            f"slot {slot}", view.data + slot * view.int_type.GetByteSize(), view.int_type)


def block_view_summary(value, internal_dict):
    view, problem = read_block_view(value)
    return problem if problem else f"slots {view.first} to {view.last}"


def values_in(queue, index, node):
    first, last = queue.slots_in(index)
    return {slot: str(queue.blocks.slot_value(node, slot)) for slot in range(first, last + 1)}


def evaluate(frame, expression):
    """The value of `expression` in `frame`: a variable path when it is one,
    read without running code (so a core file will do), else an expression."""
    value = frame.GetValueForVariablePath(expression)
    if value.IsValid() and value.GetError().Success():
        return value
    value = frame.EvaluateExpression(expression)
    if not value.GetError().Success():
        # The compiler's complaint alone, without the expression's number
        # and the lines that repeat the expression.
        text = value.GetError().GetCString() or f"cannot evaluate {expression}"
        complaint = re.search(r"<user expression \d+>:\d+:\d+: (.*)", text)
        raise Invalid(complaint.group(1) if complaint else text.strip().splitlines()[0])
    return value


def as_queue(value, expression):
    """The Deque that `value` is, refers to or points to."""
    value = value.GetNonSyntheticValue()
    type_ = value.GetType()
    if type_.IsPointerType() or type_.IsReferenceType():
        value = value.Dereference()
        type_ = value.GetType()
    if type_.GetCanonicalType().GetUnqualifiedType().GetName() != "Deque":
        raise Invalid(f"{expression} is of type {value.GetType().GetName()}, not a Deque")
    return value


def deque_blocks(debugger, command, context, result, internal_dict):
    expression = command.strip()
    if not expression:
        result.SetError("deque-blocks: give a Deque, for example: deque-blocks queue")
        return
    frame = context.GetFrame()
    if not frame.IsValid():
        result.SetError("deque-blocks: no frame is selected (is the program running, or a core file loaded?)")
        return
    try:
        value = as_queue(evaluate(frame, expression), expression)
    except Invalid as problem:
        result.SetError(f"deque-blocks: {problem}")
        return
    queue, problem = read_queue(value)
    if problem:
        result.AppendMessage(problem)
        return
    shown, problem = read_blocks(queue, functools.partial(values_in, queue))
    result.AppendMessage("\n".join(draw_blocks(queue, shown, problem)))


deque_blocks.__doc__ = layout.BLOCKS_COMMAND_HELP


def deque_walk_limit(debugger, command, context, result, internal_dict):
    """Set the most blocks a Deque's formatters walk: deque-walk-limit [BLOCKS]

Shows the limit when no number is given. `v q[i]` walks from the nearer end
of the queue's list of blocks; a block further in is not read, and the child
says so. LLDB keeps the children it has read until the program next stops,
so a new limit shows from the next stop on."""
    argument = command.strip()
    if argument:
        if not argument.isdigit() or int(argument) < 1:
            result.SetError(f"deque-walk-limit: give a number of blocks, 1 or more, not {argument}")
            return
        layout.WALK_LIMIT = int(argument)
    result.AppendMessage(f"A Deque's formatters walk at most {layout.WALK_LIMIT} blocks from the nearer end"
                         + (" (from the next stop on)." if argument else "."))


def __lldb_init_module(debugger, internal_dict):
    module = __name__
    commands = (
        f"type summary add -w {CATEGORY} -F {module}.deque_summary -e -x '^Deque$'",
        f"type synthetic add -w {CATEGORY} -l {module}.DequeChildren -x '^Deque$'",
        f"type summary add -w {CATEGORY} -F {module}.iterator_summary -x '^DequeIterator<(true|false)>$'",
        f"type synthetic add -w {CATEGORY} -l {module}.IteratorChildren -x '^DequeIterator<(true|false)>$'",
        f"type summary add -w {CATEGORY} -F {module}.block_view_summary -e -x '^DequeBlockView$'",
        f"type synthetic add -w {CATEGORY} -l {module}.BlockViewChildren -x '^DequeBlockView$'",
        f"command script add -o -f {module}.deque_blocks deque-blocks",
        f"command script add -o -f {module}.deque_walk_limit deque-walk-limit",
        f"type category enable {CATEGORY}",
    )
    for command in commands:
        debugger.HandleCommand(command)
