# A core file of consumer_program, read with no process: the printers and
# the xmethods read the queue from the core's memory alone.
set pagination off
set width 0
frame function main
echo --- printed\n
print queue
# CHECK: $1 = Deque with 36 elements in 5 blocks = {-14, -15, -16, -17, -18, -19, -20, -1, -2, -3, -4, -5, -6, -7, -8, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 25}
print queue[3]
# CHECK: $2 = -17
print queue.size()
# CHECK: $3 = 36
print queue.empty()
# CHECK: $4 = false
print queue.front()
# CHECK: $5 = -14
print queue.back()
# CHECK: $6 = 25
print queue.at(35)
# CHECK: $7 = 25
print it
# CHECK: $8 = Deque::const_iterator to -6, block 1, slot 7
print *it
# CHECK: $9 = -6
python
for expression in ("queue.at(36)", "queue[-1]"):
    try:
        gdb.execute("print " + expression)
    except gdb.error as error:
        print(error)
end
# CHECK: Python Exception <class 'gdb.GdbError'>: Deque::at: position 36 is not below the size 36
# CHECK: Error while executing Python code.
# CHECK: Python Exception <class 'gdb.GdbError'>: Deque::operator[]: position -1 is not below the size 36
# CHECK: Error while executing Python code.
