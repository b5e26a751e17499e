#include "explore/lines.h"

#include <istream>
#include <ostream>

namespace explore {

bool read_plain_line(std::istream& in, std::string& line) {
    line.clear();
    // Byte by byte from the buffer, not std::getline: a stream that meets an
    // exception or a failed read sets its failbit and looks like the end of
    // the input, while the buffer lets a read error (std::system_error) and
    // Ctrl-C (LineInterrupted) through to the caller. And getline would hold
    // a line of any length in memory, where only the start is needed.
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
        const bool nothing_to_do = !parsed.command && !parsed.error;
        // Flushed, so that an error line written to the same place comes
        // after the command it is about.
        out << (nothing_to_do ? "" : prompt) << shown_line(line) << '\n' << std::flush;
        session.handle_parsed_line(parsed, out, err);
    }
}

}  // namespace explore
