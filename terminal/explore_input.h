// Where the explorer's lines come from: a script or a pipe, read plainly,
// or a person at a terminal, who gets a prompt, line editing and history.
// Both feed an ExploreSession line by line until the input ends or `quit`.
// A read that fails is never taken for the end of the input: it throws
// std::system_error, and the line it was reading is not handled.
#ifndef EXPLORE_INPUT_H
#define EXPLORE_INPUT_H

#include <iosfwd>
#include <string>

#include "explore_session.h"

namespace explore {

// Reads the next line, without its newline, into `line`; false at the end
// of the input when no byte is left. Of a line longer than max_line_length
// only max_line_length + 2 bytes are kept, enough for parse_line to see that
// it is too long even after dropping a trailing carriage return, so that no
// input, however long its lines, takes more memory than that.
bool read_plain_line(std::istream& in, std::string& line);

// Handles every line of `in`, with no prompt and nothing printed beyond
// what the commands print.
void run_plain(std::istream& in, ExploreSession& session, std::ostream& out, std::ostream& err);

// Handles every line of `in` as a transcript: each command after a prompt,
// as if typed, then what it prints; blank lines and comment lines as they
// stand. The session is to tell what each change did and draw the picture.
void run_watch(std::istream& in, ExploreSession& session, std::ostream& out, std::ostream& err);

// Handles the lines typed at the terminal on standard input, each after a
// prompt, with line editing, history and completion of command names where
// the explorer was built with libedit. The prompt and the line being typed
// go to the terminal, even when standard output is a pipe or a file; what
// the commands print goes to `out`. Ctrl-C abandons the line being typed
// and gives a fresh prompt; the queue stays as it is. Ctrl-Z and `fg` give
// the terminal back and take it again. A new window size is drawn for from
// the next command on. The lines typed are kept in the history file (see
// explore_history.h); a file that cannot be read or written gets one
// warning on `err`, and the session goes on.
void run_terminal(ExploreSession& session, std::ostream& out, std::ostream& err);

}  // namespace explore
#endif
