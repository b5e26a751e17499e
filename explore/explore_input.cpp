#include "explore_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string_view>
#include <system_error>

#ifdef DEQUE_EXPLORE_LINE_EDITING
#include <histedit.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <vector>

#include "utf8_text.h"
#endif

namespace explore {

namespace {

// Before each typed line, and before each command of a transcript.
constexpr char prompt[] = "deque> ";

// Thrown from a wait for typed input when Ctrl-C comes first.
struct LineInterrupted {};

// Set by the SIGINT handler, taken back by the wait that it interrupted.
volatile std::sig_atomic_t interrupt_seen = 0;

void note_interrupt(int /*signal*/) { interrupt_seen = 1; }

// While a person types: the signal mask to wait for input with, which lets
// SIGINT through. SIGINT is blocked at every other moment, so that Ctrl-C
// can only land in a wait, never between a check and the read after it,
// and a Ctrl-C pressed while a command runs abandons the next line, not
// half of the command. Null when Ctrl-C is left to end the program.
const sigset_t* typing_mask = nullptr;

// Waits until the descriptor has bytes, its end or an error to read.
void wait_for_input(int descriptor) {
    pollfd ready{descriptor, POLLIN, 0};
    while (true) {
        const int result = typing_mask != nullptr ? ppoll(&ready, 1, nullptr, typing_mask) : poll(&ready, 1, -1);
        if (result >= 0) {
            return;
        }
        if (errno != EINTR) {
            throw std::system_error(errno, std::generic_category());
        }
        if (interrupt_seen != 0) {
            interrupt_seen = 0;
            throw LineInterrupted{};
        }
    }
}

// Reads what the descriptor has, up to `size` bytes; 0 at its end.
std::size_t read_some(int descriptor, char* into, std::size_t size) {
    if (typing_mask != nullptr) {
        wait_for_input(descriptor);
    }
    while (true) {
        const ssize_t count = read(descriptor, into, size);
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            wait_for_input(descriptor);
        } else if (errno != EINTR) {
            throw std::system_error(errno, std::generic_category());
        }
    }
}

// Makes Ctrl-C abandon the line being typed, for as long as it lives,
// unless SIGINT was ignored when the explorer started.
class CtrlCAbandonsLines {
public:
    CtrlCAbandonsLines() {
        struct sigaction catching {};
        catching.sa_handler = note_interrupt;
        sigemptyset(&catching.sa_mask);
        sigaction(SIGINT, &catching, &before_);
        if (before_.sa_handler == SIG_IGN) {
            sigaction(SIGINT, &before_, nullptr);
            return;
        }
        sigset_t interrupt;
        sigemptyset(&interrupt);
        sigaddset(&interrupt, SIGINT);
        sigprocmask(SIG_BLOCK, &interrupt, &mask_before_);
        waiting_mask_ = mask_before_;
        sigdelset(&waiting_mask_, SIGINT);
        typing_mask = &waiting_mask_;
    }
    ~CtrlCAbandonsLines() {
        if (typing_mask == nullptr) {
            return;
        }
        typing_mask = nullptr;
        // Ignoring SIGINT for a moment drops a Ctrl-C still pending, which
        // would otherwise end the program as the mask is restored.
        struct sigaction ignoring {};
        ignoring.sa_handler = SIG_IGN;
        sigaction(SIGINT, &ignoring, nullptr);
        sigaction(SIGINT, &before_, nullptr);
        sigprocmask(SIG_SETMASK, &mask_before_, nullptr);
    }
    CtrlCAbandonsLines(const CtrlCAbandonsLines&) = delete;
    CtrlCAbandonsLines& operator=(const CtrlCAbandonsLines&) = delete;

private:
    // SIGINT's handling before.
    struct sigaction before_ {};
    // The signal mask before.
    sigset_t mask_before_{};
    // The mask to wait for input with.
    sigset_t waiting_mask_{};
};

enum class Typed { line, end, interrupted };

#ifdef DEQUE_EXPLORE_LINE_EDITING

// A byte that is not part of a well-formed UTF-8 character reaches the line
// editor as a stand-in, a lone surrogate that no UTF-8 decodes to, and
// comes back as the byte, so that the line is judged byte for byte as the
// same bytes in a script would be.
constexpr wchar_t stand_in_base = 0xDC00;

bool is_stand_in(wchar_t key) { return key >= stand_in_base + 0x80 && key <= stand_in_base + 0xFF; }

// The typed characters as the bytes that were typed.
std::string typed_bytes(std::wstring_view characters) {
    std::string bytes;
    for (const wchar_t character : characters) {
        if (is_stand_in(character)) {
            bytes += static_cast<char>(character - stand_in_base);
        } else {
            append_utf8(bytes, static_cast<char32_t>(character));
        }
    }
    return bytes;
}

// What the line editor's key reader met besides keys, for the line being
// read; the editor's client data.
struct KeyReader {
    // Bytes read from the terminal and not yet given to the editor.
    std::string pending;
    // Whether Ctrl-C ended the line.
    bool interrupted = false;
    // The error of the read that ended the line; 0 for none.
    int read_error = 0;
};

// The next byte typed; false at the end of the input.
bool next_byte(KeyReader& reader, char& byte) {
    if (!reader.pending.empty()) {
        byte = reader.pending.front();
        reader.pending.erase(0, 1);
        return true;
    }
    return read_some(STDIN_FILENO, &byte, 1) == 1;
}

// The next key as a character: a well-formed UTF-8 character as itself, any
// other byte as its stand-in. False at the end of the input.
bool next_key(KeyReader& reader, wchar_t& key) {
    char lead = 0;
    if (!next_byte(reader, lead)) {
        return false;
    }
    std::string sequence(1, lead);
    const std::size_t length = length_after_lead(static_cast<unsigned char>(lead));
    char next = 0;
    while (sequence.size() < length && next_byte(reader, next)) {
        if ((static_cast<unsigned char>(next) & 0xC0U) != 0x80U) {
            reader.pending.insert(0, 1, next);
            break;
        }
        sequence += next;
    }
    if (static_cast<unsigned char>(lead) < 0x80) {
        key = static_cast<wchar_t>(lead);
    } else if (text_sequence_length(sequence, 0) == sequence.size()) {
        key = static_cast<wchar_t>(code_point_at(sequence, 0, sequence.size()));
    } else {
        key = static_cast<wchar_t>(stand_in_base + static_cast<unsigned char>(lead));
        reader.pending.insert(0, sequence.substr(1));
    }
    return true;
}

std::size_t editor_line_length(EditLine* editor) {
    const LineInfoW* line = el_wline(editor);
    return static_cast<std::size_t>(line->lastchar - line->buffer);
}

// Reads and drops the rest of a line typed or pasted past the length limit.
void drop_rest_of_line(KeyReader& reader) {
    char byte = 0;
    while (next_byte(reader, byte) && byte != '\r' && byte != '\n') {
    }
}

// The editor's key reader. It never lets an exception through the
// editor's C code: Ctrl-C and read errors end the line, and are noted for
// read_line. A line that grows past the length limit ends there, and its
// rest is dropped as it arrives, so that a paste of megabytes holds no more
// than the limit; parse_line then refuses the line as too long.
int read_key(EditLine* editor, wchar_t* key) {
    KeyReader* reader = nullptr;
    el_get(editor, EL_CLIENTDATA, &reader);
    try {
        if (editor_line_length(editor) > max_line_length) {
            drop_rest_of_line(*reader);
            *key = L'\n';
            return 1;
        }
        return next_key(*reader, *key) ? 1 : 0;
    } catch (const LineInterrupted&) {
        reader->interrupted = true;
    } catch (const std::system_error& error) {
        reader->read_error = error.code().value();
    } catch (const std::bad_alloc&) {
        reader->read_error = ENOMEM;
    }
    return -1;
}

// Tab: completes the command name being typed as the line's first word, as
// far as the names that fit agree, or lists them when they agree no
// further. Only command names: there is nothing else to complete, and a
// file name is never a value.
unsigned char complete_command(EditLine* editor, int /*key*/) {
    const LineInfoW* line = el_wline(editor);
    const std::wstring_view before(line->buffer, static_cast<std::size_t>(line->cursor - line->buffer));
    const std::size_t start = std::min(before.find_first_not_of(L" \t"), before.size());
    const std::wstring_view word = before.substr(start);
    if (word.find_first_of(L" \t") != std::wstring_view::npos) {
        return CC_ERROR;
    }
    const auto fits = [&](std::string_view name) {
        return name.size() >= word.size() && std::equal(word.begin(), word.end(), name.begin());
    };
    std::vector<std::string_view> names;
    for (const std::string_view name : command_words()) {
        if (fits(name)) {
            names.push_back(name);
        }
    }
    if (names.empty()) {
        return CC_ERROR;
    }
    std::size_t agreed = names.front().size();
    for (const std::string_view name : names) {
        agreed = std::min(agreed,
                          static_cast<std::size_t>(
                              std::mismatch(name.begin(), name.end(), names.front().begin()).first - name.begin()));
    }
    if (agreed > word.size() || names.size() == 1) {
        const std::string_view added = names.front().substr(word.size(), agreed - word.size());
        std::wstring insertion(added.begin(), added.end());
        insertion += names.size() == 1 ? L" " : L"";
        el_winsertstr(editor, insertion.c_str());
        return CC_REFRESH;
    }
    std::cout << '\n';
    for (const std::string_view name : names) {
        std::cout << name << "  ";
    }
    std::cout << '\n' << std::flush;
    return CC_REDISPLAY;
}

// libedit asks for a mutable string.
char prompt_text[sizeof prompt] = "deque> ";

char* prompt_of(EditLine* /*editor*/) { return prompt_text; }

// Keys bound beyond libedit's own emacs keys: Home, End and Delete as most
// terminals send them, and Ctrl-R to search the history.
const char* const key_bindings[][2] = {
    {"\\e[1~", "ed-move-to-beg"},
    {"\\e[H", "ed-move-to-beg"},
    {"\\e[4~", "ed-move-to-end"},
    {"\\e[F", "ed-move-to-end"},
    {"\\e[3~", "ed-delete-next-char"},
    {"^R", "em-inc-search-prev"},
};

// Lines typed into libedit, in its own interface rather than its readline
// emulation: only that lets the explorer read the keys itself (to pass
// every byte through, to wait for Ctrl-C, to stop a pasted line at the
// limit) and keep file names out of completion.
class TypedLines {
public:
    explicit TypedLines(std::ostream& out) : out_(out) {
        if (!editor_ || !history_) {
            throw std::system_error(ENOMEM, std::generic_category());
        }
        HistEventW event{};
        history_w(history_.get(), &event, H_SETSIZE, 1000);
        EditLine* editor = editor_.get();
        el_set(editor, EL_EDITOR, "emacs");
        // Signals are the explorer's: libedit's handlers would pass Ctrl-C
        // on to the whole process group.
        el_set(editor, EL_SIGNAL, 0);
        el_set(editor, EL_PROMPT, prompt_of);
        el_wset(editor, EL_HIST, history_w, history_.get());
        el_set(editor, EL_CLIENTDATA, &reader_);
        el_set(editor, EL_GETCFN, read_key);
        // The wide form keeps these pointers as they are; the narrow one
        // copies the two strings and never frees the copies.
        el_wset(editor, EL_ADDFN, L"deque-complete", L"Complete a command name", complete_command);
        el_set(editor, EL_BIND, "^I", "deque-complete", nullptr);
        for (const auto& binding : key_bindings) {
            el_set(editor, EL_BIND, binding[0], binding[1], nullptr);
        }
        // Characters U+00A0 to U+00FF are text, whatever the locale; in one
        // that is not UTF-8, libedit would take them for Meta keys.
        for (wchar_t character = 0xA0; character <= 0xFF; ++character) {
            const wchar_t key[] = {character, L'\0'};
            el_wset(editor, EL_BIND, key, L"ed-insert", nullptr);
        }
        // The person's own settings in ~/.editrc, as in other programs
        // that use libedit.
        el_source(editor, nullptr);
    }

    Typed read(std::string& line) {
        reader_.interrupted = false;
        reader_.read_error = 0;
        out_.flush();
        int count = 0;
        const wchar_t* typed = el_wgets(editor_.get(), &count);
        if (reader_.interrupted) {
            out_ << "^C";
            return Typed::interrupted;
        }
        if (reader_.read_error != 0) {
            throw std::system_error(reader_.read_error, std::generic_category());
        }
        if (typed == nullptr || count <= 0) {
            return Typed::end;
        }
        std::wstring_view characters(typed, static_cast<std::size_t>(count));
        if (characters.back() == L'\n') {
            characters.remove_suffix(1);
        }
        line = typed_bytes(characters);
        if (line.find_first_not_of(" \t") != std::string::npos && line.size() <= max_line_length) {
            HistEventW event{};
            history_w(history_.get(), &event, H_ENTER, std::wstring(characters).c_str());
        }
        return Typed::line;
    }

    // A typed line is judged as it stands.
    static void handle(ExploreSession& session, const std::string& line, std::ostream& out, std::ostream& err) {
        session.handle_line(line, out, err);
    }

private:
    // Sets the character type from the environment before libedit starts,
    // which reads it then. It only tells libedit how to show and measure
    // what is typed: the bytes pass through whatever it is.
    struct LocaleFromEnvironment {
        LocaleFromEnvironment() { std::setlocale(LC_CTYPE, ""); }
    };

    // See LocaleFromEnvironment.
    LocaleFromEnvironment locale_;
    // Where the prompt goes.
    std::ostream& out_;
    // See KeyReader.
    KeyReader reader_;
    // The lines typed so far, for the arrow keys and Ctrl-R.
    std::unique_ptr<HistoryW, decltype(&history_wend)> history_{history_winit(), history_wend};
    // The line editor on the terminal.
    std::unique_ptr<EditLine, decltype(&el_end)> editor_{el_init("deque-explore", stdin, stdout, stderr), el_end};
};

#else

// Lines typed at a terminal that does the editing itself, in line mode.
class TypedLines {
public:
    explicit TypedLines(std::ostream& out) : out_(out) {}

    Typed read(std::string& line) {
        out_ << prompt << std::flush;
        try {
            return read_plain_line(keys_, line) ? Typed::line : Typed::end;
        } catch (const LineInterrupted&) {
            return Typed::interrupted;
        }
    }

    // An arrow or another editing key arrives as an escape sequence, which
    // only line editing would have turned into a move.
    static void handle(ExploreSession& session, const std::string& line, std::ostream& out, std::ostream& err) {
        const std::size_t escape = line.find('\x1b');
        if (escape == std::string::npos) {
            session.handle_line(line, out, err);
            return;
        }
        session.reject_line("byte 0x1b at column " + std::to_string(escape + 1) +
                                " starts an arrow or editing key, and line editing is not available in this "
                                "build (it was built without libedit)",
                            err);
    }

private:
    // Where the prompt goes.
    std::ostream& out_;
    // Standard input's bytes.
    DescriptorInput bytes_{STDIN_FILENO};
    // The same, to read lines from.
    std::istream keys_{&bytes_};
};

#endif

}  // namespace

DescriptorInput::DescriptorInput(int descriptor, bool skip_byte_order_mark)
    : descriptor_(descriptor), at_marked_start_(skip_byte_order_mark) {}

DescriptorInput::int_type DescriptorInput::underflow() {
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    std::size_t filled = 0;
    // At the start, enough bytes to tell whether they begin with the mark.
    do {
        const std::size_t count = read_some(descriptor_, buffer_ + filled, sizeof buffer_ - filled);
        if (count == 0) {
            break;
        }
        filled += count;
    } while (at_marked_start_ && filled < byte_order_mark.size() &&
             byte_order_mark.substr(0, filled) == std::string_view(buffer_, filled));
    std::size_t start = 0;
    if (at_marked_start_) {
        at_marked_start_ = false;
        start = std::string_view(buffer_, filled).substr(0, byte_order_mark.size()) == byte_order_mark
                    ? byte_order_mark.size()
                    : 0;
    }
    setg(buffer_, buffer_ + start, buffer_ + filled);
    if (filled == 0) {
        return traits_type::eof();
    }
    return start == filled ? underflow() : traits_type::to_int_type(*gptr());
}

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
        const bool nothing_to_do = !parsed.command && !parsed.error;
        // Flushed, so that an error line written to the same place comes
        // after the command it is about.
        out << (nothing_to_do ? "" : prompt) << shown_line(line) << '\n' << std::flush;
        session.handle_line(line, out, err);
    }
}

void run_terminal(ExploreSession& session, std::ostream& out, std::ostream& err) {
    out << "deque-explore: one queue, your commands. help lists them; quit or Ctrl-D ends.\n";
#ifndef DEQUE_EXPLORE_LINE_EDITING
    out << "(This build has no line editing: it was configured without libedit.)\n";
#endif
    const CtrlCAbandonsLines ctrl_c;
    TypedLines typed(out);
    std::string line;
    while (!session.quit()) {
        switch (typed.read(line)) {
            case Typed::end: out << '\n'; return;
            case Typed::interrupted: out << '\n'; break;
            case Typed::line: TypedLines::handle(session, line, out, err); break;
        }
    }
}

}  // namespace explore
