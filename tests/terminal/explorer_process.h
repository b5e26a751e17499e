// Runs the built deque-explore as a separate process.
#ifndef TESTS_TERMINAL_EXPLORER_PROCESS_H
#define TESTS_TERMINAL_EXPLORER_PROCESS_H

#include <string>
#include <vector>

#include "tests/support/process.h"

namespace deque_test {

// deque-explore, with an empty environment unless one is given.
inline Finished run_explorer(const std::vector<std::string>& arguments, const std::string& input,
                             const std::vector<std::string>& environment = {}, const std::string& output_path = "",
                             const Plumbing& plumbing = {}) {
    return run_program(DEQUE_EXPLORE_PATH, arguments, input, environment, output_path, plumbing);
}

}  // namespace deque_test

#endif
