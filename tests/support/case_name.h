// The name GoogleTest gives each case of a table: the case's description,
// so that a failure names the rule that broke rather than a case number.
#ifndef TESTS_SUPPORT_CASE_NAME_H
#define TESTS_SUPPORT_CASE_NAME_H

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace deque_test {

// A description as a test name: letters and digits, the rest '_'.
inline std::string test_name(std::string description) {
    for (char& c : description) {
        c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
    }
    return description;
}

// A case's description, its `what`, as a test name.
template <typename Case>
std::string case_name(const testing::TestParamInfo<Case>& info) {
    return test_name(info.param.what);
}

}  // namespace deque_test

#endif
