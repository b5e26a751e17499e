# What printing costs on a queue of 10^7 elements: a queue costs the elements
# shown, an iterator a few blocks at either end, never a walk of the 10^6
# blocks. Two checks hold that: gdb must finish within the 50 s that the test
# allows (a walk of every block took 5.5 s for each iterator printed, and
# this file prints several), and the block at position 10^6 is unlinked from
# its neighbours before the second half, so a printer that walked past it
# would report broken links instead of the lines expected.
set pagination off
set width 0
break stop_for_debugger
run
up-silently
echo --- printed\n
set print elements 5
print queue
# CHECK: $1 = Deque with 10000000 elements in 1000000 blocks = {0, 1, 2, 3, 4...}
print front
# CHECK: $2 = Deque::iterator to 0, block 0, slot 0
print middle
# CHECK: $3 = Deque::iterator to 5000000, slot 0 of a block more than 8 blocks from either end
print near_back
# CHECK: $4 = Deque::iterator to 9999985, block 999998, slot 5
print queue.size()
# CHECK: $5 = 10000000
print queue[9999999]
# CHECK: $6 = 9999999
print *middle
# CHECK: $7 = 5000000
# With block 100000 (position 10^6) unlinked from the block after it:
set var unlinked.block._M_node->_M_next->_M_prev = 0
print queue
# CHECK: $8 = Deque with 10000000 elements in 1000000 blocks = {0, 1, 2, 3, 4...}
print front
# CHECK: $9 = Deque::iterator to 0, block 0, slot 0
print middle
# CHECK: $10 = Deque::iterator to 5000000, slot 0 of a block more than 8 blocks from either end
print near_back
# CHECK: $11 = Deque::iterator to 9999985, block 999998, slot 5
print unlinked
# CHECK: $12 = Deque::iterator into slot 0 of a block that its queue no longer holds (removed, or the queue moved)
print queue.back()
# CHECK: $13 = 9999999
info locals
# CHECK: size = 10000000
# CHECK: queue = Deque with 10000000 elements in 1000000 blocks = {0, 1, 2, 3, 4...}
# CHECK: front = Deque::iterator to 0, block 0, slot 0
# CHECK: middle = Deque::iterator to 5000000, slot 0 of a block more than 8 blocks from either end
# CHECK: near_back = Deque::iterator to 9999985, block 999998, slot 5
# CHECK: unlinked = Deque::iterator into slot 0 of a block that its queue no longer holds (removed, or the queue moved)
# CHECK: past_middle = Deque::iterator to 5000000, slot 0 of a block more than 8 blocks from either end
# An iterator moved past the last slot of a block in the middle, which no
# valid iterator is (only the last block's end() is past its slots):
set var past_middle.element = past_middle.slots_end
print past_middle
# CHECK: $14 = Deque::iterator past the last slot of a block more than 8 blocks from either end, so at no element
python
try:
    gdb.execute("print *past_middle")
except gdb.error as error:
    print(error)
end
# CHECK: Python Exception <class 'gdb.GdbError'>: Deque iterator past the last slot of a block more than 8 blocks from either end, so at no element: no element to read
# CHECK: Error while executing Python code.
