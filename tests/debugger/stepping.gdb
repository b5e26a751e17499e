# gdb steps through each change of stepping_program instruction by
# instruction (stepping_gdb.py, which check_debugger.py sources in place of
# the printers and which sources them): every state it prints must be the
# queue before the change or after it, element for element, or be refused
# as invalid. The states between a count and the store of the element it
# counts can only be told apart from a sound queue if the container stores
# first.
set pagination off
set width 0
step-through-changes
# --- printed
# CHECK: {{push_back 10, opening a block: every state sound and right, or refused \(.*\)}}
# CHECK: {{push_back 11: every state sound and right, or refused \(.*\)}}
# CHECK: {{push_front -1, opening a block: every state sound and right, or refused \(.*\)}}
# CHECK: {{push_front -2: every state sound and right, or refused \(.*\)}}
# CHECK: {{pop_front: every state sound and right, or refused \(.*\)}}
# CHECK: {{pop_front, releasing a block: every state sound and right, or refused \(.*\)}}
# CHECK: {{pop_back: every state sound and right, or refused \(.*\)}}
# CHECK: {{pop_back, releasing a block: every state sound and right, or refused \(.*\)}}
