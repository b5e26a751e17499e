# A clang++ -O0 -g consumer, clang's default debug information: its queue
# after Deque(25, 7), then as the report's first queue, with an iterator.
set pagination off
set width 0
break stop_with_sevens
break third
# Stops announce nothing: their lines would name the source's own folder.
commands 1-2
silent
end
run
up-silently
echo --- printed\n
print queue
continue
up-silently
print queue
print it
print *it
print queue[3]
print queue.size()
