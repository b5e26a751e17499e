# A queue and an iterator whose list is laid out as no standard library
# these printers read (foreign_layout_program): they say so, never that the
# queue or the iterator is invalid.
set pagination off
set width 0
break stop_for_debugger
run
up-silently
echo --- printed\n
print queue
# CHECK: $1 = Deque not read: its std::list is laid out neither as libstdc++'s nor as libc++'s, the two standard libraries whose lists these scripts read (len 0, nblocks 0, head_pos 0, tail_pos 9)
print it
# CHECK: $2 = Deque::iterator: its std::list is laid out neither as libstdc++'s nor as libc++'s, the two standard libraries whose lists these scripts read
