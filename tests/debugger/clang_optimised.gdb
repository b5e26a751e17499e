# A clang++ -O2 -g consumer: iterators of which the optimiser keeps only a
# part, or nothing. Where the queue is gone, the slot shows without a value,
# since whether it still holds an element cannot be checked; where the
# element's address is gone too, the printer says "optimized out".
set pagination off
set width 0
break stop_at_element
# Stops announce nothing: their lines would name the source's own folder.
commands 1
silent
end
run
up-silently
echo --- printed\n
# With the steps inline, clang keeps nothing of `it` at the stop: gdb says
# so itself, and the printer is never asked.
print it
# CHECK: $1 = <optimized out>
# *it reads no value either: the iterator lives in registers, where gdb
# calls no member, the xmethods' included. (The refusal is reported and the
# file goes on.)
python
try:
    gdb.execute("print *it")
except gdb.error as error:
    print(error)
end
# CHECK: Attempt to take address of value not located in memory.
continue
up-silently
print __begin1
# CHECK: $2 = Deque::const_iterator to -14, block 0, slot 5
# Only end()'s element and block are kept, which is enough to know it.
print __end1
# CHECK: $3 = Deque::const_iterator at end(), block 4, slot 1
print __range1
# CHECK: $4 = Deque with 36 elements in 5 blocks = {-14, -15, -16, -17, -18, -19, -20, -1, -2, -3, -4, -5, -6, -7, -8, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 25}
