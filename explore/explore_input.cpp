#include "explore_input.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#ifdef DEQUE_EXPLORE_LINE_EDITING
#include <editline/readline.h>
#endif

namespace {

const char* const prompt = "deque> ";

// Reads one typed line; false when the person ends the input (Ctrl-D).
bool read_typed_line(std::ostream& out, std::string& line) {
    out.flush();
#ifdef DEQUE_EXPLORE_LINE_EDITING
    char* typed = readline(prompt);
    if (typed == nullptr) {
        return false;
    }
    line = typed;
    std::free(typed);  // readline's lines come from malloc
    if (line.find_first_not_of(" \t") != std::string::npos) {
        add_history(line.c_str());
    }
    return true;
#else
    out << prompt << std::flush;
    return read_plain_line(std::cin, line);
#endif
}

}  // namespace

bool read_plain_line(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf& input = *in.rdbuf();
    const auto end = std::char_traits<char>::eof();
    int byte = input.sbumpc();
    if (byte == end) {
        return false;
    }
    for (; byte != end && byte != '\n'; byte = input.sbumpc()) {
        if (line.size() < max_line_length + 2) {
            line += static_cast<char>(byte);
        }
    }
    return true;
}

void run_plain(std::istream& in, ExploreSession& session, std::ostream& out, std::ostream& err) {
    std::string line;
    while (!session.quit() && read_plain_line(in, line)) {
        session.handle_line(line, out, err);
    }
}

void run_watch(std::istream& in, ExploreSession& session, std::ostream& out, std::ostream& err) {
    std::string line;
    while (!session.quit() && read_plain_line(in, line)) {
        const ParsedLine parsed = parse_line(line);
        const bool nothing_to_do = !parsed.command && parsed.error.empty();
        // Flushed, so that an error line written to the same place comes
        // after the command it is about.
        out << (nothing_to_do ? "" : prompt) << shown_line(line) << '\n' << std::flush;
        session.handle_line(line, out, err);
    }
}

void run_terminal(ExploreSession& session, std::ostream& out, std::ostream& err) {
    out << "deque-explore: one queue, your commands. help lists them; quit or Ctrl-D ends.\n";
#ifdef DEQUE_EXPLORE_LINE_EDITING
    using_history();
#else
    out << "(This build has no line editing: it was configured without libedit.)\n";
#endif
    std::string line;
    while (!session.quit()) {
        if (!read_typed_line(out, line)) {
            out << '\n';
            return;
        }
        session.handle_line(line, out, err);
    }
}
