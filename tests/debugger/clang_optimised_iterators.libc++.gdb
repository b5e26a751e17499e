# clang_optimised_iterators.gdb built against libc++ (clang++ -O2 -g
# -stdlib=libc++): clang keeps more of the iterators than with libstdc++,
# and libc++'s reverse_iterator holds a second iterator, __t.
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
# CHECK: $3 = {<std::__1::iterator<std::__1::bidirectional_iterator_tag, int, long, int*, int&>> = {<No data fields>}, __t = Deque::iterator: optimized out: the program keeps no address of its element here, current = Deque::iterator: optimized out: the program keeps no address of its element here}
print back
# CHECK: $4 = {<std::__1::iterator<std::__1::bidirectional_iterator_tag, int, long, int*, int&>> = {<No data fields>}, __t = Deque::iterator: optimized out: the program keeps no address of its element here, current = Deque::iterator: optimized out: the program keeps no address of its element here}
# The loop from the back, at its first element: its iterator holds end().
continue
up-silently
print it
# CHECK: $5 = {<std::__1::iterator<std::__1::bidirectional_iterator_tag, int, long, int*, int&>> = {<No data fields>}, __t = Deque::iterator: optimized out: the program keeps no address of its element here, current = Deque::iterator at end(), block 32, slot 10}
