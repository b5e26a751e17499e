# What printing costs on a queue of 10^7 elements: a queue costs the elements
# shown, an iterator a few blocks at either end, never a walk of the 10^6
# blocks. Two checks hold that: gdb must finish within the 30 s that the test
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
print front
print middle
print near_back
print queue.size()
print queue[9999999]
print *middle
echo --- with block 100000 unlinked from the block after it\n
set var unlinked.block._M_node->_M_next->_M_prev = 0
print queue
print front
print middle
print near_back
print unlinked
print queue.back()
info locals
