// deque-explore: carries out commands on one Deque and draws its blocks, so
// that a reader can watch where each element goes and when a block opens
// or is released. The commands come from the script named by the only
// argument, or from standard input (none, or "-"): typed at a terminal, with a prompt and,
// after every change, what it did and the picture; or piped, with no output
// but what the commands print. -w or --watch prints a script or piped input
// as a transcript of the same. --compare runs every call on a
// std::deque<int> too, and shows both (the command `compare on`).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "explore/lines.h"
#include "explore/utf8_text.h"
#include "terminal/descriptor.h"
#include "terminal/input.h"
#include "terminal/terminal.h"

namespace explore {
namespace {

// Exit status when the run cannot start or go on: a usage error, or a
// script or standard input that cannot be opened or read; as against 1 for
// a command that failed.
constexpr int cannot_run = 2;

const char* const usage_line = "usage: deque-explore [-w] [--compare] [--] [script]\n";

void print_help() {
    std::cout << usage_line
              << "Carries out the commands of the script, or of standard input, on one queue.\n"
                 "At a terminal it prompts for them and draws the queue after every change.\n"
                 "\n"
                 "  -w, --watch    print each command after a prompt, then what it did, as a transcript\n"
                 "      --compare  run every call on a std::deque<int> too, and show both, as compare on\n"
                 "                 does from the first line\n"
                 "  -h, --help     print this help and exit\n"
                 "      --version  print the version and exit\n"
                 "  --             end the options, so that the next argument is the script even\n"
                 "                 if it starts with -\n"
                 "\n"
                 "A script named - is standard input.\n"
                 "\n"
                 "Lines typed at a terminal are kept for the next run in\n"
                 "$XDG_STATE_HOME/deque-explore/history (by default in ~/.local/state);\n"
                 "DEQUE_EXPLORE_HISTORY=FILE keeps them in FILE, DEQUE_EXPLORE_HISTORY= none.\n"
                 "NO_COLOR=1 turns colour off.\n"
                 "\n"
              << help_text(default_size_limit);
}

int usage_error(const std::string& problem) {
    std::cerr << "deque-explore: " << visible(problem) << '\n'
              << usage_line << "deque-explore --help lists the options and the commands.\n";
    return cannot_run;
}

struct ProgramOptions {
    // Print a script or piped input as a transcript (run_watch).
    bool watch = false;
    // Turn the comparison with std::deque<int> on before the first line.
    bool compare = false;
    // The script to read; none for standard input.
    std::optional<std::string> script;
    // Whether the input was named: a script, or "-" for standard input.
    bool input_named = false;
};

// Reads the options and the script's name. Returns the exit status when the
// run ends there: after the help or the version, or on a usage error.
std::optional<int> read_options(int argc, char** argv, ProgramOptions& options) {
    bool options_ended = false;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        // "-" alone is not an option but standard input, as for most tools;
        // a file called "-" is ./-.
        const bool option = !options_ended && argument.size() > 1 && argument.front() == '-';
        if (!option) {
            if (options.input_named) {
                return usage_error("one script at most: " + std::string(argument) + " is a second one");
            }
            options.input_named = true;
            if (argument != "-") {
                options.script = argument;
            }
        } else if (argument == "--") {
            options_ended = true;
        } else if (argument == "-h" || argument == "--help") {
            print_help();
            return 0;
        } else if (argument == "--version") {
            std::cout << "deque-explore " << DEQUE_EXPLORE_VERSION << '\n';
            return 0;
        } else if (argument == "-w" || argument == "--watch") {
            options.watch = true;
        } else if (argument == "--compare") {
            options.compare = true;
        } else {
            return usage_error("unknown option " + std::string(argument));
        }
    }
    return std::nullopt;
}

// Opens the script, or says why it cannot; -1 when it cannot.
int open_script(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const int open_error = errno;
    struct stat status {};
    // A folder opens like a file, and only fails when read.
    if (descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        std::cerr << "deque-explore: cannot open the script " << visible(path) << ": it is a folder\n";
        close(descriptor);
        return -1;
    }
    if (descriptor < 0) {
        std::cerr << "deque-explore: cannot open the script " << visible(path) << ": " << std::strerror(open_error)
                  << '\n';
    }
    return descriptor;
}

}  // namespace
}  // namespace explore

int main(int argc, char** argv) {
    using namespace explore;
    // When the reader of the output goes away (deque-explore script | head -1)
    // the run ends at once and quietly, as other filters do, even when
    // SIGPIPE was ignored by whoever started it.
    std::signal(SIGPIPE, SIG_DFL);
    ProgramOptions options;
    if (const std::optional<int> status = read_options(argc, argv, options)) {
        return std::cout.flush() ? *status : 1;
    }
    int descriptor = STDIN_FILENO;
    if (options.script) {
        descriptor = open_script(*options.script);
        if (descriptor < 0) {
            return cannot_run;
        }
    }
    SessionSettings settings;
    settings.picture.colour = wants_colour(STDOUT_FILENO);
    const WindowSize window = window_size(STDOUT_FILENO);
    settings.picture.width = window.width;
    settings.picture.height = window.height;
    const bool typed = !options.script && isatty(STDIN_FILENO) == 1;
    settings.picture_after_change = typed || options.watch;
    settings.compare = options.compare;
    ExploreSession session(settings);
    DescriptorInput bytes(descriptor, true);
    std::istream input(&bytes);
    try {
        if (typed) {
            run_terminal(session, std::cout, std::cerr);
        } else if (options.watch) {
            run_watch(input, session, std::cout, std::cerr);
        } else {
            run_plain(input, session, std::cout, std::cerr);
        }
    } catch (const std::system_error& error) {
        std::cout.flush();
        std::cerr << "deque-explore: cannot read "
                  << (options.script ? "the script " + visible(*options.script) : "standard input") << ": "
                  << error.code().message() << '\n';
        return cannot_run;
    }
    // Output that could not be written (a full disk) is a failure, not a
    // successful run.
    if (!std::cout.flush()) {
        std::cerr << "deque-explore: cannot write to standard output\n";
        return 1;
    }
    return session.exit_status();
}
