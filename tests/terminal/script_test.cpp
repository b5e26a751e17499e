// deque-explore run on scripts, as a separate process: what it writes to
// each stream and its exit status. Every bad line is followed by a `list`
// that shows the queue exactly as before the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "explore/command.h"
#include "explore/session.h"
#include "tests/support/case_name.h"
#include "tests/terminal/explorer_process.h"

using namespace deque_test;
using namespace explore;

namespace {

// Runs deque-explore as a child process through run_explorer. It takes the arguments, the text for
// standard input and, optionally, an environment, an output path and Plumbing, and returns a
// Finished that holds both streams, the exit status and any signal. Parameter tables drive most
// checks: whole scripts with their exact output, single bad lines each followed by a list,
// argument mistakes, answers to --help and --version, and read failures. Lone tests cover --watch
// transcripts, where options may stand, and output that is gone or cannot be written. Status 0
// means a clean run, 1 means a line failed or output failed, and 2 means argument or read failures
// that stop the run before any command.
struct ScriptCase {
    const char* what;
    std::string script;
    std::string out;
    std::string err;
    int exit_status;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is named by its
// description rather than by a dump of its script bytes.
void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.what; }

class Script : public testing::TestWithParam<ScriptCase> {};

// There are no arguments, so the script comes on standard input. All three results must match
// exactly, so any stray output or message fails the case.
TEST_P(Script, WritesWhatTheCommandsPrintAndErrorsOnStandardError) {
    const ScriptCase& c = GetParam();
    const Finished run = run_explorer({}, c.script);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.exit_status, c.exit_status);
}

// The line is exactly max_line_length bytes: 11 for "push_back 1", then max_line_length - 13
// blanks, then 2 for the comment "#x", so 11 + (max - 13) + 2 = max. In the carriage-return case
// the expected size of 1 shows that the extra byte before the newline is not counted against the
// limit.
const std::string line_of_max_length = "push_back 1" + std::string(max_line_length - 13, ' ') + "#x";

// The listings show one row per block of ten slots. In the pop case, 0..14 fill one block with 0
// to 9 and another with 10 to 14; after one pop_front and three pop_backs the rows are 1 to 9,
// then 10 and 11. In the front/back case, push_front -8..-1 leaves -1 at the front, so positions 0
// to 7 hold -1 to -8 and position 8 holds 0. That gives at 0 = -1, at 9 = 1 and at 22 = 14, with
// 23 elements in all.
const ScriptCase good_scripts[] = {
    {"empty script", "", "", "", 0},
    {"comments and blank lines do nothing", "# a queue\n\n \t \npush_back 1 # one\nlist\n", "1  \n", "", 0},
    {"a comment may hold any text", "# caf\xc3\xa9, \xe2\x86\x92 \xf0\x9f\x99\x82\nsize\n", "0\n", "", 0},
    {"carriage returns before newlines are ignored", "push_back 1 2\r\nlist\r\n", "1  2  \n", "", 0},
    {"the last line needs no newline", "push_back 5\nlist", "5  \n", "", 0},
    {"tabs separate words", "push_back\t1\t\t2\nlist\n", "1  2  \n", "", 0},
    {"push_back pushes in order", "push_back 1 2..4 -1\nlist\n", "1  2  3  4  -1  \n", "", 0},
    {"push_front pushes in order, each to the front", "push_front 1..3\nlist\n", "3  2  1  \n", "", 0},
    {"a range may start where it ends", "push_back 7..7\nlist\n", "7  \n", "", 0},
    {"the extreme ints",
     "push_back -2147483648 2147483646..2147483647\nlist\n",
     "-2147483648  2147483646  2147483647  \n",
     "",
     0},
    {"front, back, at and size print one value each",
     "push_back 0..14\npush_front -8..-1\nfront\nback\nat 0\nat 9\nat 22\nsize\n",
     "-1\n14\n-1\n1\n14\n23\n",
     "",
     0},
    {"pop removes one element by default and N when told",
     "push_back 0..14\npop_front\npop_back 3\npop_front 0\nlist\n",
     "1  2  3  4  5  6  7  8  9  \n10  11  \n",
     "",
     0},
    {"clear empties the queue", "push_back 0..30\nclear\nlist\nsize\n", "Q is empty\n0\n", "", 0},
    {"clear on an empty queue", "clear\nlist\n", "Q is empty\n", "", 0},
    {"list writes the report's listing",
     "push_back 0..10\npush_front -1 -2\nlist\n",
     "-2  -1  \n0  1  2  3  4  5  6  7  8  9  \n10  \n",
     "",
     0},
    {"show draws the blocks without colour off a terminal",
     "push_back 1 2 3\nshow\n",
     "len 3, nblocks 1\n"
     "          0 1 2 3 4 5 6 7 8 9\n"
     "block 0 [ 1 2 3 . . . . . . . ]\n"
     "          ^ head_pos 0\n"
     "              ^ tail_pos 2\n",
     "",
     0},
    {"echo prints the rest of the line as it stands",
     "echo  two  blanks, a # and a blank at the end \n\techo\tafter tabs\necho\nsize\n",
     " two  blanks, a # and a blank at the end \nafter tabs\n\n0\n",
     "",
     0},
    {"quit ends the run", "push_back 1\nquit\nfrob\nlist\n", "", "", 0},
    {"exit ends the run as quit does", "push_back 1\nexit\nfrob\nlist\n", "", "", 0},
    {"exit ends the run with the status of the lines before it",
     "frob\nexit\nsize\n",
     "",
     "line 1: frob: no such command (help lists them)\n",
     1},
    {"a line of the longest length", line_of_max_length + "\nsize\n", "1\n", "", 0},
    {"a line of the longest length and a carriage return", line_of_max_length + "\r\nsize\n", "1\n", "", 0},
    {"a byte-order mark at the very start is skipped", "\xef\xbb\xbfpush_back 1\nlist\n", "1  \n", "", 0},
    {"a byte-order mark alone is an empty script", "\xef\xbb\xbf", "", "", 0},
    {"the start of a byte-order mark is judged as it stands",
     "\xef\xbbsize\n",
     "",
     "line 1: byte 0xef at column 1 is not text\n",
     1},
    {"errors are counted by line and the run goes on",
     "push_back 1\n\n# comment\nfrob\npush_back 2\npop_front 9\nlist\n",
     "1  2  \n",
     "line 4: frob: no such command (help lists them)\nline 6: pop_front 9: the queue holds 2 elements\n",
     1},
};

INSTANTIATE_TEST_SUITE_P(Commands, Script, testing::ValuesIn(good_scripts), case_name<ScriptCase>);

// One bad line and the setup before it. The test puts the line after before and follows it with
// list, so listing must equal what before alone leaves.
struct BadLine {
    const char* what;
    // Commands run before the bad line, one per line.
    std::string before;
    // Written without its newline, which the test adds.
    std::string line;
    // The error as written after "line N: ".
    std::string error;
    // The listing of the queue, the same before and after the bad line.
    std::string listing;
};

void PrintTo(const BadLine& c, std::ostream* out) { *out << c.what; }

class BadInput : public testing::TestWithParam<BadLine> {};

TEST_P(BadInput, IsReportedWithItsLineNumberAndChangesNothing) {
    const BadLine& c = GetParam();
    const std::size_t line_number = std::count(c.before.begin(), c.before.end(), '\n') + 1;
    // The trailing list shows that the bad line changed nothing. The status must be 1 however many
    // lines ran fine.
    const Finished run = run_explorer({}, c.before + c.line + "\nlist\n");
    EXPECT_EQ(run.err, "line " + std::to_string(line_number) + ": " + c.error + "\n");
    EXPECT_EQ(run.out, c.listing);
    EXPECT_EQ(run.exit_status, 1);
}

const std::string twelve = "push_back 1..12\n";
// Ten slots fill the first block, so the listing has two rows: 1 to 10, then 11 and 12.
const std::string twelve_listed = "1  2  3  4  5  6  7  8  9  10  \n11  12  \n";
const std::string empty;
const std::string empty_listed = "Q is empty\n";

const BadLine bad_lines[] = {
    {"unknown command", twelve, "frob 1", "frob: no such command (help lists them)", twelve_listed},
    {"command in capitals", twelve, "LIST", "LIST: no such command; did you mean list?", twelve_listed},
    {"push without a value", twelve, "push_front", "push_front: no value to push", twelve_listed},
    {"at without a position", twelve, "at", "at: no position given", twelve_listed},
    {"argument to size", twelve, "size 1", "size 1: size takes no argument", twelve_listed},
    {"argument to list", twelve, "list all", "list all: list takes no argument", twelve_listed},
    {"argument to quit, which then does not quit",
     twelve,
     "quit now",
     "quit now: quit takes no argument",
     twelve_listed},
    {"two counts to pop", twelve, "pop_back 1 2", "pop_back 1 2: pop_back takes at most one count", twelve_listed},
    {"two positions to at", twelve, "at 1 2", "at 1 2: at takes one position", twelve_listed},
    {"value with letters", twelve, "push_back 12x", "push_back 12x: 12x is not an int", twelve_listed},
    {"value with a plus sign", twelve, "push_back +1", "push_back +1: +1 is not an int", twelve_listed},
    {"value above int",
     twelve,
     "push_back 2147483648",
     "push_back 2147483648: 2147483648 does not fit in an int (-2147483648 to 2147483647)",
     twelve_listed},
    {"value below int",
     twelve,
     "push_front -2147483649",
     "push_front -2147483649: -2147483649 does not fit in an int (-2147483648 to 2147483647)",
     twelve_listed},
    {"range that runs backwards",
     twelve,
     "push_back 5..1",
     "push_back 5..1: 5..1 is not a range: 5 is greater than 1",
     twelve_listed},
    {"range without an end", twelve, "push_back 1..", "push_back 1..: 1.. is not a range A..B of ints", twelve_listed},
    {"range of three parts",
     twelve,
     "push_back 1..2..3",
     "push_back 1..2..3: 1..2..3 is not a range A..B of ints",
     twelve_listed},
    {"range ending beyond int",
     twelve,
     "push_back 1..2147483648",
     "push_back 1..2147483648: 2147483648 does not fit in an int (-2147483648 to 2147483647)",
     twelve_listed},
    {"good values before a bad one are not pushed",
     twelve,
     "push_back 13 14 x",
     "push_back 13 14 x: x is not an int",
     twelve_listed},
    {"count that is not a number",
     twelve,
     "pop_front one",
     "pop_front one: one is not a count of elements",
     twelve_listed},
    {"negative count", twelve, "pop_back -1", "pop_back -1: -1 is not a count of elements", twelve_listed},
    {"pop of more than the queue holds",
     twelve,
     "pop_front 13",
     "pop_front 13: the queue holds 12 elements",
     twelve_listed},
    {"pop of a count beyond 64 bits",
     twelve,
     "pop_back 99999999999999999999999",
     "pop_back 99999999999999999999999: the queue holds 12 elements",
     twelve_listed},
    {"pop on an empty queue", empty, "pop_back", "pop_back: the queue is empty", empty_listed},
    {"pop on an emptied queue", "push_back 1\npop_front\n", "pop_front", "pop_front: the queue is empty", empty_listed},
    {"front of an empty queue", empty, "front", "front: the queue is empty", empty_listed},
    {"back of an emptied queue", "push_front 1..30\nclear\n", "back", "back: the queue is empty", empty_listed},
    {"at the size", twelve, "at 12", "at 12: the queue holds 12 elements, at positions 0 to 11", twelve_listed},
    {"at on an empty queue", empty, "at 0", "at 0: the queue is empty", empty_listed},
    {"locate at the size",
     twelve,
     "locate 12",
     "locate 12: the queue holds 12 elements, at positions 0 to 11",
     twelve_listed},
    {"locate on an empty queue", empty, "locate 0", "locate 0: the queue is empty", empty_listed},
    {"echo of a byte that is not text", twelve, "echo \x1b[2J", "byte 0x1b at column 6 is not text", twelve_listed},
    {"at a negative position",
     twelve,
     "at -1",
     "at -1: -1 is not a position (positions count from 0 at the front)",
     twelve_listed},
    {"locate at a word that is not a number", twelve, "locate 1x", "locate 1x: 1x is not a number", twelve_listed},
    {"help about a command that does not exist",
     twelve,
     "help frob",
     "help frob: no such command (help lists them)",
     twelve_listed},
    {"help about a mistyped command",
     twelve,
     "help pop_bak",
     "help pop_bak: no such command; did you mean pop_back?",
     twelve_listed},
    {"help about two commands", twelve, "help at size", "help at size: help takes at most one command", twelve_listed},
    {"exit with an argument", twelve, "exit 0", "exit 0: exit takes no argument", twelve_listed},
    {"at a position beyond 64 bits",
     twelve,
     "at 18446744073709551616",
     "at 18446744073709551616: the queue holds 12 elements, at positions 0 to 11",
     twelve_listed},
    {"push past the size limit",
     twelve,
     "push_back 1..9999989",
     "push_back 1..9999989: the queue would hold 10000001 elements, over its limit of 10000000",
     twelve_listed},
    {"push of every int",
     twelve,
     "push_front -2147483648..2147483647",
     "push_front -2147483648..2147483647: the queue would hold 4294967308 elements, over its limit of 10000000",
     twelve_listed},
    {"line too long",
     twelve,
     "push_back" + std::string(max_line_length, ' ') + "1",
     "the line is longer than 4096 bytes",
     twelve_listed},
    {"comment too long",
     twelve,
     "#" + std::string(max_line_length, '-'),
     "the line is longer than 4096 bytes",
     twelve_listed},
    {"line far too long",
     twelve,
     "push_back " + std::string(100000, '7'),
     "the line is longer than 4096 bytes",
     twelve_listed},
    {"NUL byte", twelve, std::string("push_back 1\0", 12), "byte 0x00 at column 12 is not text", twelve_listed},
    {"escape sequence", twelve, "push_back 1 \x1b[31m2", "byte 0x1b at column 13 is not text", twelve_listed},
    {"carriage return inside a line", twelve, "push_back 1\r2", "byte 0x0d at column 12 is not text", twelve_listed},
    {"byte outside UTF-8", twelve, "push_back 1 # \xff", "byte 0xff at column 15 is not text", twelve_listed},
    {"UTF-8 sequence cut short", twelve, "# caf\xc3", "byte 0xc3 at column 6 is not text", twelve_listed},
    {"overlong UTF-8", twelve, "# \xc0\xaf", "byte 0xc0 at column 3 is not text", twelve_listed},
    {"UTF-8 surrogate", twelve, "# \xed\xa0\x80", "byte 0xed at column 3 is not text", twelve_listed},
    {"C1 control character", twelve, "# \xc2\x85", "byte 0xc2 at column 3 is not text", twelve_listed},
    {"no-break space between digits",
     twelve,
     "push_back 1\xc2\xa0"
     "2",
     "push_back 1<U+00A0>2: 1<U+00A0>2 is not an int",
     twelve_listed},
    {"byte-order mark after the start",
     twelve,
     "\xef\xbb\xbfsize",
     "<U+FEFF>size: no such command (help lists them)",
     twelve_listed},
    {"right-to-left override",
     twelve,
     "push_back 1\xe2\x80\xae"
     "2",
     "push_back 1<U+202E>2: 1<U+202E>2 is not an int",
     twelve_listed},
    {"zero-width space",
     twelve,
     "pop_back\xe2\x80\x8b",
     "pop_back<U+200B>: no such command (help lists them)",
     twelve_listed},
    {"ideographic space", twelve, "at \xe3\x80\x80", "at <U+3000>: <U+3000> is not a number", twelve_listed},
    {"tag character", twelve, "size \xf3\xa0\x80\x81", "size <U+E0001>: size takes no argument", twelve_listed},
    {"full-width digit, which can be seen, as it stands",
     twelve,
     "push_back 4\xef\xbc\x95",
     "push_back 4\xef\xbc\x95: 4\xef\xbc\x95 is not an int",
     twelve_listed},
};

INSTANTIATE_TEST_SUITE_P(Lines, BadInput, testing::ValuesIn(bad_lines), case_name<BadLine>);

// A script named as an argument takes the place of standard input. The piped push_back 9 never
// runs, the listing shows only the file's 1 to 3, and errors are numbered by the file's lines.
TEST(ScriptFile, IsReadLikeStandardInput) {
    const TemporaryFile script("push_back 1..3\nlist\nfrob\n");
    const Finished run = run_explorer({script.path()}, "push_back 9\nlist\n");
    EXPECT_EQ(run.out, "1  2  3  \n");
    EXPECT_EQ(run.err, "line 3: frob: no such command (help lists them)\n");
    EXPECT_EQ(run.exit_status, 1);
}

// Only the start of standard error is compared, because a failure to open ends with a system
// message that varies.
struct UsageCase {
    const char* what;
    std::vector<std::string> arguments;
    // The start of the one message on standard error.
    std::string error;
};

void PrintTo(const UsageCase& c, std::ostream* out) { *out << c.what; }

class UsageError : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageError, EndsTheRunWithStatus2AndAMessage) {
    // The piped script must not run at all, so standard output stays empty whatever the arguments
    // are.
    const Finished run = run_explorer(GetParam().arguments, "push_back 1\nlist\n");
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, GetParam().error.size()), GetParam().error) << run.err;
}

// Follows the message for a second script or an unknown option.
const std::string usage_line = "usage: deque-explore [-w] [--compare] [--] [script]\n";

// A second name is refused even after --watch. After --, "-x" is opened as a script name, not
// taken as an option. Bytes in a name that cannot be shown are written escaped in the message.
const UsageCase usage_cases[] = {
    {"two arguments", {"a", "b"}, "deque-explore: one script at most: b is a second one\n" + usage_line},
    {"two arguments after --watch",
     {"--watch", "a", "b"},
     "deque-explore: one script at most: b is a second one\n" + usage_line},
    {"missing script", {"/nonexistent/script"}, "deque-explore: cannot open the script /nonexistent/script: "},
    {"script that is a folder", {"/"}, "deque-explore: cannot open the script /: it is a folder\n"},
    {"unknown option", {"-x"}, "deque-explore: unknown option -x\n" + usage_line},
    {"unknown long option", {"--frob"}, "deque-explore: unknown option --frob\n" + usage_line},
    {"options run together", {"-wh"}, "deque-explore: unknown option -wh\n" + usage_line},
    {"option after a script", {"/nonexistent/script", "--nope"}, "deque-explore: unknown option --nope\n"},
    {"name after the end of the options", {"--", "-x"}, "deque-explore: cannot open the script -x: "},
    {"script name with an escape sequence",
     {"/nonexistent/\x1b[2J"},
     "deque-explore: cannot open the script /nonexistent/<U+001B>[2J: "},
    {"script name outside UTF-8", {"/nonexistent/\xff"}, "deque-explore: cannot open the script /nonexistent/<0xFF>: "},
};

INSTANTIATE_TEST_SUITE_P(Arguments, UsageError, testing::ValuesIn(usage_cases), case_name<UsageCase>);

struct AnswerCase {
    const char* what;
    std::vector<std::string> arguments;
    // What standard output starts with.
    std::string out;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.what; }

class Answer : public testing::TestWithParam<AnswerCase> {};

// The piped script holds a list and a bad command. The missing "1  " row and the empty standard
// error show that no line was read, and status 0 shows that frob was never judged.
TEST_P(Answer, IsPrintedWithStatus0AndNoCommandIsRead) {
    const Finished run = run_explorer(GetParam().arguments, "push_back 1\nlist\nfrob\n");
    EXPECT_EQ(run.out.substr(0, GetParam().out.size()), GetParam().out) << run.out;
    EXPECT_EQ(run.out.find("1  \n"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 0);
}

const std::string help_start =
    usage_line + "Carries out the commands of the script, or of standard input, on one queue.\n";

// --help is answered even after -w and a script that does not exist. The version is compared with
// the DEQUE_EXPLORE_VERSION macro that the build supplies.
const AnswerCase answer_cases[] = {
    {"-h", {"-h"}, help_start},
    {"--help", {"--help"}, help_start},
    {"help after other arguments", {"-w", "/nonexistent/script", "--help"}, help_start},
    {"--version", {"--version"}, std::string("deque-explore ") + DEQUE_EXPLORE_VERSION + "\n"},
};

INSTANTIATE_TEST_SUITE_P(Options, Answer, testing::ValuesIn(answer_cases), case_name<AnswerCase>);

// Each option line must appear somewhere in the help. So must the whole command help that
// help_text builds for default_size_limit, which ties the --help output to the help command's
// text.
TEST(Options, HelpListsTheOptionsAndTheCommands) {
    const Finished run = run_explorer({"--help"}, "");
    for (const std::string option :
         {"  -w, --watch    print each command after a prompt, then what it did, as a transcript\n",
          "  -h, --help ",
          "      --version ",
          "  --  "}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
    EXPECT_NE(run.out.find(help_text(default_size_limit)), std::string::npos) << run.out;
}

// --watch is accepted before the script, after it, and before --. Each run must show the
// transcript line for size followed by its answer.
TEST(Options, WatchIsTakenBeforeOrAfterTheScript) {
    const TemporaryFile script("push_back 1..3\nsize\n");
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"-w", script.path()}, {script.path(), "--watch"}, {"--watch", "--", script.path()}}) {
        const Finished run = run_explorer(arguments, "");
        EXPECT_NE(run.out.find("deque> size\n3\n"), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exit_status, 0);
    }
}

TEST(Options, EndSoThatAScriptNamedLikeAnOptionRuns) {
    // In the working folder, so that its name can start with "-".
    const std::string name = "-w.deque-explore-test-script";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program opens it.
    std::ofstream(name) << "push_back 4 5\nlist\n";
    // The piped push_back 9 must not run: after --, the name is read as the script and not as the
    // -w option.
    const Finished run = run_explorer({"--", name}, "push_back 9\nlist\n");
    // The file is removed before the checks, so it is gone whether or not they pass.
    std::remove(name.c_str());
    EXPECT_EQ(run.out, "4  5  \n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 0);
}

struct ReadErrorCase {
    const char* what;
    std::vector<std::string> arguments;
    // Standard input's file, when it is not one that holds the lines.
    std::string input_path;
    // The one message.
    std::string error;
};

void PrintTo(const ReadErrorCase& c, std::ostream* out) { *out << c.what; }

class ReadError : public testing::TestWithParam<ReadErrorCase> {};

TEST_P(ReadError, EndsTheRunWithOneMessageAndStatus2) {
    // Plumbing sets up the child's standard input. Here it points at the case's file when
    // input_path is not empty.
    Plumbing plumbing;
    plumbing.input_path = GetParam().input_path;
    const Finished run = run_explorer(GetParam().arguments, "push_back 1\nlist\n", {}, "", plumbing);
    EXPECT_EQ(run.err, GetParam().error);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.exit_status, 2);
}

// The first name opens but fails when read, as "cannot read" in the message shows. A folder given
// as standard input fails its first read with EISDIR. Both end the run before any command, with
// status 2.
const ReadErrorCase read_error_cases[] = {
    {"script that fails to read",
     {"/proc/self/mem"},
     "",
     "deque-explore: cannot read the script /proc/self/mem: Input/output error\n"},
    {"folder as standard input", {}, "/", "deque-explore: cannot read standard input: Is a directory\n"},
};

INSTANTIATE_TEST_SUITE_P(Input, ReadError, testing::ValuesIn(read_error_cases), case_name<ReadErrorCase>);

TEST(Input, InNonBlockingModeIsWaitedFor) {
    Plumbing plumbing;
    // The flag and the test's name call for standard input in non-blocking mode. The full listing
    // and status 0 show that the program waited for its lines rather than ending early.
    plumbing.input_held_back = true;
    const Finished run = run_explorer({}, "push_back 1 2\nlist\n", {}, "", plumbing);
    EXPECT_EQ(run.out, "1  2  \n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 0);
}

TEST(Output, ToAReaderThatHasGoneEndsTheRunQuietly) {
    Plumbing plumbing;
    plumbing.output_to_closed_pipe = true;
    // The reader of standard output has gone, so a write there raises SIGPIPE. The run must end by
    // that signal with nothing on standard error. The hundred values and the list give it output
    // to write, and frob would write to standard error if it were ever reached.
    const Finished run = run_explorer({}, "push_back 1..100\nlist\nfrob\n", {}, "", plumbing);
    EXPECT_EQ(run.signal, SIGPIPE);
    EXPECT_EQ(run.err, "");
}

// Holds a comment, a blank line, a good command, a bad one, a command with a trailing comment and
// an echo: every kind of line that the transcript treats differently.
const std::string watched_script = "# a queue\n\npush_back 1..12\nfrob\nsize # how many\necho done\n";

// Comment and blank lines are copied without the prompt, and each command line comes after "deque>
// ", followed by its narration and picture. frob's error goes only to standard error, so nothing
// follows its line here. With two-digit values the slot labels widen, and 1..12 fill block #1 plus
// two slots of #2, so tail_pos is 1.
const std::string watched_transcript =
    "# a queue\n"
    "\n"
    "deque> push_back 1..12\n"
    "opened 2 blocks at the back: #1, #2\n"
    "head_pos 0 -> 0, tail_pos 9 -> 1, len 0 -> 12, nblocks 0 -> 2\n"
    "len 12, nblocks 2\n"
    "              0  1 2 3 4 5 6 7 8  9\n"
    "block 0 #1 [  1  2 3 4 5 6 7 8 9 10 ]\n"
    "              ^ head_pos 0\n"
    "block 1 #2 [ 11 12 . . . . . . .  . ]\n"
    "                 ^ tail_pos 1\n"
    "deque> frob\n"
    "deque> size # how many\n"
    "12\n"
    "deque> echo done\n"
    "done\n";

TEST(Watch, PrintsAScriptOrPipedInputAsATranscript) {
    const TemporaryFile script(watched_script);
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--watch", script.path()}, {"-w", script.path()}, {"--watch"}, {"-w"}}) {
        SCOPED_TRACE(arguments.size() == 1 ? arguments[0] + " < script" : arguments[0] + " script");
        // The same transcript is expected whether the script is a file or standard input. When it
        // is a file, standard input is left empty.
        const Finished run = run_explorer(arguments, arguments.size() == 1 ? watched_script : "");
        EXPECT_EQ(run.out, watched_transcript);
        EXPECT_EQ(run.err, "line 4: frob: no such command (help lists them)\n");
        EXPECT_EQ(run.exit_status, 1);
    }
}

// The narration's lines for a change within the end blocks, for a change
// that empties the queue, and for commands that change nothing reach the
// transcript; a plain run of the same lines prints none of them.
TEST(Watch, TellsEveryChangeAndEveryCommandThatChangedNothing) {
    // Each line calls for one kind of narration: clear on an empty queue, a push that opens the
    // first block, a pop of 0, a pop inside the block, the pop that releases the last block, and
    // clear again.
    const std::string script = "clear\npush_back 1 2\npop_front 0\npop_back\npop_back\nclear\n";
    const Finished watched = run_explorer({"--watch"}, script);
    EXPECT_EQ(watched.out,
              "deque> clear\n"
              "nothing changed: the queue was already empty\n"
              "deque> push_back 1 2\n"
              "opened block #1 at the back\n"
              "head_pos 0 -> 0, tail_pos 9 -> 1, len 0 -> 2, nblocks 0 -> 1\n"
              "len 2, nblocks 1\n"
              "             0 1 2 3 4 5 6 7 8 9\n"
              "block 0 #1 [ 1 2 . . . . . . . . ]\n"
              "             ^ head_pos 0\n"
              "               ^ tail_pos 1\n"
              "deque> pop_front 0\n"
              "nothing changed: a pop of 0 elements removes none\n"
              "deque> pop_back\n"
              "no block opened or released\n"
              "head_pos 0 -> 0, tail_pos 1 -> 0, len 2 -> 1, nblocks 1 -> 1\n"
              "len 1, nblocks 1\n"
              "             0 1 2 3 4 5 6 7 8 9\n"
              "block 0 #1 [ 1 . . . . . . . . . ]\n"
              "             ^ head_pos 0\n"
              "             ^ tail_pos 0\n"
              "deque> pop_back\n"
              "released block #1 at the back\n"
              "head_pos 0 -> 0, tail_pos 0 -> 9, len 1 -> 0, nblocks 1 -> 0\n"
              "the queue is empty: head_pos 0 and tail_pos 9 are a new queue's values\n"
              "len 0, nblocks 0\n"
              "no blocks\n"
              "deque> clear\n"
              "nothing changed: the queue was already empty\n");
    EXPECT_EQ(watched.exit_status, 0);
    // Without --watch none of these commands prints anything, so all the narration above comes
    // from --watch alone.
    const Finished plain = run_explorer({}, script);
    EXPECT_EQ(plain.out, "");
    EXPECT_EQ(plain.exit_status, 0);
}

TEST(Watch, WritesEachErrorAfterItsCommandWhenBothStreamsGoToOnePlace) {
    const TemporaryFile script("push_back 1\nfrob\nsize\n");
    // The shell sends standard error into standard output, so the order in which the two streams
    // were written shows in one text.
    const Finished run =
        run_program("/bin/sh", {"-c", std::string(DEQUE_EXPLORE_PATH) + " --watch " + script.path() + " 2>&1"}, "");
    const std::size_t error = run.out.find("line 2: frob: no such command");
    EXPECT_NE(error, std::string::npos) << run.out;
    // The error must come directly after the echoed frob line, and size's answer must come after
    // the error.
    EXPECT_EQ(run.out.find("deque> frob\nline 2: "), error - std::string("deque> frob\n").size()) << run.out;
    EXPECT_GT(run.out.find("deque> size\n1\n"), error) << run.out;
}

// A refused line of exactly the limit is shown whole; only a longer one is
// cut, with "..." where it is.
TEST(Watch, ShowsALineThatIsNotTextWithItsBadBytesEscapedAndALongLineCut) {
    // This line is max_line_length + 10 bytes, one too long, so its transcript line is cut to
    // max_line_length bytes followed by "...".
    const std::string long_line = "push_back " + std::string(max_line_length, '7');
    // "frob" plus max_line_length - 4 letters is exactly max_line_length bytes. The line is
    // accepted as a line and refused as a command, and it is shown whole.
    const std::string refused_at_limit = "frob" + std::string(max_line_length - 4, 'x');
    const Finished run =
        run_explorer({"--watch"}, "push_back 1 \x1b[2J\xff\n" + long_line + "\n" + refused_at_limit + "\n");
    // The first line's escape byte and 0xff are shown escaped on standard output. The errors for
    // all three lines go to standard error only.
    EXPECT_EQ(run.out,
              "deque> push_back 1 <U+001B>[2J<0xFF>\n"
              "deque> " +
                  long_line.substr(0, max_line_length) + "...\n" + "deque> " + refused_at_limit + "\n");
    // Only the third line's message is compared; the messages for the two lines before it come
    // first.
    EXPECT_EQ(run.err.substr(run.err.find("line 3: ")),
              "line 3: " + refused_at_limit + ": no such command (help lists them)\n");
    EXPECT_EQ(run.exit_status, 1);
}

TEST(Output, ThatCannotBeWrittenFailsTheRun) {
    // Writes to /dev/full fail with ENOSPC, which the run must report once, with status 1.
    const Finished run = run_explorer({}, "push_back 1..100\nlist\nlist\n", {}, "/dev/full");
    EXPECT_EQ(run.err, "deque-explore: cannot write to standard output\n");
    EXPECT_EQ(run.exit_status, 1);
}

TEST(Output, HasNoColourOffATerminalWhateverTheEnvironment) {
    for (const std::vector<std::string>& environment :
         std::vector<std::vector<std::string>>{{}, {"TERM=xterm-256color", "COLORTERM=truecolor"}, {"NO_COLOR=1"}}) {
        const Finished run = run_explorer({}, "push_back 1..25\nshow\nhelp\n", environment);
        EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << run.out;
        // Off a terminal no escape byte may appear, whatever TERM, COLORTERM or NO_COLOR say. The
        // row of 21 to 25 in two-wide slots shows that the picture is still drawn.
        EXPECT_NE(run.out.find("block 2 [ 21 22 23 24 25  .  .  .  .  . ]"), std::string::npos) << run.out;
    }
}

}  // namespace
