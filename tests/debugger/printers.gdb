# What the gdb printers show, run by check_debugger.py on queues_program.
set pagination off
set width 0
break stop_for_debugger
run
up-silently
echo --- printed\n
print report
# CHECK: $1 = Deque with 36 elements in 5 blocks = {-14, -15, -16, -17, -18, -19, -20, -1, -2, -3, -4, -5, -6, -7, -8, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 25}
print reference
# CHECK: $2 = Deque with 36 elements in 5 blocks = {-14, -15, -16, -17, -18, -19, -20, -1, -2, -3, -4, -5, -6, -7, -8, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 25}
print empty
# CHECK: $3 = empty Deque
print one_block
# CHECK: $4 = Deque with 3 elements in 1 block = {3, 4, 5}
print/x one_block
# CHECK: $5 = Deque with 3 elements in 1 block = {0x3, 0x4, 0x5}
print front
# CHECK: $6 = Deque::const_iterator to -14, block 0, slot 5
print end
# CHECK: $7 = Deque::const_iterator at end(), block 4, slot 1
print thirteenth
# CHECK: $8 = Deque::const_iterator to -6, block 1, slot 7
print unset
# CHECK: $9 = Deque::iterator with no element: default-constructed, or end() of an empty queue
print one_block_front
# CHECK: $10 = Deque::iterator to 3, block 0, slot 2
print removed
# CHECK: $11 = Deque::iterator into slot 2 of a block that its queue no longer holds (removed, or the queue moved)
print first_block
# CHECK: $12 = DequeBlockView of slots 5 to 9 = {[5] = -14, [6] = -15, [7] = -16, [8] = -17, [9] = -18}
deque-blocks reference
# CHECK: len 36, nblocks 5
# CHECK:             0   1  2  3  4   5   6   7   8   9
# CHECK: block 0 [   .   .  .  .  . -14 -15 -16 -17 -18 ]
# CHECK:                              ^ head_pos 5
# CHECK: block 1 [ -19 -20 -1 -2 -3  -4  -5  -6  -7  -8 ]
# CHECK: block 2 [   0   1  2  3  4   5   6   7   8   9 ]
# CHECK: block 3 [  10  11 12 13 14  20  21  22  23  24 ]
# CHECK: block 4 [  25   .  .  .  .   .   .   .   .   . ]
# CHECK:             ^ tail_pos 0
deque-blocks one_block
# CHECK: len 3, nblocks 1
# CHECK:           0 1 2 3 4 5 6 7 8 9
# CHECK: block 0 [ . . 3 4 5 . . . . . ]
# CHECK:               ^ head_pos 2
# CHECK:                   ^ tail_pos 4
deque-blocks &empty
# CHECK: len 0, nblocks 0
# CHECK: no blocks
deque-blocks tall
# CHECK: len 200, nblocks 20
# CHECK:              0   1   2   3   4   5   6   7   8   9
# CHECK: block  0 [   1   2   3   4   5   6   7   8   9  10 ]
# CHECK:              ^ head_pos 0
# CHECK: block  1 [  11  12  13  14  15  16  17  18  19  20 ]
# CHECK: block  2 [  21  22  23  24  25  26  27  28  29  30 ]
# CHECK: block  3 [  31  32  33  34  35  36  37  38  39  40 ]
# CHECK: block  4 [  41  42  43  44  45  46  47  48  49  50 ]
# CHECK: block  5 [  51  52  53  54  55  56  57  58  59  60 ]
# CHECK: block  6 [  61  62  63  64  65  66  67  68  69  70 ]
# CHECK: block  7 [  71  72  73  74  75  76  77  78  79  80 ]
# CHECK:            ... 4 blocks left out: 8 to 11
# CHECK: block 12 [ 121 122 123 124 125 126 127 128 129 130 ]
# CHECK: block 13 [ 131 132 133 134 135 136 137 138 139 140 ]
# CHECK: block 14 [ 141 142 143 144 145 146 147 148 149 150 ]
# CHECK: block 15 [ 151 152 153 154 155 156 157 158 159 160 ]
# CHECK: block 16 [ 161 162 163 164 165 166 167 168 169 170 ]
# CHECK: block 17 [ 171 172 173 174 175 176 177 178 179 180 ]
# CHECK: block 18 [ 181 182 183 184 185 186 187 188 189 190 ]
# CHECK: block 19 [ 191 192 193 194 195 196 197 198 199 200 ]
# CHECK:                                                  ^ tail_pos 9
# Print elements 4:
set print elements 4
print report
# CHECK: $13 = Deque with 36 elements in 5 blocks = {-14, -15, -16, -17...}
print first_block
# CHECK: $14 = DequeBlockView of slots 5 to 9 = {[5] = -14, [6] = -15, [7] = -16, [8] = -17...}
set print elements 200
# Print pretty:
set print pretty on
print report
# CHECK: $15 = Deque with 36 elements in 5 blocks = {-14, -15, -16, -17, -18, -19, -20, -1, -2, -3, -4, -5, -6, -7, -8, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 25}
print first_block
# CHECK: $16 = DequeBlockView of slots 5 to 9 = {
# CHECK:   [5] = -14,
# CHECK:   [6] = -15,
# CHECK:   [7] = -16,
# CHECK:   [8] = -17,
# CHECK:   [9] = -18
# CHECK: }
set print pretty off
# Storage that holds no queue:
print *(Deque*)garbage
# CHECK: $17 = invalid Deque: head_pos 2779096485 is not a slot (0 to 9) (len 2779096485, nblocks 2779096485, head_pos 2779096485, tail_pos 2779096485)
print *(Deque*)zero_bytes
# CHECK: $18 = invalid Deque: its list of blocks is not set up (null links) (len 0, nblocks 0, head_pos 0, tail_pos 0)
print *(Deque::iterator*)garbage
# CHECK: $19 = Deque::iterator: its element cannot be read: Cannot access memory at address 0xADDRESS, and its queue cannot be read here (optimized out, or no memory at its address)
print *(DequeBlockView*)garbage
# CHECK: $20 = invalid DequeBlockView: slots 2779096485 to 2779096485 are not a range of slots (0 to 9)
deque-blocks *(Deque*)garbage
# CHECK: invalid Deque: head_pos 2779096485 is not a slot (0 to 9) (len 2779096485, nblocks 2779096485, head_pos 2779096485, tail_pos 2779096485)
# A byte copy:
print *(Deque*)byte_copy
# CHECK: $21 = invalid Deque: its first block does not link back to its own list (a byte copy of another queue?) (len 36, nblocks 5, head_pos 5, tail_pos 0)
deque-blocks *(Deque*)byte_copy
# CHECK: invalid Deque: its first block does not link back to its own list (a byte copy of another queue?) (len 36, nblocks 5, head_pos 5, tail_pos 0)
# Nblocks overwritten, then len, then the list's count:
set var damaged_count.nblocks = 1000000
print damaged_count
# CHECK: $22 = invalid Deque: len 36 does not match: 1000000 blocks from head_pos 5 to tail_pos 0 hold 9999986 elements (len 36, nblocks 1000000, head_pos 5, tail_pos 0)
set var damaged_count.len = 9999986
print damaged_count
# CHECK: $23 = invalid Deque: its list holds 5 blocks, where nblocks is 1000000 (len 9999986, nblocks 1000000, head_pos 5, tail_pos 0)
set var damaged_count.blocks._M_impl._M_node._M_size = 1000000
print damaged_count
# CHECK: $24 = invalid Deque: its list ends after 5 blocks, where nblocks is 1000000 (len 9999986, nblocks 1000000, head_pos 5, tail_pos 0)
deque-blocks damaged_count
# CHECK: invalid Deque: its list ends after 5 blocks, where nblocks is 1000000 (len 9999986, nblocks 1000000, head_pos 5, tail_pos 0)
# The second block linked to itself:
set var damaged_link.blocks._M_impl._M_node._M_next._M_next._M_next = damaged_link.blocks._M_impl._M_node._M_next._M_next
print damaged_link
# CHECK: $25 = invalid Deque: the links between block 1 and block 2 disagree (len 36, nblocks 5, head_pos 5, tail_pos 0)
deque-blocks damaged_link
# CHECK: invalid Deque: the links between block 1 and block 2 disagree (len 36, nblocks 5, head_pos 5, tail_pos 0)
# Arguments that are not a queue:
python
for argument in ("", "report.len", "no_such_variable"):
    try:
        gdb.execute("deque-blocks " + argument)
    except gdb.error as error:
        print(error)
end
# CHECK: deque-blocks: give a Deque, for example: deque-blocks queue
# CHECK: deque-blocks: report.len is of type unsigned int, not a Deque
# CHECK: deque-blocks: No symbol "no_such_variable" in current context.
# *it reads the element an iterator designates, and refuses an iterator
# that designates none: end(), one whose element was removed, one of no
# queue. (The loop reports each refusal and goes on.)
print *thirteenth
# CHECK: $26 = -6
python
for iterator in ("end", "removed", "unset"):
    try:
        gdb.execute("print *" + iterator)
    except gdb.error as error:
        print(error)
end
# CHECK: Python Exception <class 'gdb.GdbError'>: Deque iterator at end(), block 4, slot 1: no element to read
# CHECK: Error while executing Python code.
# CHECK: Python Exception <class 'gdb.GdbError'>: Deque iterator into slot 2 of a block that its queue no longer holds (removed, or the queue moved): no element to read
# CHECK: Error while executing Python code.
# CHECK: Python Exception <class 'gdb.GdbError'>: Deque iterator with no element: default-constructed, or end() of an empty queue: no element to read
# CHECK: Error while executing Python code.
