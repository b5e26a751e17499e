# A clang++ -O2 -g consumer, optimised_program: clang keeps other parts of
# the iterators than g++ does. Where the queue is kept but the block is not,
# the block is found among those at the ends of the queue.
set pagination off
set width 0
break stop_at
break stop_in_loop
# Stops announce nothing: their lines would name the source's own folder.
commands 1-2
silent
end
run
up-silently
echo --- printed\n
print middle
# CHECK: $1 = Deque::iterator to 3, block 0, slot 2
continue
up-silently
print twentieth
# CHECK: $2 = Deque::const_iterator to 5, block 2, slot 5
print third_from_back
# CHECK: $3 = {<std::iterator<std::bidirectional_iterator_tag, int, long, int*, int&>> = {<No data fields>}, current = Deque::iterator: optimized out: the program keeps no address of its element here}
print back
# CHECK: $4 = {<std::iterator<std::bidirectional_iterator_tag, int, long, int*, int&>> = {<No data fields>}, current = Deque::iterator: optimized out: the program keeps no address of its element here}
# The loop from the back, at its first element: its iterator holds end().
continue
up-silently
print it
# CHECK: $5 = {<std::iterator<std::bidirectional_iterator_tag, int, long, int*, int&>> = {<No data fields>}, current = Deque::iterator at end(), block 32, slot 10}
