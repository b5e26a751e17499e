# A queue whose blocks hold four slots (block_size_program): the printers,
# the xmethods and deque-blocks read a block's size from DequeBlock's
# array in the debug information.
set pagination off
set width 0
break stop_for_debugger
run
up-silently
echo --- printed\n
print queue
# CHECK: $1 = Deque with 7 elements in 3 blocks = {1, 2, 3, 4, 5, 6, 7}
print empty
# CHECK: $2 = empty Deque
print queue[0]
# CHECK: $3 = 1
print queue[5]
# CHECK: $4 = 6
deque-blocks queue
# CHECK: len 7, nblocks 3
# CHECK:           0 1 2 3
# CHECK: block 0 [ . . . 1 ]
# CHECK:                 ^ head_pos 3
# CHECK: block 1 [ 2 3 4 5 ]
# CHECK: block 2 [ 6 7 . . ]
# CHECK:             ^ tail_pos 1
