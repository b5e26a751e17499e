# What the printers show, run by check_printers.sh on gdb_printers_program.
# Everything after the marker line is compared with printers.expected.
set pagination off
set width 0
break stop_for_debugger
run
up-silently
echo --- printed\n
print report
print reference
print empty
print one_block
print/x one_block
print front
print end
print thirteenth
print unset
print one_block_front
print removed
print first_block
deque-blocks reference
deque-blocks one_block
deque-blocks &empty
deque-blocks tall
echo --- print elements 4\n
set print elements 4
print report
print first_block
set print elements 200
echo --- print pretty\n
set print pretty on
print report
print first_block
set print pretty off
echo --- storage that holds no queue\n
print *(Deque*)garbage
print *(Deque*)zero_bytes
print *(Deque::iterator*)garbage
print *(DequeBlockView*)garbage
deque-blocks *(Deque*)garbage
echo --- a byte copy\n
print *(Deque*)byte_copy
deque-blocks *(Deque*)byte_copy
echo --- nblocks overwritten, then len, then the list's count\n
set var damaged_count.nblocks = 1000000
print damaged_count
set var damaged_count.len = 9999986
print damaged_count
set var damaged_count.blocks._M_impl._M_node._M_size = 1000000
print damaged_count
deque-blocks damaged_count
echo --- the second block linked to itself\n
set var damaged_link.blocks._M_impl._M_node._M_next._M_next._M_next = damaged_link.blocks._M_impl._M_node._M_next._M_next
print damaged_link
deque-blocks damaged_link
echo --- arguments that are not a queue\n
python
for argument in ("", "report.len", "no_such_variable"):
    try:
        gdb.execute("deque-blocks " + argument)
    except gdb.error as error:
        print(error)
end
