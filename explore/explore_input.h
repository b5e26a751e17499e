// Where the explorer's lines come from: a script or a pipe, read plainly,
// or a person at a terminal, who gets a prompt, line editing and history.
// Both feed an ExploreSession line by line until the input ends or `quit`.
// A read that fails is never taken for the end of the input: it throws
// std::system_error, and the line it was reading is not handled.
#ifndef EXPLORE_INPUT_H
#define EXPLORE_INPUT_H

#include <iosfwd>
#include <streambuf>
#include <string>

#include "explore_session.h"

namespace explore {

// The bytes of a file descriptor, for an std::istream: a script, or
// standard input whatever it is. Unlike the standard streams it tells a
// read error from the end of the input (a failed read throws
// std::system_error), and it waits for a descriptor in non-blocking mode
// instead of taking "nothing yet" for the end. The descriptor stays open.
class DescriptorInput : public std::streambuf {
public:
    // With skip_byte_order_mark, a UTF-8 byte-order mark at the very start
    // is dropped, as the mark of the file's encoding and not a character of
    // its first line.
    explicit DescriptorInput(int descriptor, bool skip_byte_order_mark = false);

protected:
    int_type underflow() override;

private:
    // The descriptor read.
    int descriptor_;
    // Whether nothing has been read yet and a byte-order mark is to be
    // dropped.
    bool at_marked_start_;
    // The bytes read and not yet taken.
    char buffer_[4096] = {};
};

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
// prompt on `out`, with line editing, history and completion of command
// names where the explorer was built with libedit. Ctrl-C abandons the line
// being typed and gives a fresh prompt; the queue stays as it is.
void run_terminal(ExploreSession& session, std::ostream& out, std::ostream& err);

}  // namespace explore
#endif
