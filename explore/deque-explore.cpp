// deque-explore: carries out commands on one Deque and draws its blocks, so
// that a reader can watch where each element goes and when a block opens
// or is released. The commands come from the script named by the only
// argument, or from standard input: typed at a terminal, with a prompt and,
// after every change, what it did and the picture; or piped, with no output
// but what the commands print. -w or --watch prints a script or piped input
// as a transcript of the same.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "explore_input.h"
#include "utf8_text.h"

namespace explore {
namespace {

// Exit status when the run cannot start or go on: a usage error, or a
// script or standard input that cannot be opened or read; as against 1 for
// a command that failed.
constexpr int cannot_run = 2;

const char* const usage_line = "usage: deque-explore [-w] [--] [script]\n";

void print_help() {
    std::cout << usage_line
              << "Carries out the commands of the script, or of standard input, on one queue.\n"
                 "At a terminal it prompts for them and draws the queue after every change.\n"
                 "\n"
                 "  -w, --watch    print each command after a prompt, then what it did, as a transcript\n"
                 "  -h, --help     print this help and exit\n"
                 "      --version  print the version and exit\n"
                 "  --             end the options, so that the next argument is the script even\n"
                 "                 if it starts with -\n"
                 "\n"
              << help_text(default_size_limit);
}

int usage_error(const std::string& problem) {
    std::cerr << "deque-explore: " << visible(problem) << '\n'
              << usage_line << "deque-explore --help lists the options and the commands.\n";
    return cannot_run;
}

struct Arguments {
    // Print a script or piped input as a transcript (run_watch).
    bool watch = false;
    // The script to read; none for standard input.
    std::optional<std::string> script;
};

// Reads the options and the script's name. Returns the exit status when the
// run ends there: after the help or the version, or on a usage error.
std::optional<int> read_arguments(int argc, char** argv, Arguments& arguments) {
    bool options_ended = false;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        // "-" alone is not an option: it names a file called "-".
        const bool option = !options_ended && argument.size() > 1 && argument.front() == '-';
        if (!option) {
            if (arguments.script) {
                return usage_error("one script at most: " + std::string(argument) + " is a second one");
            }
            arguments.script = argument;
        } else if (argument == "--") {
            options_ended = true;
        } else if (argument == "-h" || argument == "--help") {
            print_help();
            return 0;
        } else if (argument == "--version") {
            std::cout << "deque-explore " << DEQUE_EXPLORE_VERSION << '\n';
            return 0;
        } else if (argument == "-w" || argument == "--watch") {
            arguments.watch = true;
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

// Colour is for a person's eyes: none in a file or a pipe, none on a
// terminal that cannot show it, and none when the person has asked for none
// through NO_COLOR.
bool wants_colour() {
    const char* terminal = std::getenv("TERM");
    return isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr &&
           (terminal == nullptr || std::string_view(terminal) != "dumb");
}

// The number an environment variable holds, or 0 when it holds none.
unsigned int number_in_environment(const char* name) {
    const std::string_view value = std::getenv(name) == nullptr ? "" : std::getenv(name);
    unsigned int number = 0;
    const auto [stop, failure] = std::from_chars(value.data(), value.data() + value.size(), number);
    return failure == std::errc{} && stop == value.data() + value.size() ? number : 0;
}

// Fits the picture to the terminal that standard output shows: its window
// size, or where the terminal does not tell it, COLUMNS and LINES. Output to
// a file or a pipe gets the whole picture, whatever the environment says.
void fit_to_terminal(PictureStyle& style) {
    if (isatty(STDOUT_FILENO) != 1) {
        return;
    }
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        style.width = size.ws_col;
        style.height = size.ws_row;
        return;
    }
    style.width = number_in_environment("COLUMNS");
    style.height = number_in_environment("LINES");
}

}  // namespace
}  // namespace explore

int main(int argc, char** argv) {
    using namespace explore;
    // When the reader of the output goes away (deque-explore script | head -1)
    // the run ends at once and quietly, as other filters do, even when
    // SIGPIPE was ignored by whoever started it.
    std::signal(SIGPIPE, SIG_DFL);
    Arguments arguments;
    if (const std::optional<int> status = read_arguments(argc, argv, arguments)) {
        return std::cout.flush() ? *status : 1;
    }
    int descriptor = STDIN_FILENO;
    if (arguments.script) {
        descriptor = open_script(*arguments.script);
        if (descriptor < 0) {
            return cannot_run;
        }
    }
    SessionSettings settings;
    settings.picture.colour = wants_colour();
    fit_to_terminal(settings.picture);
    const bool typed = !arguments.script && isatty(STDIN_FILENO) == 1;
    settings.picture_after_change = typed || arguments.watch;
    ExploreSession session(settings);
    DescriptorInput bytes(descriptor, true);
    std::istream input(&bytes);
    try {
        if (typed) {
            run_terminal(session, std::cout, std::cerr);
        } else if (arguments.watch) {
            run_watch(input, session, std::cout, std::cerr);
        } else {
            run_plain(input, session, std::cout, std::cerr);
        }
    } catch (const std::system_error& error) {
        std::cout.flush();
        std::cerr << "deque-explore: cannot read "
                  << (arguments.script ? "the script " + visible(*arguments.script) : "standard input") << ": "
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
