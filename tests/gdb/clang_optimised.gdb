# A clang++ -O2 -g consumer: iterators of which the optimiser keeps only a
# part. Where the queue is gone, the element still shows; where the element's
# address is gone too, the printer says "optimized out".
set pagination off
set width 0
break stop_at_element
# Stops announce nothing: their lines would name the source's own folder.
commands 1
silent
end
run
up-silently
echo --- printed\n
print it
continue
up-silently
print __begin1
print __end1
print __range1
