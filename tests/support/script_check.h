// Runs the explorer line by line beside the model, and checks after every
// line that it did what the line's writer, or the rules of the command
// language, say it must, and that the queue is the model's. Shared by the
// fuzzer, which feeds it arbitrary bytes, the replay of the fuzzer's corpus
// as a test, and the random test, which knows which of its lines must fail.
#ifndef TESTS_SUPPORT_SCRIPT_CHECK_H
#define TESTS_SUPPORT_SCRIPT_CHECK_H

#include <string>
#include <string_view>

#include "explore/session.h"
#include "tests/support/deque_model.h"

namespace deque_test {

// The size limit the check runs the explorer with: small, so that checking
// every position after every line stays quick and a fuzzer runs into the
// limit often.
inline constexpr unsigned int checked_size_limit = 300;

// What the session wrote while it handled one line.
struct LineOutput {
    // Written to standard output.
    std::string out;
    // Written to standard error.
    std::string err;
};

// Hands one line to the session and collects what it writes.
LineOutput run_line(explore::ExploreSession& session, std::string_view line);

// Hands each part of a test's script (see parse_script), such as
// five_blocks, to the session as a line of its own; what they print is
// dropped. Whether every part succeeded; a failure names the part and what
// it wrote to standard error.
testing::AssertionResult apply_script_lines(explore::ExploreSession& session, const std::string& script);

// Judges what the session did with its line `number`, which wrote `output`,
// by the verdict of whoever wrote the line: whether the line failed exactly
// when `must_fail` says, a failed line wrote one error line, which starts
// with "line <number>: ", and nothing else, a line that succeeded wrote no
// error, and the queue now holds the model's values in the model's layout.
// A failure says how it differs.
testing::AssertionResult line_handled_as_due(const explore::ExploreSession& session, const LineOutput& output,
                                             unsigned long long number, bool must_fail, const DequeModel& model);

// Runs arbitrary bytes as a script, beside a model. What each line must do
// comes from expected_line (line_oracle.h), which reads the line
// without the explorer's parser, and from the model: a malformed line, a
// pop of more than the queue holds, a read of an element that is not there
// and a push past the limit must fail. Whether every line, up to a quit,
// passes line_handled_as_due, a line that succeeded printed what the model says
// of it (the value a locate finds, the text an echo prints, the length
// before and after a change), and the run ended exactly at a quit that
// succeeded. A failure names the first line where that does not hold, and
// how.
testing::AssertionResult script_matches_model(std::string_view script);

// Whether the script, run as `deque-explore --watch` runs it with the
// picture fitted to `style`, draws no block line wider than the style's
// width, when that is at least fitting_width. A failure says which line is.
// For the fuzzer, which looks for crashes and sanitizer reports in the
// narration, locate and the fitted picture; the model check above runs the
// same commands.
testing::AssertionResult watch_fits(std::string_view script, const explore::PictureStyle& style);

// The columns a line takes on a terminal: its bytes but for colour codes,
// from an ESC to the next 'm', which take none. An ESC with no 'm' after it
// takes the rest of the line. The picture's lines hold no other escape
// codes, and no characters beyond ASCII.
std::size_t columns_of(const std::string& line);

// The narrowest terminal where every block line of a queue within
// checked_size_limit fits, however large its numbers and block names.
inline constexpr unsigned int fitting_width = 40;

}  // namespace deque_test

#endif
