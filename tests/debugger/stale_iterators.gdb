# stale_program after its pops, live or on its core, built by g++ or
# clang++ at -O0 or -O2: first and last designate removed elements, last
# the new end(). Whatever the optimiser kept, neither is ever shown as a
# value and * reads neither; second and before_last show their elements, or
# no value at all where their queue cannot be read.
set pagination off
set width 0
set python print-stack none
# With no core file, the program runs to its second stop.
python
if gdb.selected_thread() is None:
    gdb.execute("break stop_at")
    gdb.execute("run")
    gdb.execute("continue")
# main's frame, which g++ -O2 names main.cold where it aborts.
frame = gdb.newest_frame()
while frame.name() not in ("main", "main.cold"):
    frame = frame.older()
frame.select()
end
echo --- printed\n
print first
# CHECK: $1 = {{(Deque::iterator|<optimized out>)(?!.* to -?[0-9]).*}}
print last
# CHECK: $2 = {{(Deque::iterator|<optimized out>)(?!.* to -?[0-9]).*}}
print second
# CHECK: $3 = {{Deque::iterator to 1, block 0, slot 1|(Deque::iterator|<optimized out>)(?!.* to -?[0-9]).*}}
print before_last
# CHECK: $4 = {{Deque::iterator to 22, block 2, slot 2|(Deque::iterator|<optimized out>)(?!.* to -?[0-9]).*}}
print queue
# CHECK: $5 = {{Deque with 22 elements in 3 blocks = \{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22\}|<optimized out>}}
python
for name, value in (("first", None), ("last", None), ("second", 1), ("before_last", 22)):
    try:
        read = int(gdb.parse_and_eval("*" + name))
        print(f"*{name} read {read}" + ("" if read == value else ", which it does not designate"))
    except gdb.error:
        print(f"*{name} refused")
end
# CHECK: *first refused
# CHECK: *last refused
# CHECK: {{\*second (read 1|refused)}}
# CHECK: {{\*before_last (read 22|refused)}}
