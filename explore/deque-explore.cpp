// deque-explore: carries out commands on one Deque and draws its blocks, so
// that a reader can watch where each element goes and when a block opens
// or is released. The commands come from the script named by the only
// argument, or from standard input: typed at a terminal, with a prompt and
// the picture after every change, or piped, with no output but what the
// commands print.
#include <unistd.h>

#include <cerrno>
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
    std::cerr << "usage: deque-explore [script]\n"
                 "Carries out the commands of the script, or of standard input, on one queue.\n"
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

}  // namespace

int main(int argc, char** argv) {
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
    const bool typed = argc == 1 && isatty(STDIN_FILENO) == 1;
    settings.picture_after_change = typed;
    ExploreSession session(settings);
    if (typed) {
        run_terminal(session, std::cout, std::cerr);
    } else {
        run_plain(argc == 2 ? script : std::cin, session, std::cout, std::cerr);
    }
    // Output that could not be written (a full disk, a closed pipe) is a
    // failure, not a successful run.
    if (!std::cout.flush()) {
        std::cerr << "deque-explore: cannot write to standard output\n";
        return 1;
    }
    return session.exit_status();
}
