// Lines typed by a person at a terminal. Where the explorer is built with
// libedit (typed_lines_edit.cpp) they get line editing, history and
// completion of command names; without it (typed_lines_plain.cpp)
// the terminal's own line mode does what editing there is. CMake builds one
// of the two. Either way a line reaches the session as the bytes typed.
#ifndef TERMINAL_TYPED_LINES_H
#define TERMINAL_TYPED_LINES_H

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "terminal/signals.h"

namespace explore {

// Where a person types: keys come from standard input, and the prompt, the
// line being edited and the list of names that Tab shows go to `screen`,
// which is the terminal even when standard output is a pipe or a file.
struct Keyboard {
    // The terminal, written through this C stream.
    std::FILE* screen;
    // Caught while a line is read; the keyboard tells it what to do when
    // the program stops, goes on or is resized.
    TypingSignals& signals;
};

struct TypedLine {
    enum class Kind {
        // A line to handle, in `text`.
        line,
        // The end of the input: Ctrl-D on an empty line.
        end,
        // Ctrl-C abandoned the line being typed.
        interrupted,
    };
    Kind kind = Kind::end;
    // The bytes typed, without the newline.
    std::string text;
    // Why the line is wrong, where the reader already knows it; the line is
    // then not parsed. Empty otherwise.
    std::string refusal;
};

class TypedLines {
public:
    explicit TypedLines(Keyboard keyboard);
    ~TypedLines();
    TypedLines(const TypedLines&) = delete;
    TypedLines& operator=(const TypedLines&) = delete;

    // Shows the prompt and reads the next line. A failed read throws
    // std::system_error.
    TypedLine read();

    // Whether lines typed can be brought back with the arrow keys, which
    // makes a history file worth keeping.
    static bool recalls_lines();
    // Adds earlier lines, oldest first, to those the arrow keys bring back.
    void recall(const std::vector<std::string>& lines);
    // The lines the arrow keys bring back, oldest first: the earlier ones
    // and those typed since.
    [[nodiscard]] std::vector<std::string> recalled() const;

    // The reader's state, which each of the two builds defines for itself;
    // public only so that libedit's callbacks can reach it.
    struct Reader;

private:
    std::unique_ptr<Reader> reader_;
};

}  // namespace explore

#endif
