// deque-explore: carries out commands on one Deque and draws its blocks, so
// that a reader can watch where each element goes and when a block opens
// or is released. The commands come from the script named by the only
// argument, or from standard input: typed at a terminal, with a prompt and,
// after every change, what it did and the picture; or piped, with no output
// but what the commands print. -w or --watch before the script prints a
// script or piped input as a transcript of the same.
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "explore_input.h"

namespace {

// Exit status of a usage error, as against 1 for a command that failed.
constexpr int usage_error = 2;

int usage() {
    std::cerr << "usage: deque-explore [-w|--watch] [script]\n"
                 "Carries out the commands of the script, or of standard input, on one queue.\n"
                 "With --watch, prints each command after a prompt, as if typed, and after each\n"
                 "change what it did and the picture.\n"
                 "Type help at the prompt, or put it in the script, for the commands.\n";
    return usage_error;
}

// Opens the script, or says why it cannot.
bool open_script(const char* path, std::ifstream& script) {
    script.open(path, std::ios::binary);
    const int open_error = errno;
    std::error_code ignored;
    // A folder opens like a file and then reads as empty: it would pass for
    // an empty script.
    if (script && std::filesystem::is_directory(path, ignored)) {
        std::cerr << "deque-explore: cannot open the script " << path << ": it is a folder\n";
        return false;
    }
    if (!script) {
        std::cerr << "deque-explore: cannot open the script " << path << ": " << std::strerror(open_error) << '\n';
        return false;
    }
    return true;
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

int main(int argc, char** argv) {
    const bool watch = argc > 1 && (std::strcmp(argv[1], "-w") == 0 || std::strcmp(argv[1], "--watch") == 0);
    if (watch) {
        --argc;
        ++argv;
    }
    if (argc > 2) {
        return usage();
    }
    std::ifstream script;
    if (argc == 2 && !open_script(argv[1], script)) {
        return usage_error;
    }
    SessionSettings settings;
    // Colour is for a person's eyes: none in a file or a pipe, and none when
    // the person has asked for none through NO_COLOR.
    settings.picture.colour = isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr;
    fit_to_terminal(settings.picture);
    const bool typed = argc == 1 && isatty(STDIN_FILENO) == 1;
    settings.picture_after_change = typed || watch;
    ExploreSession session(settings);
    std::istream& lines = argc == 2 ? script : std::cin;
    if (typed) {
        run_terminal(session, std::cout, std::cerr);
    } else if (watch) {
        run_watch(lines, session, std::cout, std::cerr);
    } else {
        run_plain(lines, session, std::cout, std::cerr);
    }
    // Output that could not be written (a full disk, a closed pipe) is a
    // failure, not a successful run.
    if (!std::cout.flush()) {
        std::cerr << "deque-explore: cannot write to standard output\n";
        return 1;
    }
    return session.exit_status();
}
