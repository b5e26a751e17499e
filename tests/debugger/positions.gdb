# gdb's calls of at() and operator[]: the xmethods answer every integer
# type, whichever members the program compiled, and take the position
# whole. report holds 36 elements, the last 25 (positions_program).
set pagination off
set width 0
break stop_for_debugger
run
up-silently
echo --- printed\n
print report.at(35)
# CHECK: $1 = 25
print report.at(35u)
# CHECK: $2 = 25
print report.at(35l)
# CHECK: $3 = 25
print report.at(35ull)
# CHECK: $4 = 25
print report[35]
# CHECK: $5 = 25
print report[35ul]
# CHECK: $6 = 25
# 2^32 + 1 and -1 are refused, never cut. (Each refusal is reported and
# the file goes on.)
python
for call in ("report.at(4294967297)", "report[4294967297]", "report.at(4294967297ull)", "report.at(-1)"):
    try:
        gdb.execute("print " + call)
    except gdb.error as error:
        print(error)
end
# CHECK: Python Exception <class 'gdb.GdbError'>: Deque::at: position 4294967297 is not below the size 36
# CHECK: Error while executing Python code.
# CHECK: Python Exception <class 'gdb.GdbError'>: Deque::operator[]: position 4294967297 is not below the size 36
# CHECK: Error while executing Python code.
# CHECK: Python Exception <class 'gdb.GdbError'>: Deque::at: position 4294967297 is not below the size 36
# CHECK: Error while executing Python code.
# CHECK: Python Exception <class 'gdb.GdbError'>: Deque::at: position -1 is not below the size 36
# CHECK: Error while executing Python code.
