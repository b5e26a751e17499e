// Runs a script through the explorer line by line beside the model, and
// checks after every line that the queue is the model's. Shared by the
// fuzzer, which feeds it arbitrary bytes, and by the replay of the fuzzer's
// corpus as a test.
#ifndef EXPLORE_SCRIPT_CHECK_H
#define EXPLORE_SCRIPT_CHECK_H

#include <string>
#include <string_view>

#include "explore_session.h"

// The size limit the check runs the explorer with: small, so that checking
// every position after every line stays quick and a fuzzer runs into the
// limit often.
inline constexpr unsigned int checked_size_limit = 300;

// Empty when, after every line, the queue holds the model's values in the
// model's layout, a line failed exactly when the model says it must (a
// malformed line, a pop of more than the queue holds, a read of an element
// that is not there, a push past the limit), and a failed line wrote one
// error line, naming its line number, and nothing else. Otherwise names the
// first line where that does not hold, and how.
std::string first_script_mismatch(std::string_view script);

// Empty when the script, run as `deque-explore --watch` runs it with the
// picture fitted to `style`, draws no block line wider than the style's
// width, when that is at least fitting_width; otherwise says which line is.
// For the fuzzer, which looks for crashes and sanitizer reports in the
// narration, locate and the fitted picture; the model check above runs the
// same commands.
std::string first_watch_fault(std::string_view script, const PictureStyle& style);

// The narrowest terminal where every block line of a queue within
// checked_size_limit fits, however large its numbers and block names.
inline constexpr unsigned int fitting_width = 40;

// What the session wrote while it handled one line.
struct LineOutput {
    // Written to standard output.
    std::string out;
    // Written to standard error.
    std::string err;
};

// Hands one line to the session and collects what it writes.
LineOutput handle(ExploreSession& session, std::string_view line);

#endif
