// The program as a whole: run the built driver and compare what it writes
// with the expected report, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/process.h"

using namespace deque_test;

namespace {

// Runs the driver with the given arguments, its standard input read from a
// file holding `input`.
Finished run_driver(const std::vector<std::string>& arguments, const std::string& input) {
    return run_program(DEQUE_DRIVER_PATH, arguments, input);
}

struct Invocation {
    const char* what;
    std::vector<std::string> arguments;
    std::string input;
};

void PrintTo(const Invocation& c, std::ostream* out) { *out << c.what; }

class Report : public testing::TestWithParam<Invocation> {};

// The report is 39 lines, 1131 bytes, whatever the file beside the tests
// holds; and it is that file, byte for byte.
TEST_P(Report, IsWrittenExactlyToStandardOutputAndExitsWithStatus1) {
    const Finished run = run_driver(GetParam().arguments, GetParam().input);
    EXPECT_EQ(run.out.size(), 1131U);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 39);
    EXPECT_EQ(run.out, read_file(DEQUE_REPORT_PATH));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 1);
}

const Invocation invocations[] = {
    {"plain", {}, ""},
    {"arguments", {"--help", "-v", "36"}, ""},
    {"input", {}, "push_back 1\n-1\n\x04garbage"},
};

std::string invocation_name(const testing::TestParamInfo<Invocation>& info) { return info.param.what; }

INSTANTIATE_TEST_SUITE_P(ArgumentsAndInputAreIgnored, Report, testing::ValuesIn(invocations), invocation_name);

}  // namespace
