// The explorer's lines as a person types them at a terminal, who gets a
// prompt, line editing and history; a script or a pipe is read plainly
// instead (explore/lines.h). A read that fails is never taken for the end
// of the input: it throws std::system_error, and the line it was reading is
// not handled.
#ifndef TERMINAL_INPUT_H
#define TERMINAL_INPUT_H

#include <iosfwd>

#include "explore/session.h"

namespace explore {

// Handles the lines typed at the terminal on standard input, each after a
// prompt, with line editing, history and completion of command names where
// the explorer was built with libedit. The prompt and the line being typed
// go to the terminal, even when standard output is a pipe or a file; what
// the commands print goes to `out`. Ctrl-C abandons the line being typed
// and gives a fresh prompt; the queue stays as it is. Ctrl-Z and `fg` give
// the terminal back and take it again. A new window size is drawn for from
// the next command on. The lines typed are kept in the history file (see
// history.h); a file that cannot be read or written gets one
// warning on `err`, and the session goes on.
void run_terminal(ExploreSession& session, std::ostream& out, std::ostream& err);

}  // namespace explore
#endif
