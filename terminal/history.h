// The lines a person typed, kept between runs as shells keep theirs, so
// that the arrow keys bring back yesterday's commands too. Only sessions at
// a terminal read and write the file; a script never does.
#ifndef TERMINAL_HISTORY_H
#define TERMINAL_HISTORY_H

#include <cstddef>
#include <string>
#include <vector>

namespace explore {

// The most lines the arrow keys bring back, and the most a history file
// keeps: the latest ones.
inline constexpr std::size_t recalled_lines = 1000;

// The history file: DEQUE_EXPLORE_HISTORY when it is set, none when it is
// set but empty; otherwise deque-explore/history in $XDG_STATE_HOME, or in
// ~/.local/state when XDG_STATE_HOME is not an absolute path. Empty when no
// file is to be kept, which is also the case without a home.
std::string history_path();

// Whether a history can be kept at `path`: not when it names a device
// (DEQUE_EXPLORE_HISTORY=/dev/null), a pipe or a socket, which is neither
// read, as that could block or never end, nor replaced by a file.
bool history_can_be_kept(const std::string& path);

// The lines of the history file, oldest first, at most the latest
// recalled_lines of them; none when the file does not exist yet. Lines
// longer than max_line_length, which could never have been typed, are
// left out. Throws std::system_error when the file cannot be read.
std::vector<std::string> read_history(const std::string& path);

// Writes the lines, at most the latest recalled_lines of them, in place of
// the history file (or the file that it links to), which only the user may
// read. The file's folder is made
// when it is missing. The old file stays whole until the new one is
// written: a failed write loses nothing. Throws std::system_error when it
// cannot be written.
void write_history(const std::string& path, const std::vector<std::string>& lines);

}  // namespace explore

#endif
