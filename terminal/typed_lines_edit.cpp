// Lines typed into libedit, through its own interface rather than its
// readline emulation: only that lets the explorer read the keys itself (to
// pass every byte through, to wait for Ctrl-C, to stop a pasted line at the
// limit) and keep file names out of completion.
#include <histedit.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <deque>
#include <memory>
#include <ostream>
#include <string_view>
#include <system_error>

#include "explore/command.h"
#include "explore/lines.h"
#include "terminal/c_stream.h"
#include "terminal/descriptor.h"
#include "terminal/history.h"
#include "terminal/typed_lines.h"
#include "terminal/utf8_keys.h"

namespace explore {

namespace {

// Where a width cannot be read from the terminal.
constexpr unsigned int assumed_width = 80;

unsigned int screen_width(std::FILE* screen) {
    winsize size{};
    return ioctl(fileno(screen), TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : assumed_width;
}

// The names in columns, as a shell lists them: down each column first,
// each column as wide as its longest name and two blanks, as many columns
// as fit in `width`, and at least one.
std::string in_columns(const std::vector<std::string_view>& names, unsigned int width) {
    constexpr std::size_t gap = 2;
    std::size_t longest = 0;
    for (const std::string_view name : names) {
        longest = std::max(longest, name.size());
    }
    const std::size_t columns = std::max<std::size_t>(1, (width + gap) / (longest + gap));
    const std::size_t rows = (names.size() + columns - 1) / columns;
    std::string listed;
    for (std::size_t row = 0; row < rows; ++row) {
        std::size_t last_length = 0;
        for (std::size_t at = row; at < names.size(); at += rows) {
            if (at != row) {
                listed.append(longest + gap - last_length, ' ');
            }
            listed += names[at];
            last_length = names[at].size();
        }
        listed += '\n';
    }
    return listed;
}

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

std::size_t editor_line_length(EditLine* editor) {
    const LineInfoW* line = el_wline(editor);
    return static_cast<std::size_t>(line->lastchar - line->buffer);
}

}  // namespace

// The line editor and what its key reader meets besides keys; the editor's
// client data.
struct TypedLines::Reader final : TerminalEvents {
    explicit Reader(Keyboard keyboard_in);
    ~Reader() { keyboard.signals.tell(nullptr); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    void suspending() override { el_set(editor.get(), EL_PREP_TERM, 0); }
    void resumed() override {
        el_set(editor.get(), EL_PREP_TERM, 1);
        el_set(editor.get(), EL_REFRESH);
    }
    void resized() override { el_resize(editor.get()); }

    // Sets the character type from the environment before libedit starts,
    // which reads it then. It only tells libedit how to show and measure
    // what is typed: the bytes pass through whatever it is.
    struct LocaleFromEnvironment {
        LocaleFromEnvironment() { std::setlocale(LC_CTYPE, ""); }
    };

    // Set before the editor below starts, as the first member.
    LocaleFromEnvironment locale;
    // Where the keys come from and the line is drawn.
    Keyboard keyboard;
    // The screen, for what the explorer writes there itself.
    CStreamOutput screen_output{keyboard.screen};
    std::ostream screen{&screen_output};
    // Standard input's keys.
    KeyDecoder keys{[this](char& byte) { return read_some(STDIN_FILENO, &byte, 1, &keyboard.signals) == 1; }};
    // Whether Ctrl-C ended the line being read.
    bool interrupted = false;
    // The error of the read that ended the line being read; 0 for none.
    int read_error = 0;
    // libedit asks for a mutable prompt, though it only reads it.
    std::string prompt_text = prompt;
    // The lines the arrow keys bring back, oldest first.
    std::deque<std::string> remembered;
    // The same, for the arrow keys and Ctrl-R.
    std::unique_ptr<HistoryW, decltype(&history_wend)> history{history_winit(), history_wend};
    // The line editor on the terminal.
    std::unique_ptr<EditLine, decltype(&el_end)> editor{nullptr, el_end};

    void remember(const std::string& line);
};

namespace {

TypedLines::Reader& reader_of(EditLine* editor) {
    TypedLines::Reader* reader = nullptr;
    el_get(editor, EL_CLIENTDATA, &reader);
    return *reader;
}

char* prompt_of(EditLine* editor) { return reader_of(editor).prompt_text.data(); }

// Reads and drops the rest of a line typed or pasted past the length limit.
void drop_rest_of_line(KeyDecoder& keys) {
    char byte = 0;
    while (keys.next_byte(byte) && byte != '\r' && byte != '\n') {
    }
}

// The editor's key reader. It never lets an exception through the
// editor's C code: Ctrl-C and read errors end the line, and are noted for
// TypedLines::read. A line that grows past the length limit ends there, and
// its rest is dropped as it arrives, so that a paste of megabytes holds no
// more than the limit; parse_line then refuses the line as too long.
int read_key(EditLine* editor, wchar_t* key) {
    TypedLines::Reader& reader = reader_of(editor);
    try {
        if (editor_line_length(editor) > max_line_length) {
            drop_rest_of_line(reader.keys);
            *key = L'\n';
            return 1;
        }
        return reader.keys.next_key(*key) ? 1 : 0;
    } catch (const LineInterrupted&) {
        reader.interrupted = true;
    } catch (const std::system_error& error) {
        reader.read_error = error.code().value();
    } catch (const std::bad_alloc&) {
        reader.read_error = ENOMEM;
    }
    return -1;
}

// Tab: completes the command name being typed as the line's first word,
// or the word after compare (on, off), as far as the words that fit agree,
// or lists them in columns when they agree no further. Only the
// language's own words: there is nothing else to complete, and a file name
// is never a value.
unsigned char complete_command(EditLine* editor, int /*key*/) {
    const LineInfoW* line = el_wline(editor);
    const std::wstring_view before(line->buffer, static_cast<std::size_t>(line->cursor - line->buffer));
    const std::size_t start = std::min(before.find_first_not_of(L" \t"), before.size());
    std::wstring_view word = before.substr(start);
    std::vector<std::string_view> candidates = command_words();
    const std::size_t blank = word.find_first_of(L" \t");
    if (blank != std::wstring_view::npos) {
        const std::wstring_view command = word.substr(0, blank);
        word = word.substr(std::min(word.find_first_not_of(L" \t", blank), word.size()));
        if (word.find_first_of(L" \t") != std::wstring_view::npos) {
            return CC_ERROR;
        }
        candidates = words_after(std::string(command.begin(), command.end()));
    }
    const auto fits = [&](std::string_view name) {
        return name.size() >= word.size() && std::equal(word.begin(), word.end(), name.begin());
    };
    std::vector<std::string_view> names;
    for (const std::string_view name : candidates) {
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
    TypedLines::Reader& reader = reader_of(editor);
    reader.screen << '\n' << in_columns(names, screen_width(reader.keyboard.screen)) << std::flush;
    return CC_REDISPLAY;
}

// The editor's messages go nowhere while it starts: on a terminal type that
// it does not know it would say that it uses "dumb terminal settings", which
// is its business, not the learner's.
EditLine* start_editor(std::FILE* screen) {
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> quiet(std::fopen("/dev/null", "we"), std::fclose);
    EditLine* editor = el_init("deque-explore", stdin, screen, quiet ? quiet.get() : stderr);
    if (editor != nullptr) {
        el_set(editor, EL_SETFP, 2, stderr);
    }
    return editor;
}

}  // namespace

TypedLines::Reader::Reader(Keyboard keyboard_in) : keyboard(keyboard_in) {
    editor.reset(start_editor(keyboard.screen));
    if (!editor || !history) {
        throw std::system_error(ENOMEM, std::generic_category());
    }
    HistEventW event{};
    history_w(history.get(), &event, H_SETSIZE, static_cast<int>(recalled_lines));
    EditLine* edit = editor.get();
    el_set(edit, EL_EDITOR, "emacs");
    // Signals are the explorer's (see TypingSignals): libedit's handlers
    // would pass Ctrl-C on to the whole process group.
    el_set(edit, EL_SIGNAL, 0);
    el_set(edit, EL_PROMPT, prompt_of);
    el_wset(edit, EL_HIST, history_w, history.get());
    el_set(edit, EL_CLIENTDATA, this);
    el_set(edit, EL_GETCFN, read_key);
    // The wide form keeps these pointers as they are; the narrow one
    // copies the two strings and never frees the copies.
    el_wset(edit, EL_ADDFN, L"deque-complete", L"Complete a command name", complete_command);
    el_set(edit, EL_BIND, "^I", "deque-complete", nullptr);
    for (const auto& binding : key_bindings) {
        el_set(edit, EL_BIND, binding[0], binding[1], nullptr);
    }
    // Characters U+00A0 to U+00FF are text, whatever the locale; in one
    // that is not UTF-8, libedit would take them for Meta keys.
    for (wchar_t character = 0xA0; character <= 0xFF; ++character) {
        const wchar_t key[] = {character, L'\0'};
        el_wset(edit, EL_BIND, key, L"ed-insert", nullptr);
    }
    // The person's own settings in ~/.editrc, as in other programs that
    // use libedit.
    el_source(edit, nullptr);
    keyboard.signals.tell(this);
}

void TypedLines::Reader::remember(const std::string& line) {
    HistEventW event{};
    history_w(history.get(), &event, H_ENTER, typed_characters(line).c_str());
    remembered.push_back(line);
    if (remembered.size() > recalled_lines) {
        remembered.pop_front();
    }
}

TypedLines::TypedLines(Keyboard keyboard) : reader_(std::make_unique<Reader>(keyboard)) {}

TypedLines::~TypedLines() = default;

TypedLine TypedLines::read() {
    Reader& reader = *reader_;
    reader.interrupted = false;
    reader.read_error = 0;
    reader.screen.flush();
    int count = 0;
    const wchar_t* typed = el_wgets(reader.editor.get(), &count);
    TypedLine line;
    if (reader.interrupted) {
        reader.screen << "^C\n" << std::flush;
        line.kind = TypedLine::Kind::interrupted;
        return line;
    }
    if (reader.read_error != 0) {
        throw std::system_error(reader.read_error, std::generic_category());
    }
    if (typed == nullptr || count <= 0) {
        reader.screen << '\n' << std::flush;
        return line;
    }
    std::wstring_view characters(typed, static_cast<std::size_t>(count));
    if (characters.back() == L'\n') {
        characters.remove_suffix(1);
    }
    line.kind = TypedLine::Kind::line;
    line.text = typed_bytes(characters);
    if (line.text.find_first_not_of(" \t") != std::string::npos && line.text.size() <= max_line_length) {
        reader.remember(line.text);
    }
    return line;
}

bool TypedLines::recalls_lines() { return true; }

void TypedLines::recall(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        reader_->remember(line);
    }
}

std::vector<std::string> TypedLines::recalled() const {
    return {reader_->remembered.begin(), reader_->remembered.end()};
}

}  // namespace explore
