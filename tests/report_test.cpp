// The program as a whole: run the built driver and compare what it writes
// with the expected report, byte for byte.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A temporary file that is removed again when the test is done with it.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& contents = "") {
        std::string name = testing::TempDir() + "deque-report-XXXXXX";
        const int descriptor = mkstemp(name.data());
        if (descriptor < 0) {
            throw std::runtime_error("cannot create a temporary file in " + testing::TempDir());
        }
        close(descriptor);
        path_ = name;
        std::ofstream(path_, std::ios::binary) << contents;
    }
    ~TemporaryFile() { std::remove(path_.c_str()); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct Finished {
    int exit_status;
    std::string out;
    std::string err;
};

// Runs the driver with the given arguments, its standard input read from a
// file holding `input` and its two output streams written to files.
Finished run_driver(const std::vector<std::string>& arguments, const std::string& input) {
    const TemporaryFile in(input);
    const TemporaryFile out;
    const TemporaryFile err;
    posix_spawn_file_actions_t redirections;
    posix_spawn_file_actions_init(&redirections);
    posix_spawn_file_actions_addopen(&redirections, STDIN_FILENO, in.path().c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&redirections, STDOUT_FILENO, out.path().c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&redirections, STDERR_FILENO, err.path().c_str(), O_WRONLY | O_TRUNC, 0);

    std::vector<std::string> words{DEQUE_DRIVER_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    std::transform(words.begin(), words.end(), std::back_inserter(argv), [](std::string& word) { return word.data(); });
    argv.push_back(nullptr);

    pid_t child = 0;
    const int spawned = posix_spawn(&child, DEQUE_DRIVER_PATH, &redirections, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&redirections);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " DEQUE_DRIVER_PATH);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const int exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return {exit_status, read_file(out.path()), read_file(err.path())};
}

const std::string expected_report = read_file(DEQUE_REPORT_PATH);

TEST(ExpectedReport, Has39LinesAnd1131Bytes) {
    EXPECT_EQ(expected_report.size(), 1131U);
    EXPECT_EQ(std::count(expected_report.begin(), expected_report.end(), '\n'), 39);
}

struct Invocation {
    const char* what;
    std::vector<std::string> arguments;
    std::string input;
};

void PrintTo(const Invocation& c, std::ostream* out) { *out << c.what; }

class Report : public testing::TestWithParam<Invocation> {};

TEST_P(Report, IsWrittenExactlyToStandardOutputAndExitsWithStatus1) {
    const Finished run = run_driver(GetParam().arguments, GetParam().input);
    EXPECT_EQ(run.out, expected_report);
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
