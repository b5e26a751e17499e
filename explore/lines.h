// The explorer fed from a stream of lines, a script or piped input: each
// line read plainly and handed to an ExploreSession, until the input ends
// or `quit`. A read that fails is never taken for the end of the input: it
// throws std::system_error (or whatever the stream's buffer throws), and the
// line it was reading is not handled.
#ifndef EXPLORE_LINES_H
#define EXPLORE_LINES_H

#include <iosfwd>
#include <string>

#include "explore/session.h"

namespace explore {

// Before each typed line, and before each command of a transcript.
inline constexpr char prompt[] = "deque> ";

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
// Each line is parsed once, here, and the session carries out what was
// parsed.
void run_watch(std::istream& in, ExploreSession& session, std::ostream& out, std::ostream& err);

}  // namespace explore
#endif
