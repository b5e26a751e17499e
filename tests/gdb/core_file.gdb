# A core file of consumer_program, read with no process: the printers and
# the xmethods read the queue from the core's memory alone.
set pagination off
set width 0
frame function main
echo --- printed\n
print queue
print queue[3]
print queue.size()
print queue.empty()
print queue.front()
print queue.back()
print queue.at(35)
print it
print *it
python
for expression in ("queue.at(36)", "queue[-1]"):
    try:
        gdb.execute("print " + expression)
    except gdb.error as error:
        print(error)
end
