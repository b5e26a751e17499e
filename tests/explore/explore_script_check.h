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
