# A g++ -O2 -g consumer, optimised_program: of its iterators the optimiser
# keeps the element's address and little else. Without the queue, whether
# that slot still holds an element cannot be checked: no value shows.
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
# CHECK: $1 = Deque::iterator into the slot at 0xADDRESS (its queue is optimized out, so whether it still holds an element cannot be checked)
continue
up-silently
print twentieth
# CHECK: $2 = Deque::const_iterator into the slot at 0xADDRESS (its queue is optimized out, so whether it still holds an element cannot be checked)
# A reverse iterator shows the iterator it holds, the one after its element.
print third_from_back
# CHECK: $3 = {<std::iterator<std::bidirectional_iterator_tag, int, long, int*, int&>> = {<No data fields>}, current = Deque::iterator to 307, block 32, slot 7}
print back
# CHECK: $4 = {<std::iterator<std::bidirectional_iterator_tag, int, long, int*, int&>> = {<No data fields>}, current = Deque::iterator at end(), block 32, slot 10}
# The loop from the back, at its first element: its iterator holds end().
continue
up-silently
print it
# CHECK: $5 = {<std::iterator<std::bidirectional_iterator_tag, int, long, int*, int&>> = {<No data fields>}, current = Deque::iterator at end(), block 32, slot 10}
