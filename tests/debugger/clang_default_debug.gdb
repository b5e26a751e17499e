# A clang++ -O0 -g consumer, clang's default debug information: its queue
# after Deque(25, 7), then as the report's first queue, with an iterator.
set pagination off
set width 0
break stop_with_sevens
break third
# Stops announce nothing: their lines would name the source's own folder.
commands 1-2
silent
end
run
up-silently
echo --- printed\n
print queue
# CHECK: $1 = Deque with 25 elements in 3 blocks = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}
continue
up-silently
print queue
# CHECK: $2 = Deque with 36 elements in 5 blocks = {-14, -15, -16, -17, -18, -19, -20, -1, -2, -3, -4, -5, -6, -7, -8, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 25}
print it
# CHECK: $3 = Deque::const_iterator to -6, block 1, slot 7
print *it
# CHECK: $4 = -6
print queue[3]
# CHECK: $5 = -17
print queue.size()
# CHECK: $6 = 36
