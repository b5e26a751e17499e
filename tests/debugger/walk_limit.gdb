# Lookups on a queue of 2.5 * 10^7 elements, whose middle blocks are more
# than the million blocks that a walk visits from the nearer end: q[i] and
# q.at(i) there say so, and how to raise the limit, instead of showing the
# element where the walk stopped. A lower limit shows the same on a short
# walk, and raising it reaches the element.
set pagination off
set width 0
break stop_for_debugger
run 25000000
up-silently
echo --- printed\n
show deque-walk-limit
# CHECK: A Deque's printers and lookups walk at most 1000000 blocks from the nearer end.
python
for expression in ("queue[10000000]", "queue[12500000]", "queue.at(12500000)"):
    try:
        gdb.execute("print " + expression)
    except gdb.error as error:
        print(error)
end
# CHECK: Python Exception <class 'gdb.GdbError'>: Deque::operator[]: block 1000000 is 1000001 blocks from the nearer end of the list, further than the 1000000 that a lookup walks: `set deque-walk-limit 1000001` walks there
# CHECK: Error while executing Python code.
# CHECK: Python Exception <class 'gdb.GdbError'>: Deque::operator[]: block 1250000 is 1250000 blocks from the nearer end of the list, further than the 1000000 that a lookup walks: `set deque-walk-limit 1250000` walks there
# CHECK: Error while executing Python code.
# CHECK: Python Exception <class 'gdb.GdbError'>: Deque::at: block 1250000 is 1250000 blocks from the nearer end of the list, further than the 1000000 that a lookup walks: `set deque-walk-limit 1250000` walks there
# CHECK: Error while executing Python code.
print queue[24999999]
# CHECK: $1 = 24999999
print queue.front()
# CHECK: $2 = 0
set deque-walk-limit 20
python
try:
    gdb.execute("print queue[200]")
except gdb.error as error:
    print(error)
end
# CHECK: Python Exception <class 'gdb.GdbError'>: Deque::operator[]: block 20 is 21 blocks from the nearer end of the list, further than the 20 that a lookup walks: `set deque-walk-limit 21` walks there
# CHECK: Error while executing Python code.
print queue[199]
# CHECK: $3 = 199
set deque-walk-limit 21
print queue[200]
# CHECK: $4 = 200
python
try:
    gdb.execute("set deque-walk-limit 0")
except gdb.error as error:
    print(error)
end
# CHECK: deque-walk-limit: give a number of blocks, 1 or more
show deque-walk-limit
# CHECK: A Deque's printers and lookups walk at most 21 blocks from the nearer end.
