// deque-explore used by a person: run on a real pseudo-terminal, typed at
// key by key, its screen output read back. The waits of a test share one
// long limit only so that a broken build fails, saying what the screen
// showed, instead of hanging the suite; nothing here depends on how fast
// the program answers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "explore/command.h"
#include "tests/support/case_name.h"
#include "tests/support/deque_model.h"
#include "tests/support/process.h"
#include "tests/terminal/explorer_process.h"

using namespace deque_test;
using namespace explore;

namespace {

// The longest that a test waits in all for its programs, whichever waits
// it makes: below CTest's limit of 30 s for these tests
// (tests/terminal/CMakeLists.txt), so that a test that hangs fails by
// itself and prints the screen it saw, rather than being killed silently.
constexpr std::chrono::seconds test_wait_limit{20};

// When the waits of the running test give up: test_wait_limit after its
// first wait.
std::chrono::steady_clock::time_point test_deadline() {
    // Drives deque-explore, or a shell that starts it, through a pseudo-terminal. Each test builds
    // a Terminal, which forks the program onto a new pty, then alternates type(), which sends keys
    // once the line editor holds the terminal in raw mode, with wait_for(), which reads output
    // until a text appears past the previous match. Every read and write shares one deadline per
    // test, so a stuck program fails with the screen shown. exit_status drains the output and
    // reaps the child. This pointer records which test the stored deadline belongs to.
    static const testing::TestInfo* test = nullptr;
    static std::chrono::steady_clock::time_point deadline;
    const testing::TestInfo* const running = testing::UnitTest::GetInstance()->current_test_info();
    // The deadline is set at a test's first wait, so every later wait in that test counts down to
    // the same moment. The next test has a different TestInfo and gets a fresh limit.
    if (running != test) {
        test = running;
        deadline = std::chrono::steady_clock::now() + test_wait_limit;
    }
    return deadline;
}

// What is left of the running test's waiting time, in milliseconds for
// poll(); 0 once it has run out.
int milliseconds_left() {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(test_deadline() - std::chrono::steady_clock::now());
    // Clamped at 0 because poll() treats a negative timeout as waiting forever. With 0 it returns
    // at once, and the caller reports that the time has run out.
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// How a Terminal starts its program.
struct Launch {
    // The whole environment given to it.
    std::vector<std::string> environment;
    // Its arguments, after the program's path.
    std::vector<std::string> arguments;
    // Where it starts, when not here.
    std::string folder;
    // The window size the program sees from its start.
    unsigned short columns = 80;
    unsigned short lines = 24;
    // The program: the explorer unless told otherwise.
    std::string program = DEQUE_EXPLORE_PATH;
    // Its standard output goes to a pipe instead of the terminal.
    bool output_to_pipe = false;
};

// A program running on the far side of a pseudo-terminal.
class Terminal {
public:
    // Starts deque-explore with the arguments on a new terminal of the given
    // size, with only the given environment, in `folder` when that is not
    // empty.
    explicit Terminal(std::vector<std::string> environment, const std::vector<std::string>& arguments = {},
                      const std::string& folder = "", unsigned short columns = 80, unsigned short lines = 24)
        : Terminal(Launch{std::move(environment), arguments, folder, columns, lines}) {}

    // forkpty sets the window size (TIOCSWINSZ) before the program starts,
    // so it reads that size.
    explicit Terminal(Launch launch) {
        // Handing the size to forkpty means the program reads it at start-up without a later
        // resize.
        winsize size{};
        size.ws_row = launch.lines;
        size.ws_col = launch.columns;
        // argv and envp are built before the fork, so the child does no more than chdir, dup2,
        // execve and _exit.
        std::vector<std::string> program{launch.program};
        program.insert(program.end(), launch.arguments.begin(), launch.arguments.end());
        const std::vector<char*> argv = pointers_to(program);
        const std::vector<char*> envp = pointers_to(launch.environment);
        int pipe_ends[2] = {-1, -1};
        // O_CLOEXEC keeps both pipe ends out of the new program. dup2 makes a copy without that
        // flag, so only standard output survives the exec. If the pipe cannot be made, the
        // constructor returns with no child and started() is false.
        if (launch.output_to_pipe && pipe2(pipe_ends, O_CLOEXEC) != 0) {
            return;
        }
        // forkpty makes the child lead a new session with the pty's slave side as its terminal and
        // standard streams, and stores the master side in screen_.
        child_ = forkpty(&screen_, nullptr, nullptr, &size);
        if (child_ == 0) {
            // A failed chdir or dup2 exits with 126 and a failed execve with 127, so the status
            // shows which step went wrong.
            if (!launch.folder.empty() && chdir(launch.folder.c_str()) != 0) {
                _exit(126);
            }
            if (launch.output_to_pipe && dup2(pipe_ends[1], STDOUT_FILENO) < 0) {
                _exit(126);
            }
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        if (launch.output_to_pipe) {
            // The parent closes its copy of the write end, so reading the pipe meets end of file
            // once the program exits.
            close(pipe_ends[1]);
            pipe_ = pipe_ends[0];
        }
        // Keys are written as the terminal takes them, while its output is
        // read, so that a long paste cannot leave both sides waiting.
        if (screen_ >= 0) {
            fcntl(screen_, F_SETFL, fcntl(screen_, F_GETFL) | O_NONBLOCK);
        }
    }
    // Unless exit_status has already reaped the program, it is killed and reaped here, so a failed
    // assertion never leaves a child running.
    ~Terminal() {
        if (screen_ >= 0) {
            close(screen_);
        }
        if (pipe_ >= 0) {
            close(pipe_);
        }
        if (child_ > 0 && !ended_) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // False when the pipe, forkpty or the child failed; tests assert it before anything else.
    [[nodiscard]] bool started() const { return child_ > 0 && screen_ >= 0; }

    // Types the keys once the program is reading keys (see wait_for_reader).
    [[nodiscard]] testing::AssertionResult type(const std::string& keys) {
        if (!wait_for_reader()) {
            return testing::AssertionFailure() << "the terminal never left line mode; the screen so far:\n" << written_;
        }
        std::size_t sent = 0;
        while (sent < keys.size()) {
            // Both directions are polled. Output is drained whenever some is waiting, so a program
            // blocked on writing its echo to a full terminal can go on reading keys. Keys are
            // written only while the master accepts them.
            pollfd ready{screen_, POLLIN | POLLOUT, 0};
            if (poll(&ready, 1, milliseconds_left()) != 1) {
                return testing::AssertionFailure() << "the terminal took no more keys within the test's "
                                                   << test_wait_limit.count() << " s; the screen so far:\n"
                                                   << written_;
            }
            // A hangup, an error, or a read that finds the terminal closed means the program ended
            // while keys were being typed.
            if ((ready.revents & (POLLIN | POLLHUP | POLLERR)) != 0 && !read_more()) {
                return testing::AssertionFailure() << "the program ended while keys were typed";
            }
            const ssize_t count =
                (ready.revents & POLLOUT) != 0 ? write(screen_, keys.data() + sent, keys.size() - sent) : 0;
            // EAGAIN from the non-blocking master means the terminal's input is full for now. It
            // counts as 0 keys sent, and the loop polls again.
            if (count < 0 && errno != EAGAIN) {
                return testing::AssertionFailure() << "the terminal refused keys: " << std::strerror(errno);
            }
            sent += static_cast<std::size_t>(std::max<ssize_t>(count, 0));
        }
        return testing::AssertionSuccess();
    }

    // Gives the terminal a new window size, as a terminal emulator does when
    // its window is resized: the program gets SIGWINCH.
    [[nodiscard]] bool resize(unsigned short columns, unsigned short lines) const {
        winsize size{};
        size.ws_row = lines;
        size.ws_col = columns;
        // TIOCSWINSZ on the master changes the size, and the kernel sends SIGWINCH to the
        // terminal's foreground process group.
        return ioctl(screen_, TIOCSWINSZ, &size) == 0;
    }

    // Whether the terminal is in the line editor's mode, keys passed on one
    // by one, rather than the line mode of a shell's commands.
    [[nodiscard]] bool in_editor_mode() const {
        termios mode{};
        // Clear ICANON means input is passed on byte by byte. A failed tcgetattr counts as not
        // being in that mode.
        return tcgetattr(screen_, &mode) == 0 && (mode.c_lflag & ICANON) == 0;
    }

    // All that the program wrote to its standard output, when that is a
    // pipe: read once the program has ended.
    [[nodiscard]] std::string piped_output() const {
        std::string output;
        char buffer[4096];
        // Reads until end of file, which comes only once the program has closed its end, so this
        // blocks until the program ends; the test calls it after exit_status. Without a pipe, read
        // fails on -1 and the result is empty.
        for (ssize_t count = 0; (count = read(pipe_, buffer, sizeof buffer)) > 0;) {
            output.append(buffer, static_cast<std::size_t>(count));
        }
        return output;
    }

    // Reads the screen until `text` shows after what the last wait found;
    // false when the program ends first.
    bool wait_for(const std::string& text) {
        while (true) {
            const std::string shown = screen_text();
            // The search starts at seen_, which moves past each match, so two waits for the prompt
            // need two prompts on the screen.
            const std::size_t at = shown.find(text, seen_);
            if (at != std::string::npos) {
                seen_ = at + text.size();
                return true;
            }
            // Reads more before searching again. On a timeout, read_more has already recorded the
            // failure.
            if (!read_more()) {
                return false;
            }
        }
    }

    // Reads the screen to the program's end and returns its exit status.
    int exit_status() {
        // The screen is drained first, because a program blocked on writing to a full terminal
        // would never exit.
        while (read_more()) {
        }
        int status = 0;
        waitpid(child_, &status, 0);
        ended_ = true;
        // A program ended by a signal gives -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Everything written to the screen so far, escape codes and all.
    [[nodiscard]] const std::string& written() const { return written_; }

    // The screen output as text: no escape codes and no carriage returns.
    [[nodiscard]] std::string screen_text() const {
        // Removes CSI sequences (ESC [ with digits, semicolons or question marks, then a letter)
        // and every carriage return. The terminal turns each newline the program writes into a
        // carriage return and a newline, so dropping carriage returns lets expectations use plain
        // newlines.
        static const std::regex escape_code("\x1b\\[[0-9;?]*[A-Za-z]|\r");
        return std::regex_replace(written_, escape_code, "");
    }

private:
    // -1 until forkpty succeeds; the destructor kills only a positive pid.
    pid_t child_ = -1;
    // The master side of the pseudo-terminal: keys are written to it and the screen is read from
    // it.
    int screen_ = -1;
    // The reading end of the program's standard output, when that is a pipe.
    int pipe_ = -1;
    // Set by exit_status once it has reaped the child, so the destructor neither kills nor waits
    // again.
    bool ended_ = false;
    // The screen output, as the terminal wrote it.
    std::string written_;
    // How much of the screen's text the waits have gone past.
    std::size_t seen_ = 0;

    // Line editing puts the terminal into raw mode for each line, after it
    // has written the prompt, and back into line mode after the line. A
    // Ctrl-D typed before raw mode is the line discipline's end of input,
    // which is lost in the switch, so keys wait for raw mode. Without line
    // editing the terminal stays in line mode and keeps typed-ahead keys.
    [[nodiscard]] bool wait_for_reader() const {
#ifdef DEQUE_EXPLORE_LINE_EDITING
        // Checks the mode every millisecond until the editor clears ICANON or the test's time runs
        // out. A failing tcgetattr ends the wait as if the editor were ready.
        while (milliseconds_left() > 0) {
            termios mode{};
            if (tcgetattr(screen_, &mode) != 0 || (mode.c_lflag & ICANON) == 0) {
                return true;
            }
            usleep(1000);
        }
        return false;
#else
        return true;
#endif
    }

    bool read_more() {
        // Waits for output only as long as the test has left. A timeout is a test failure and
        // kills the program, so later calls meet its end instead of waiting again.
        pollfd ready{screen_, POLLIN, 0};
        if (poll(&ready, 1, milliseconds_left()) != 1) {
            ADD_FAILURE() << "no more output within the test's " << test_wait_limit.count()
                          << " s; the screen so far:\n"
                          << written_;
            kill(child_, SIGKILL);
            return false;
        }
        char buffer[4096];
        const ssize_t count = read(screen_, buffer, sizeof buffer);
        if (count <= 0) {
            return false;  // EIO: the program has closed the terminal
        }
        written_.append(buffer, static_cast<std::size_t>(count));
        return true;
    }
};

// Printed before each line the explorer reads from a terminal. The tests wait for it before typing
// each line.
const std::string prompt = "deque> ";

TEST(Terminal, PromptsRunsATypedCommandDrawsThePictureAndEndsOnQuitWithStatus0) {
    Terminal terminal({"TERM=xterm"});
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_for(prompt));
    // Enter is typed as a carriage return, as a keyboard sends it.
    ASSERT_TRUE(terminal.type("push_back 1 2 3\r"));
    // On a terminal the narration and the picture follow each change without --watch.
    EXPECT_TRUE(
        terminal.wait_for("opened block #1 at the back\n"
                          "head_pos 0 -> 0, tail_pos 9 -> 2, len 0 -> 3, nblocks 0 -> 1\n"
                          "len 3, nblocks 1\n"
                          "             0 1 2 3 4 5 6 7 8 9\n"
                          "block 0 #1 [ 1 2 3 . . . . . . . ]\n"
                          "             ^ head_pos 0\n"
                          "                 ^ tail_pos 2\n"));
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("at 1\r"));
    EXPECT_TRUE(terminal.wait_for("\n2\n" + prompt));
    ASSERT_TRUE(terminal.type("quit\r"));
    EXPECT_EQ(terminal.exit_status(), 0) << terminal.written();
}

TEST(Terminal, EndsOnEndOfInputWithStatus0) {
    Terminal terminal({"TERM=xterm"});
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("push_front 7\r"));
    EXPECT_TRUE(terminal.wait_for("block 0 #1 [ . . . . . . . . . 7 ]\n"));
    ASSERT_TRUE(terminal.wait_for(prompt));
    // Ctrl-D on an empty line is end of input. The session ends with status 0 because no line
    // failed.
    ASSERT_TRUE(terminal.type("\x04"));
    EXPECT_EQ(terminal.exit_status(), 0) << terminal.written();
}

TEST(Terminal, ReportsAnErrorAndGoesOnThenEndsWithStatus1) {
    Terminal terminal({"TERM=xterm"});
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("pop_front\r"));
    EXPECT_TRUE(terminal.wait_for("line 1: pop_front: the queue is empty\n" + prompt));
    ASSERT_TRUE(terminal.type("size\r"));
    EXPECT_TRUE(terminal.wait_for("\n0\n" + prompt));
    ASSERT_TRUE(terminal.type("\x04"));
    EXPECT_EQ(terminal.exit_status(), 1) << terminal.written();
}

TEST(Terminal, TellsWhatEachChangeDidToTheBlocksAtBothEnds) {
    Terminal terminal({"TERM=xterm", "NO_COLOR=1"});
    ASSERT_TRUE(terminal.started());
    // Each pair is a line and the start of its narration. Three values pushed onto 15 take slots 7
    // to 9 of the new block #3, so head_pos goes from 0 to 7. Popping them releases #3 and
    // head_pos returns to 0. Popping five empties #2, which held 10 to 14, so tail_pos moves to
    // slot 9 of #1.
    const char* const lines[][2] = {
        {"push_back 0..14", "opened 2 blocks at the back: #1, #2\n"},
        {"push_front -3..-1", "opened block #3 at the front\nhead_pos 0 -> 7, tail_pos 4 -> 4, len 15 -> 18"},
        {"pop_front 3", "released block #3 at the front\nhead_pos 7 -> 0, tail_pos 4 -> 4, len 18 -> 15"},
        {"pop_back 5", "released block #2 at the back\nhead_pos 0 -> 0, tail_pos 4 -> 9, len 15 -> 10"},
    };
    for (const auto& [line, narration] : lines) {
        ASSERT_TRUE(terminal.wait_for(prompt));
        ASSERT_TRUE(terminal.type(std::string(line) + "\r"));
        EXPECT_TRUE(terminal.wait_for(narration)) << line;
    }
    // After these lines only block #1, holding 0 to 9, is left.
    EXPECT_TRUE(terminal.wait_for("block 0 #1 [ 0 1 2 3 4 5 6 7 8 9 ]\n"));
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("quit\r"));
    EXPECT_EQ(terminal.exit_status(), 0) << terminal.written();
}

TEST(Terminal, FitsThePictureToANarrowAndShortWindow) {
    constexpr unsigned short lines = 30;
    Terminal terminal({"TERM=xterm", "NO_COLOR=1"}, {}, "", 40, lines);
    ASSERT_TRUE(terminal.started());
    std::vector<std::string> typed = script_lines(five_blocks);
    // five_blocks comes from the deque model support code. locate 27 is added to get the walk
    // through the blocks.
    typed.emplace_back("locate 27");
    for (const std::string& line : typed) {
        ASSERT_TRUE(terminal.wait_for(prompt));
        ASSERT_TRUE(terminal.type(line + "\r"));
    }
    // At 40 columns each block's ten slots wrap into two rows of five. The middle blocks are left
    // out, and the marker for position 27 is drawn under its slot.
    EXPECT_TRUE(
        terminal.wait_for("num = 27, head_pos = 5, tail_pos = 0,\n"
                          "nblocks = 5\n"
                          "len_in_head = 10 - head_pos = 10 - 5 = 5\n"
                          "in_first_block = num < len_in_head\n"
                          "               = 27 < 5 = false\n"
                          "block_no\n"
                          "  = (num - len_in_head) div 10 + 1\n"
                          "  = (27 - 5) div 10 + 1 = 3\n"
                          "pos_in_block\n"
                          "  = (num - len_in_head) mod 10\n"
                          "  = (27 - 5) mod 10 = 2\n"
                          "operator[] steps over 3 blocks from the\n"
                          "first, to block 3\n"
                          "position 27 holds 12: block 3, slot 2\n"
                          "len 36, nblocks 5\n"
                          "               0   1   2   3   4\n"
                          "               5   6   7   8   9\n"
                          "block 0 #5 [   .   .   .   .   .\n"
                          "             -14 -15 -16 -17 -18 ]\n"
                          "               ^ head_pos 5\n"
                          "... 2 blocks left out: 1 to 2\n"
                          "block 3 #2 [  10  11  12  13  14\n"
                          "                       ^ position 27\n"
                          "              20  21  22  23  24 ]\n"
                          "block 4 #4 [  25   .   .   .   .\n"
                          "               ^ tail_pos 0\n"
                          "               .   .   .   .   . ]\n"))
        << terminal.written();
    ASSERT_TRUE(terminal.wait_for(prompt));
    // A thousand more values make 105 blocks, which cannot fit 30 lines, so blocks must be left
    // out.
    ASSERT_TRUE(terminal.type("push_back 0..999\r"));
    ASSERT_TRUE(terminal.wait_for("len 36 -> 1036, nblocks 5 -> 105\n"));
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("quit\r"));
    EXPECT_EQ(terminal.exit_status(), 0);
    // From the command to the next prompt, all on one screen, none wider.
    const std::string screen = terminal.screen_text();
    // rfind finds the command as echoed last, and the text shown runs from there to the next
    // prompt.
    const std::size_t command = screen.rfind("push_back 0..999\n");
    const std::string shown = screen.substr(command, screen.find(prompt, command) - command);
    // Fewer newlines than the window's 30 lines means the whole output fits on one screen.
    EXPECT_LT(std::count(shown.begin(), shown.end(), '\n'), lines) << shown;
    EXPECT_NE(shown.find(" blocks left out: "), std::string::npos) << shown;
    std::istringstream each(shown);
    for (std::string line; std::getline(each, line);) {
        EXPECT_LE(line.size(), 40U) << line;
    }
}

TEST(Terminal, DrawsTheStdDequeBesideAfterCompareOn) {
    Terminal terminal({"TERM=xterm", "NO_COLOR=1"});
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("compare on\r"));
    ASSERT_TRUE(terminal.wait_for("from now on every call also runs on a std::deque<int>"));
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("push_back 1..36\r"));
    // Ours first, then the std::deque, one row a block, then the facts.
    EXPECT_TRUE(terminal.wait_for("block 3 #4 [ 31 32 33 34 35 36  .  .  .  . ]\n"));
    EXPECT_TRUE(terminal.wait_for("std::deque<int>: len 36, 1 block holding elements, "));
    EXPECT_TRUE(terminal.wait_for("  block 0 ["));
    EXPECT_TRUE(terminal.wait_for("] 0 to 35, "));
    EXPECT_TRUE(terminal.wait_for("push_back 1..36: Deque opened 4 blocks; std::deque allocated"));
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("locate 30\r"));
    EXPECT_TRUE(terminal.wait_for("operator[] steps over 3 blocks from the first, to block 3\n"));
    EXPECT_TRUE(terminal.wait_for("std::deque: no walk; position 30 is in its block 0"));
    ASSERT_TRUE(terminal.wait_for(prompt));
#ifdef DEQUE_EXPLORE_LINE_EDITING
    // With line editing, Tab completes "of" to "off"; without it the word is typed out.
    ASSERT_TRUE(terminal.type("compare of\t\r"));
#else
    ASSERT_TRUE(terminal.type("compare off\r"));
#endif
    EXPECT_TRUE(terminal.wait_for("the std::deque is dropped; the queue runs alone\n" + prompt));
    ASSERT_TRUE(terminal.type("push_back 37\r"));
    ASSERT_TRUE(terminal.wait_for("len 37, nblocks 4\n"));
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("quit\r"));
    EXPECT_EQ(terminal.exit_status(), 0);
    const std::string written = terminal.written();
    // After compare off, no std::deque line follows the push of 37.
    EXPECT_EQ(written.find("std::deque<int>: len 37"), std::string::npos) << written;
}

TEST(Terminal, CompareOptionTurnsTheComparisonOnBeforeTheFirstLine) {
    // --compare turns the comparison on before the first typed line. The bare word compare then
    // reports that it is on.
    Terminal terminal({"TERM=xterm", "NO_COLOR=1"}, {"--compare"});
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("push_front 5\r"));
    EXPECT_TRUE(terminal.wait_for("std::deque<int>: len 1, 1 block holding elements, "));
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("compare\r"));
    EXPECT_TRUE(terminal.wait_for("the comparison with std::deque<int> is on; "));
    ASSERT_TRUE(terminal.type("quit\r"));
    EXPECT_EQ(terminal.exit_status(), 0);
}

struct ColourCase {
    const char* what;
    std::vector<std::string> environment;
    bool coloured;
};

void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.what; }

class TerminalColour : public testing::TestWithParam<ColourCase> {};

TEST_P(TerminalColour, IsUsedOnAKnownTerminalUnlessNoColorHoldsAValue) {
    Terminal terminal(GetParam().environment);
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("push_back 1\r"));
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("show\r"));
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("quit\r"));
    EXPECT_EQ(terminal.exit_status(), 0);
    const std::string& screen = terminal.written();
    EXPECT_NE(screen.find("^ tail_pos 0"), std::string::npos) << screen;
    // ESC [2m is dim and ESC [36m is cyan, each ended by ESC [0m. In colour the empty slots are
    // dim and the head_pos marker is cyan. The plain tail_pos marker must be on the screen either
    // way.
    EXPECT_EQ(screen.find("\x1b[2m.\x1b[0m") != std::string::npos, GetParam().coloured) << screen;
    EXPECT_EQ(screen.find("\x1b[36m^ head_pos 0\x1b[0m") != std::string::npos, GetParam().coloured) << screen;
}

// NO_COLOR counts only when it holds a value. TERM=dumb, an unknown terminal type and a missing
// TERM get no colour.
const ColourCase colour_cases[] = {
    {"plain terminal", {"TERM=xterm"}, true},
    {"NO_COLOR set", {"TERM=xterm", "NO_COLOR=1"}, false},
    {"NO_COLOR set but empty: only a value asks for none", {"TERM=xterm", "NO_COLOR="}, true},
    {"TERM=dumb", {"TERM=dumb"}, false},
    {"a terminal type the system does not know", {"TERM=no-such-terminal-type"}, false},
    {"no TERM", {}, false},
};

INSTANTIATE_TEST_SUITE_P(Environment, TerminalColour, testing::ValuesIn(colour_cases), case_name<ColourCase>);

TEST(Terminal, DumbGetsNoEscapeCodeAtAll) {
    Terminal terminal({"TERM=dumb"});
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("push_back 1..12\r"));
    ASSERT_TRUE(terminal.wait_for("block 1 #2 [ 11 12 ."));
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("show\r"));
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("quit\r"));
    EXPECT_EQ(terminal.exit_status(), 0);
    // Under TERM=dumb not even cursor movement codes may appear, so the raw output holds no escape
    // byte at all.
    EXPECT_EQ(terminal.written().find('\x1b'), std::string::npos) << terminal.written();
}

TEST(Terminal, CtrlCAbandonsTheLineBeingTypedAndKeepsTheQueue) {
    Terminal terminal({"TERM=xterm"});
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("push_back 1 2\r"));
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("push_back 99"));
    ASSERT_TRUE(terminal.wait_for("push_back 99"));
    // Ctrl-C while a line is half typed: the screen shows ^C and a fresh prompt, the session goes
    // on, and the list shows that 99 was never pushed.
    ASSERT_TRUE(terminal.type("\x03"));
    ASSERT_TRUE(terminal.wait_for("^C\n" + prompt));
    ASSERT_TRUE(terminal.type("list\r"));
    EXPECT_TRUE(terminal.wait_for("list\n1  2  \n" + prompt));
    ASSERT_TRUE(terminal.type("quit\r"));
    EXPECT_EQ(terminal.exit_status(), 0) << terminal.written();
}

TEST(Terminal, TabCompletesCommandNamesAndNeverFileNames) {
#ifndef DEQUE_EXPLORE_LINE_EDITING
    GTEST_SKIP() << "this build has no line editing";
#endif
    // File names a file-name completion would offer in place of either word.
    ScratchFolder folder;
    ASSERT_FALSE(folder.path().empty());
    folder.add_file("push_file");
    folder.add_file("5_file");
    // The program starts in the folder that holds those files.
    Terminal terminal({"TERM=xterm"}, {}, folder.path());
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_for(prompt));
    // "pu" completes to the common prefix "push_". A second Tab lists both matches and redraws the
    // prompt with the line.
    ASSERT_TRUE(terminal.type("pu\t"));
    EXPECT_TRUE(terminal.wait_for("push_"));
    ASSERT_TRUE(terminal.type("\t"));
    EXPECT_TRUE(terminal.wait_for("\npush_back   push_front\n" + prompt + "push_"));
    // "ba" completes to push_back. Tab after 5 rings the bell and adds nothing, and Enter runs
    // push_back 5.
    ASSERT_TRUE(terminal.type("ba\t5\t\r"));
    // The bell: Tab has nothing to offer for a value.
    EXPECT_TRUE(terminal.wait_for("back 5\a\nopened block #1 at the back\n"));
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("si\t\r"));
    // Completing a whole name adds a blank after it, which the echo shows before the answer 1.
    EXPECT_TRUE(terminal.wait_for("size \n1\n" + prompt));
    ASSERT_TRUE(terminal.type("quit\r"));
    EXPECT_EQ(terminal.exit_status(), 0);
    // Neither file name may ever be shown.
    EXPECT_EQ(terminal.written().find("_file"), std::string::npos) << terminal.written();
}

struct TypedCase {
    const char* what;
    std::vector<std::string> environment;
    // The line typed, without its Enter.
    std::string line;
    // The error it gets, after "line 1: ".
    std::string error;
};

void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.what; }

class TypedLine : public testing::TestWithParam<TypedCase> {};

// The typed line must be refused exactly as the same bytes are in a script, whatever the locale,
// so the line editor must pass the bytes on unchanged.
TEST_P(TypedLine, IsJudgedByteForByteAsTheSameLineInAScript) {
    Terminal terminal(GetParam().environment);
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type(GetParam().line + "\r"));
    EXPECT_TRUE(terminal.wait_for("line 1: " + GetParam().error + "\n" + prompt));
    ASSERT_TRUE(terminal.type("size\r"));
    // A size of 0 shows that the refused line pushed nothing.
    EXPECT_TRUE(terminal.wait_for("\n0\n" + prompt));
    ASSERT_TRUE(terminal.type("quit\r"));
    EXPECT_EQ(terminal.exit_status(), 1) << terminal.written();
}

const std::vector<std::string> utf8_locale{"TERM=xterm", "LC_ALL=C.UTF-8"};
// no_locale sets no locale variable, so the program runs in the default C locale.
const std::vector<std::string> no_locale{"TERM=xterm"};

// "push_back 1 " is 12 bytes, so the bad byte after it is at column 13.
const TypedCase typed_cases[] = {
    {"no-break space between digits, UTF-8 locale",
     utf8_locale,
     "push_back 1\xc2\xa0"
     "2",
     "push_back 1<U+00A0>2: 1<U+00A0>2 is not an int"},
    {"no-break space between digits, no locale set",
     no_locale,
     "push_back 1\xc2\xa0"
     "2",
     "push_back 1<U+00A0>2: 1<U+00A0>2 is not an int"},
    {"full-width digit",
     utf8_locale,
     "push_back 4\xef\xbc\x95",
     "push_back 4\xef\xbc\x95: 4\xef\xbc\x95 is not an int"},
    {"right-to-left override",
     utf8_locale,
     "\xe2\x80\xae"
     "frob",
     "<U+202E>frob: no such command (help lists them)"},
    {"byte outside UTF-8", utf8_locale, "push_back 1 \xff", "byte 0xff at column 13 is not text"},
    {"UTF-8 surrogate", no_locale, "# \xed\xa0\x80", "byte 0xed at column 3 is not text"},
};

INSTANTIATE_TEST_SUITE_P(Keys, TypedLine, testing::ValuesIn(typed_cases), case_name<TypedCase>);

TEST(Terminal, RefusesALinePastedFarOverTheLimitWithoutShowingItAll) {
#ifndef DEQUE_EXPLORE_LINE_EDITING
    GTEST_SKIP() << "without line editing the terminal's line mode cuts long lines itself";
#endif
    Terminal terminal({"TERM=xterm"});
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_for(prompt));
    const std::size_t pasted = 1'000'000;
    // A million digits, then size, are typed as one paste. type drains the screen while writing,
    // so the program's echo cannot stall the paste.
    ASSERT_TRUE(terminal.type("push_back 1" + std::string(pasted, '1') + "\rsize\r"));
    // The line is refused as too long, and the next line of the same paste still runs.
    EXPECT_TRUE(terminal.wait_for("line 1: the line is longer than 4096 bytes\n" + prompt));
    EXPECT_TRUE(terminal.wait_for("size\n0\n" + prompt));
    ASSERT_TRUE(terminal.type("quit\r"));
    EXPECT_EQ(terminal.exit_status(), 1);
    // The line was drawn up to the limit and the rest dropped as it came.
    EXPECT_LT(terminal.written().size(), 4 * max_line_length);
}

#ifdef DEQUE_EXPLORE_LINE_EDITING
TEST(Terminal, TheUpArrowBringsBackTheLastLine) {
    Terminal terminal({"TERM=xterm"});
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("push_back 7\r"));
    ASSERT_TRUE(terminal.wait_for(prompt));
    // ESC [A is the Up arrow. It brings back push_back 7, and Enter pushes a second 7.
    ASSERT_TRUE(terminal.type("\x1b[A\r"));
    EXPECT_TRUE(terminal.wait_for("block 0 #1 [ 7 7 ."));
    ASSERT_TRUE(terminal.type("quit\r"));
    EXPECT_EQ(terminal.exit_status(), 0);
}
#else
TEST(Terminal, AnArrowKeySaysThatLineEditingIsNotInThisBuild) {
    Terminal terminal({"TERM=xterm"});
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_for(prompt));
    // "push_back 7" is 11 bytes, so the arrow's ESC is byte 12. The whole line is refused, as the
    // size of 0 afterwards shows.
    ASSERT_TRUE(terminal.type("push_back 7\x1b[A\r"));
    EXPECT_TRUE(
        terminal.wait_for("line 1: byte 0x1b at column 12 starts an arrow or editing key, and line editing\n"
                          "is not available in this build (it was built without libedit)\n" +
                          prompt));
    ASSERT_TRUE(terminal.type("size\r"));
    EXPECT_TRUE(terminal.wait_for("\n0\n" + prompt));
    ASSERT_TRUE(terminal.type("\x04"));
    EXPECT_EQ(terminal.exit_status(), 1);
}
#endif

// What the screen shows from the last `command` typed to the next prompt.
std::string last_output(const std::string& screen, const std::string& command) {
    // Searches back for the prompt, the command and its newline, and returns the text from the
    // command up to the next prompt. When no prompt follows, find gives npos and the substring
    // runs to the end of the screen.
    const std::size_t start = screen.rfind(prompt + command + "\n");
    return screen.substr(start + prompt.size(), screen.find(prompt, start + prompt.size()) - start - prompt.size());
}

std::size_t widest_line(const std::string& text) {
    // Width is counted in bytes.
    std::size_t widest = 0;
    std::istringstream each(text);
    for (std::string line; std::getline(each, line);) {
        widest = std::max(widest, line.size());
    }
    return widest;
}

TEST(Terminal, DrawsForTheWindowAsItIsWhenItIsResized) {
    Terminal terminal({"TERM=xterm", "NO_COLOR=1"});
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("push_back 100..114\r"));
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("show\r"));
    ASSERT_TRUE(terminal.wait_for(prompt));
    const std::string wide = last_output(terminal.screen_text(), "show");
    // At the starting 80 columns, the three-digit values take more than 40 columns.
    EXPECT_GT(widest_line(wide), 40U) << wide;
    // The program is not restarted: the next show must read the new size.
    ASSERT_TRUE(terminal.resize(40, 24));
    ASSERT_TRUE(terminal.type("show\r"));
    ASSERT_TRUE(terminal.wait_for(prompt));
    const std::string narrow = last_output(terminal.screen_text(), "show");
    EXPECT_LE(widest_line(narrow), 40U) << narrow;
    // The second block's values are still drawn, wrapped to fit.
    EXPECT_NE(narrow.find("block 1 #2 [ 110 111 112 113 114"), std::string::npos) << narrow;
    ASSERT_TRUE(terminal.resize(30, 24));
    ASSERT_TRUE(terminal.type("locate 12\r"));
    ASSERT_TRUE(terminal.wait_for(prompt));
    const std::string located = last_output(terminal.screen_text(), "locate 12");
    // The queue holds 100..114 from position 0, so position 12 holds 112.
    EXPECT_NE(located.find("position 12 holds 112"), std::string::npos) << located;
    EXPECT_LE(widest_line(located), 30U) << located;
    ASSERT_TRUE(terminal.type("quit\r"));
    EXPECT_EQ(terminal.exit_status(), 0);
}

TEST(Terminal, TabListsTheNamesInColumnsThatFitTheWindow) {
#ifndef DEQUE_EXPLORE_LINE_EDITING
    GTEST_SKIP() << "this build has no line editing";
#endif
    // At 24 columns the four names that start with p fit two to a row.
    Terminal terminal({"TERM=xterm"}, {}, "", 24, 24);
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("p\t"));
    EXPECT_TRUE(terminal.wait_for("\npush_back   pop_back\npush_front  pop_front\n" + prompt + "p"));
    // Ctrl-U clears the typed p, so the next Tab offers every command name.
    ASSERT_TRUE(terminal.type("\x15"));
    ASSERT_TRUE(terminal.resize(40, 24));
    ASSERT_TRUE(terminal.type("\t"));
    ASSERT_TRUE(terminal.wait_for("\n"));
    ASSERT_TRUE(terminal.wait_for(prompt));
    const std::string screen = terminal.screen_text();
    // The search skips the prompt at the very end and finds the one before the list, which starts
    // at the newline after that prompt.
    const std::size_t list_start = screen.rfind(prompt, screen.size() - prompt.size() - 1);
    const std::string list = screen.substr(screen.find('\n', list_start));
    for (const std::string_view name : command_words()) {
        EXPECT_NE(list.find(name), std::string::npos) << name << " in\n" << list;
    }
    EXPECT_LE(widest_line(list), 40U) << list;
    // More than two newlines means the names take several rows even at 40 columns.
    EXPECT_GT(std::count(list.begin(), list.end(), '\n'), 2) << list;
    ASSERT_TRUE(terminal.type("\x04"));
    EXPECT_EQ(terminal.exit_status(), 0);
}

TEST(Terminal, StartsWithLinesThatFitANarrowWindow) {
    Terminal terminal({"TERM=xterm"}, {}, "", 40, 24);
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_for(prompt));
    const std::string screen = terminal.screen_text();
    // Everything before the first prompt must fit 40 columns.
    EXPECT_LE(widest_line(screen.substr(0, screen.find(prompt))), 40U) << screen;
    ASSERT_TRUE(terminal.type("quit\r"));
    EXPECT_EQ(terminal.exit_status(), 0);
}

// Ctrl-Z reaches a program only when it runs as a job of a shell with job
// control: the shell gives it the terminal, and takes it back when it
// stops. A program that leads a session of its own is never stopped by it.
TEST(Terminal, CtrlZThenFgGivesBackTheEditorWithTheHalfTypedLine) {
    Launch shell;
    shell.program = "/bin/bash";
    shell.arguments = {"--norc", "--noprofile", "-i"};
    // PS1 gives a prompt to wait for. An empty HISTFILE keeps bash from saving its history, and an
    // empty DEQUE_EXPLORE_HISTORY keeps the explorer from keeping one.
    shell.environment = {"TERM=xterm", "PS1=shell$ ", "PATH=/usr/bin:/bin", "HISTFILE=", "DEQUE_EXPLORE_HISTORY="};
    Terminal terminal(shell);
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_for("shell$ "));
    ASSERT_TRUE(terminal.type(std::string(DEQUE_EXPLORE_PATH) + "\r"));
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("push_back 1\r"));
    ASSERT_TRUE(terminal.wait_for(prompt));
#ifdef DEQUE_EXPLORE_LINE_EDITING
    const std::string half_typed = "push_back 4";
#else
    // The terminal's line mode drops the line typed so far at Ctrl-Z.
    const std::string half_typed;
#endif
    ASSERT_TRUE(terminal.type(half_typed));
    ASSERT_TRUE(terminal.wait_for(half_typed));
    // Ctrl-Z makes the terminal send SIGTSTP to the foreground job; the shell reports it as
    // Stopped and prompts again.
    ASSERT_TRUE(terminal.type("\x1a"));
    ASSERT_TRUE(terminal.wait_for("Stopped"));
    ASSERT_TRUE(terminal.wait_for("shell$ "));
    ASSERT_TRUE(terminal.type("fg\r"));
    // fg echoes the command it resumes.
    ASSERT_TRUE(terminal.wait_for(std::string(DEQUE_EXPLORE_PATH) + "\n"));
    // On resuming, the prompt is redrawn with the half-typed line. Without line editing that line
    // is empty, which matches at once.
    ASSERT_TRUE(terminal.wait_for(prompt + half_typed));
#ifdef DEQUE_EXPLORE_LINE_EDITING
    EXPECT_TRUE(terminal.in_editor_mode());
    // The Up arrow shows what it brings back before Enter runs it.
    ASSERT_TRUE(terminal.type(" 5\r\x1b[A"));
    ASSERT_TRUE(terminal.wait_for(prompt + "push_back 4 5"));
    ASSERT_TRUE(terminal.type("\x15list\r"));
#else
    ASSERT_TRUE(terminal.type("push_back 4 5\r"));
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("list\r"));
#endif
    // The 1 from before the stop and the 4 5 from after it show that the queue survived.
    EXPECT_TRUE(terminal.wait_for("list\n1  4  5  \n" + prompt));
    ASSERT_TRUE(terminal.type("quit\r"));
    ASSERT_TRUE(terminal.wait_for("shell$ "));
    ASSERT_TRUE(terminal.type("exit\r"));
    // This is the shell's own exit status, after the explorer has quit.
    EXPECT_EQ(terminal.exit_status(), 0) << terminal.written();
}

TEST(Terminal, WithAPipeForOutputPromptsOnTheTerminalAndPipesOnlyWhatCommandsPrint) {
    Launch piped;
    piped.environment = {"TERM=xterm"};
    // Only standard output goes to the pipe; standard input and standard error stay on the
    // terminal.
    piped.output_to_pipe = true;
    Terminal terminal(piped);
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("push_back 1 2 3\r"));
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("size\r"));
    ASSERT_TRUE(terminal.wait_for(prompt));
#ifdef DEQUE_EXPLORE_LINE_EDITING
    // Drawn after the prompt that the last wait went past.
    ASSERT_TRUE(terminal.type("\x1b[A"));
    ASSERT_TRUE(terminal.wait_for("size"));
    ASSERT_TRUE(terminal.type("\r"));
#else
    ASSERT_TRUE(terminal.type("size\r"));
#endif
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("quit\r"));
    EXPECT_EQ(terminal.exit_status(), 0) << terminal.written();
    const std::string piped_text = terminal.piped_output();
    EXPECT_NE(piped_text.find("block 0 #1 [ 1 2 3 . . . . . . . ]\n"), std::string::npos) << piped_text;
    // The two answers to size end the piped text, 3 each.
    EXPECT_EQ(piped_text.substr(piped_text.size() - 4), "3\n3\n") << piped_text;
    EXPECT_EQ(piped_text.find("deque>"), std::string::npos) << piped_text;
    EXPECT_EQ(piped_text.find('\x1b'), std::string::npos) << piped_text;
    // The picture went only to the pipe, and the arrow key was not refused as a byte that is not
    // text.
    EXPECT_EQ(terminal.written().find("block 0 #1"), std::string::npos) << terminal.written();
    EXPECT_EQ(terminal.written().find("not text"), std::string::npos) << terminal.written();
}

TEST(Terminal, SaysNothingOfItsLineEditorOnATerminalTypeTheSystemDoesNotKnow) {
    Terminal terminal({"TERM=no-such-terminal-type"});
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("size\r"));
    EXPECT_TRUE(terminal.wait_for("\n0\n" + prompt));
    ASSERT_TRUE(terminal.type("quit\r"));
    EXPECT_EQ(terminal.exit_status(), 0);
    // The word "terminal" must not reach the screen, while the session still prompts and answers.
    EXPECT_EQ(terminal.screen_text().find("terminal"), std::string::npos) << terminal.written();
}

TEST(Terminal, AScriptNamedDashIsTheKeyboard) {
    // "-" as the script means standard input, which here is the terminal, so the session prompts
    // as usual.
    Terminal terminal({"TERM=xterm"}, {"-"});
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_for(prompt));
    ASSERT_TRUE(terminal.type("push_back 3\r"));
    EXPECT_TRUE(terminal.wait_for("opened block #1 at the back\n"));
    ASSERT_TRUE(terminal.type("quit\r"));
    EXPECT_EQ(terminal.exit_status(), 0);
}

struct DashCase {
    const char* what;
    std::vector<std::string> arguments;
    // The start of standard output, and of standard error.
    std::string out;
    std::string err;
    int exit_status;
};

void PrintTo(const DashCase& c, std::ostream* out) { *out << c.what; }

class Dash : public testing::TestWithParam<DashCase> {};

TEST_P(Dash, MeansStandardInput) {
    const Finished run = run_explorer(GetParam().arguments, "push_back 1 2\nlist\n");
    EXPECT_EQ(run.out.substr(0, GetParam().out.size()), GetParam().out) << run.out;
    EXPECT_EQ(run.err.substr(0, GetParam().err.size()), GetParam().err) << run.err;
    EXPECT_EQ(run.exit_status, GetParam().exit_status);
}

// A second "-" counts as a second script and is refused like any other.
const DashCase dash_cases[] = {
    {"alone", {"-"}, "1  2  \n", "", 0},
    {"after --", {"--", "-"}, "1  2  \n", "", 0},
    {"with --watch", {"-w", "-"}, "deque> push_back 1 2\n", "", 0},
    {"twice", {"-", "-"}, "", "deque-explore: one script at most: - is a second one\n", 2},
    {"beside a script", {"/nonexistent/script", "-"}, "", "deque-explore: one script at most: - is a second one\n", 2},
};

INSTANTIATE_TEST_SUITE_P(Arguments, Dash, testing::ValuesIn(dash_cases), case_name<DashCase>);

// The environment of a session whose history lives in `home`.
std::vector<std::string> at_home(const std::string& home, std::vector<std::string> more = {}) {
    // TERM and HOME come first, then any extra variables. HOME is where the default history lives.
    more.insert(more.begin(), {"TERM=xterm", "HOME=" + home});
    return more;
}

// Types the lines at a new session with the environment, then Ctrl-D.
testing::AssertionResult session_typing(const std::vector<std::string>& environment,
                                        const std::vector<std::string>& lines) {
    // Returns the first failure with the screen so far. Success needs a prompt after each line and
    // exit status 0 after Ctrl-D.
    Terminal terminal(environment);
    if (!terminal.started() || !terminal.wait_for(prompt)) {
        return testing::AssertionFailure() << "no prompt: " << terminal.written();
    }
    for (const std::string& line : lines) {
        if (testing::AssertionResult typed = terminal.type(line + "\r"); !typed) {
            return typed;
        }
        if (!terminal.wait_for(prompt)) {
            return testing::AssertionFailure() << "no prompt after " << line << ": " << terminal.written();
        }
    }
    if (testing::AssertionResult typed = terminal.type("\x04"); !typed) {
        return typed;
    }
    const int status = terminal.exit_status();
    if (status != 0) {
        return testing::AssertionFailure() << "exit status " << status << ": " << terminal.written();
    }
    return testing::AssertionSuccess();
}

// The default history path under the home, used when no variable names another place.
std::string home_history(const std::string& home) { return home + "/.local/state/deque-explore/history"; }

TEST(History, IsKeptInTheHomeAndBroughtBackByTheNextSession) {
#ifndef DEQUE_EXPLORE_LINE_EDITING
    GTEST_SKIP() << "without line editing no line is brought back";
#endif
    const ScratchFolder home;
    ASSERT_FALSE(home.path().empty());
    ASSERT_TRUE(session_typing(at_home(home.path()), {"push_back 5", "size"}));
    // After one session the file holds the two lines in typed order and nothing else.
    EXPECT_EQ(read_file(home_history(home.path())), "push_back 5\nsize\n");
    Terminal terminal(at_home(home.path()));
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_for(prompt));
    // Two Up arrows bring back size, then push_back 5, newest first, read from the file.
    ASSERT_TRUE(terminal.type("\x1b[A\x1b[A"));
    EXPECT_TRUE(terminal.wait_for("size"));
    EXPECT_TRUE(terminal.wait_for("push_back 5"));
    ASSERT_TRUE(terminal.type("\rsize\r"));
    EXPECT_TRUE(terminal.wait_for("size\n1\n" + prompt));
    ASSERT_TRUE(terminal.type("\x04"));
    EXPECT_EQ(terminal.exit_status(), 0);
    // The second session appends its lines to those the file already held.
    EXPECT_EQ(read_file(home_history(home.path())), "push_back 5\nsize\npush_back 5\nsize\n");
}

struct HistoryPlaceCase {
    const char* what;
    // Set beside HOME, with the home's path for {}.
    std::string variable;
    // Where the history is kept, in the home; empty for nowhere.
    std::string file;
};

void PrintTo(const HistoryPlaceCase& c, std::ostream* out) { *out << c.what; }

class HistoryPlace : public testing::TestWithParam<HistoryPlaceCase> {};

TEST_P(HistoryPlace, IsWhereTheEnvironmentSays) {
#ifndef DEQUE_EXPLORE_LINE_EDITING
    GTEST_SKIP() << "without line editing no history is kept";
#endif
    const ScratchFolder home;
    ASSERT_FALSE(home.path().empty());
    std::string variable = GetParam().variable;
    // "{}" stands for the scratch home's path and is replaced before the session starts.
    if (const std::size_t at = variable.find("{}"); at != std::string::npos) {
        variable.replace(at, 2, home.path());
    }
    ASSERT_TRUE(session_typing(at_home(home.path(), {variable}), {"push_back 1", "list"}));
    std::vector<std::string> files;
    // Collects every regular file under the home as a path relative to it, so the history must be
    // the only file there.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path())) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path().string().substr(home.path().size()));
        }
    }
    if (GetParam().file.empty()) {
        // files.front() is printed only when the expectation fails, that is, when the list is not
        // empty.
        EXPECT_TRUE(files.empty()) << files.front();
    } else {
        EXPECT_EQ(files, std::vector<std::string>{GetParam().file});
        EXPECT_EQ(read_file(home.path() + GetParam().file), "push_back 1\nlist\n");
    }
}

// XDG_STATE_HOME counts only when it is absolute. DEQUE_EXPLORE_HISTORY names the file itself, and
// an empty value or /dev/null keeps no history.
const HistoryPlaceCase history_places[] = {
    {"in the home by default", "NO_COLOR=1", "/.local/state/deque-explore/history"},
    {"in XDG_STATE_HOME", "XDG_STATE_HOME={}/state", "/state/deque-explore/history"},
    {"in the home when XDG_STATE_HOME is not absolute", "XDG_STATE_HOME=state", "/.local/state/deque-explore/history"},
    {"in the file DEQUE_EXPLORE_HISTORY names", "DEQUE_EXPLORE_HISTORY={}/mine", "/mine"},
    {"nowhere when DEQUE_EXPLORE_HISTORY is empty", "DEQUE_EXPLORE_HISTORY=", ""},
    {"nowhere when DEQUE_EXPLORE_HISTORY is /dev/null", "DEQUE_EXPLORE_HISTORY=/dev/null", ""},
};

INSTANTIATE_TEST_SUITE_P(Environment, HistoryPlace, testing::ValuesIn(history_places), case_name<HistoryPlaceCase>);

TEST(History, IsNeverKeptForAScript) {
    const ScratchFolder home;
    ASSERT_FALSE(home.path().empty());
    const Finished run = run_explorer({}, "push_back 1\nlist\n", at_home(home.path()));
    EXPECT_EQ(run.out, "1  \n");
    EXPECT_TRUE(std::filesystem::is_empty(home.path()));
}

struct HistoryTroubleCase {
    const char* what;
    // The history file, with the home's path for {}.
    std::string file;
    // The one warning's start.
    std::string warning;
};

void PrintTo(const HistoryTroubleCase& c, std::ostream* out) { *out << c.what; }

class HistoryTrouble : public testing::TestWithParam<HistoryTroubleCase> {};

TEST_P(HistoryTrouble, GetsOneWarningAndTheSessionGoesOn) {
#ifndef DEQUE_EXPLORE_LINE_EDITING
    GTEST_SKIP() << "without line editing no history is kept";
#endif
    const ScratchFolder home;
    ASSERT_FALSE(home.path().empty());
    // A plain file in the home, which the second case treats as a folder.
    home.add_file("file");
    std::string file = GetParam().file;
    // Every case holds "{}", which is replaced by the home's path.
    file.replace(file.find("{}"), 2, home.path());
    Terminal terminal(at_home(home.path(), {"DEQUE_EXPLORE_HISTORY=" + file}));
    ASSERT_TRUE(terminal.started());
    for (const char* const line : {"push_back 1 2", "size", "list"}) {
        ASSERT_TRUE(terminal.wait_for(prompt));
        ASSERT_TRUE(terminal.type(std::string(line) + "\r"));
    }
    EXPECT_TRUE(terminal.wait_for("list\n1  2  \n" + prompt));
    ASSERT_TRUE(terminal.type("quit\r"));
    EXPECT_EQ(terminal.exit_status(), 0);
    const std::string screen = terminal.screen_text();
    const std::string warning = "deque-explore: cannot " + GetParam().warning + " the history file " + file + ": ";
    const std::size_t first = screen.find(warning);
    EXPECT_NE(first, std::string::npos) << screen;
    // After the first warning's line the word "history" appears nowhere, so there was exactly one
    // warning.
    EXPECT_EQ(screen.find("history", screen.find('\n', first)), std::string::npos) << screen;
}

// The first two cases fail when the history is read at the start; the third fails when it is
// written.
const HistoryTroubleCase history_troubles[] = {
    {"a folder, which cannot be read as a file", "{}", "read"},
    {"below a file, which holds no files", "{}/file/history", "read"},
    // /proc holds no folder that a program can make, even as root.
    {"in a folder that cannot be made", "/proc/deque-explore-{}/history", "write"},
};

INSTANTIATE_TEST_SUITE_P(Files, HistoryTrouble, testing::ValuesIn(history_troubles), case_name<HistoryTroubleCase>);

}  // namespace
