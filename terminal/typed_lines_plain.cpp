// Lines typed at a terminal that does the editing itself, in its line mode:
// the explorer only writes the prompt and reads what the terminal passes on.
#include <unistd.h>

#include <istream>
#include <ostream>

#include "explore/lines.h"
#include "terminal/c_stream.h"
#include "terminal/descriptor.h"
#include "terminal/typed_lines.h"

namespace explore {

struct TypedLines::Reader final : TerminalEvents {
    explicit Reader(Keyboard keyboard_in) : keyboard(keyboard_in) { keyboard.signals.tell(this); }
    ~Reader() { keyboard.signals.tell(nullptr); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // The terminal keeps its line mode throughout, and what was typed
    // before Ctrl-Z waits in it; the prompt says that the program listens
    // again.
    void suspending() override {}
    void resumed() override { screen << prompt << std::flush; }
    void resized() override {}

    // Where the keys come from and the prompt is written.
    Keyboard keyboard;
    // The screen, for the prompt.
    CStreamOutput screen_output{keyboard.screen};
    std::ostream screen{&screen_output};
    // Standard input's bytes.
    DescriptorInput bytes{STDIN_FILENO, false, &keyboard.signals};
    // The same, to read lines from.
    std::istream keys{&bytes};
};

TypedLines::TypedLines(Keyboard keyboard) : reader_(std::make_unique<Reader>(keyboard)) {}

TypedLines::~TypedLines() = default;

TypedLine TypedLines::read() {
    reader_->screen << prompt << std::flush;
    TypedLine line;
    try {
        if (!read_plain_line(reader_->keys, line.text)) {
            reader_->screen << '\n' << std::flush;
            return line;
        }
    } catch (const LineInterrupted&) {
        reader_->screen << '\n' << std::flush;
        line.kind = TypedLine::Kind::interrupted;
        return line;
    }
    line.kind = TypedLine::Kind::line;
    // An arrow or another editing key arrives as an escape sequence, which
    // only line editing would have turned into a move.
    const std::size_t escape = line.text.find('\x1b');
    if (escape != std::string::npos) {
        line.refusal = "byte 0x1b at column " + std::to_string(escape + 1) +
                       " starts an arrow or editing key, and line editing is not available in this build (it "
                       "was built without libedit)";
    }
    return line;
}

bool TypedLines::recalls_lines() { return false; }

void TypedLines::recall(const std::vector<std::string>& /*lines*/) {}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): libedit's reader reads its own lines here
std::vector<std::string> TypedLines::recalled() const { return {}; }

}  // namespace explore
