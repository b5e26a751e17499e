#include "terminal/input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <system_error>

#include "explore/utf8_text.h"
#include "terminal/history.h"
#include "terminal/terminal.h"
#include "terminal/typed_lines.h"

namespace explore {

namespace {

// Said first at the terminal, in lines that fit a window of 40 columns.
constexpr char banner[] =
    "deque-explore: one queue, your commands.\n"
    "help lists them; quit or Ctrl-D ends.\n";

// The terminal that a person types at, for the prompt and the line being
// typed: standard output when that is the terminal, otherwise the terminal
// of standard input, opened again for writing, so that nothing but what
// the commands print reaches a pipe or a file. Standard error when that
// cannot be opened.
class Screen {
public:
    Screen() {
        if (isatty(STDOUT_FILENO) == 1) {
            return;
        }
        const char* name = ttyname(STDIN_FILENO);
        const int descriptor = name == nullptr ? -1 : open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC);
        opened_.reset(descriptor < 0 ? nullptr : fdopen(descriptor, "w"));
        if (!opened_ && descriptor >= 0) {
            close(descriptor);
        }
        file_ = opened_ ? opened_.get() : stderr;
    }

    [[nodiscard]] std::FILE* file() const { return file_; }

private:
    std::FILE* file_ = stdout;
    std::unique_ptr<std::FILE, decltype(&std::fclose)> opened_{nullptr, std::fclose};
};

// The history file of a session at the terminal, while it can be read and
// written. The first failure is told once, and the session goes on
// without it.
class KeptHistory {
public:
    KeptHistory(TypedLines& typed, std::ostream& err)
        : typed_(typed), err_(err), path_(TypedLines::recalls_lines() ? history_path() : "") {
        if (!history_can_be_kept(path_)) {
            path_.clear();
        }
        if (path_.empty()) {
            return;
        }
        try {
            typed_.recall(read_history(path_));
        } catch (const std::system_error& error) {
            give_up("read", error);
        }
    }

    // Writes the lines typed so far, after every line, so that a session
    // that is killed or whose terminal goes away keeps them too.
    void save() {
        if (path_.empty()) {
            return;
        }
        try {
            write_history(path_, typed_.recalled());
        } catch (const std::system_error& error) {
            give_up("write", error);
        }
    }

private:
    TypedLines& typed_;
    std::ostream& err_;
    // The history file; empty when none is kept.
    std::string path_;

    void give_up(const char* doing, const std::system_error& error) {
        err_ << "deque-explore: cannot " << doing << " the history file " << visible(path_) << ": "
             << error.code().message() << "; this session's lines are not kept (DEQUE_EXPLORE_HISTORY= keeps "
             << "no history)\n";
        path_.clear();
    }
};

}  // namespace

void run_terminal(ExploreSession& session, std::ostream& out, std::ostream& err) {
    const Screen screen;
    std::fputs(banner, screen.file());
#ifndef DEQUE_EXPLORE_LINE_EDITING
    std::fputs("(This build has no line editing:\nit was configured without libedit.)\n", screen.file());
#endif
    TypingSignals signals;
    TypedLines typed(Keyboard{screen.file(), signals});
    KeptHistory history(typed, err);
    while (!session.quit()) {
        const TypedLine line = typed.read();
        if (line.kind == TypedLine::Kind::end) {
            return;
        }
        if (line.kind == TypedLine::Kind::interrupted) {
            continue;
        }
        const WindowSize window = window_size(STDOUT_FILENO);
        session.fit_to_window(window.width, window.height);
        if (line.refusal.empty()) {
            session.handle_line(line.text, out, err);
        } else {
            session.reject_line(line.refusal, err);
        }
        // A pipe or a file gets each command's output before the next prompt.
        out.flush();
        history.save();
    }
}

}  // namespace explore
