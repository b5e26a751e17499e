# What the printers show once loaded, whichever way check_loading.py loaded
# them; print *thirteenth reads the element through the xmethod, without
# calling the program's operator*.
set pagination off
set width 0
break stop_for_debugger
run
up-silently
echo --- printed\n
print one_block
# CHECK: $1 = Deque with 3 elements in 1 block = {3, 4, 5}
print thirteenth
# CHECK: $2 = Deque::const_iterator to -6, block 1, slot 7
print *thirteenth
# CHECK: $3 = -6
print unset
# CHECK: $4 = Deque::iterator with no element: default-constructed, or end() of an empty queue
