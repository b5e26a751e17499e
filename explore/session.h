// One run of the explorer: a queue, the commands carried out on it, and
// whether any of them failed. Every check is made before the queue is
// touched, so a command that fails changes nothing; in particular no typed
// input can reach one of the container's assertions.
#ifndef EXPLORE_SESSION_H
#define EXPLORE_SESSION_H

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "deque.h"
#include "explore/command.h"
#include "explore/comparison.h"
#include "explore/narration.h"
#include "explore/picture.h"

namespace explore {

// The most elements the explorer lets a queue hold unless told otherwise:
// room enough to watch a big queue, small enough that no command runs for
// long or takes more than a few hundred megabytes.
inline constexpr unsigned int default_size_limit = 10'000'000;

// Lines above a picture, below the typed command, that a terminal keeps
// room for: those of the narration of a change, as many as it takes at the
// narrowest. Text that takes more (locate's working) leaves fewer lines to
// the picture.
inline constexpr unsigned int lines_above_picture = most_narration_lines;

// Lines of the terminal that a picture leaves to what comes with it: the
// command typed above it, lines_above_picture, and the next prompt.
inline constexpr unsigned int lines_beside_picture = 1 + lines_above_picture + 1;

struct SessionSettings {
    // The most elements the queue may hold. Capped at INT_MAX, so that every
    // position fits the int that Deque::operator[] takes.
    unsigned int size_limit = default_size_limit;
    // After every command that changes the queue, tell what it did to the
    // blocks and draw the picture, as on a terminal and with --watch. Every
    // picture then names the blocks (see narration.h).
    bool picture_after_change = false;
    // How `show`, and the picture after a change, are drawn. Its height is
    // the terminal's; the session keeps lines_beside_picture of it free.
    PictureStyle picture;
    // Whether the comparison with std::deque<int> is on from the start, as
    // after `compare on` (see comparison.h).
    bool compare = false;
};

// The end of the queue where a command opens or releases blocks, which its
// narration tells, and where the page draws the blocks it released.
Side side_of(CommandName name);

struct Outcome {
    // Why the command was not carried out; none when it was.
    std::optional<std::string> error;
    // Whether the queue changed.
    bool changed = false;
    // What the change did to the blocks, or for a command that could have
    // changed the queue and did not, that nothing changed, when the session
    // tells it (see SessionSettings::picture_after_change); otherwise empty.
    std::string narration;
};

class ExploreSession {
    // The queue the commands work on.
    Deque queue_;
    // How the session draws, and how many elements the queue may hold,
    // capped at INT_MAX.
    SessionSettings settings_;
    // Number of the last line handled, counted from 1.
    unsigned long long line_number_ = 0;
    // Whether any line failed.
    bool failed_ = false;
    // Whether `quit` has been handled; later lines are not to be handled.
    bool quit_ = false;
    // The blocks' names, followed across every change when the session
    // tells what changed.
    BlockNames names_;
    // The std::deque that every call also runs on, when the comparison is
    // on (see comparison.h).
    std::optional<Comparison> comparison_;

    // Counts the line as failed and writes why to `err`, broken between
    // words to fit the window.
    void report(std::string_view error, std::ostream& err);
    // Carries out the command as run() does, without the narration.
    Outcome carry_out(const Command& command, std::ostream& out);
    // The picture of the queue, its blocks named when they are followed.
    // `text_above` is what is printed above it; on a short terminal, lines
    // of it beyond lines_above_picture leave fewer lines to the picture.
    [[nodiscard]] std::string picture(const std::optional<MarkedSlot>& marked = std::nullopt,
                                      const std::string& text_above = "") const;
    // Pushes the command's values on the queue, and on the std::deque when
    // the comparison is on; false, and neither changed, when memory runs
    // out.
    bool push_on_both(const Command& command);
    // Carries out `compare`.
    Outcome switch_comparison(const Command& command, std::ostream& out);
    // Tells the comparison that the command has been carried out; `located`
    // is the position a locate reached.
    void compare_after(const Command& command, const std::optional<unsigned int>& located);
    // The std::deque drawn with the facts, for the terminal, in half its
    // height at most when it is known; empty when the comparison is off.
    [[nodiscard]] std::string comparison_text() const;

public:
    explicit ExploreSession(const SessionSettings& settings = {});

    // A copy carries out the next commands on a copy of the queue, whose
    // blocks it names as the original does.
    ExploreSession(const ExploreSession& other) = default;
    ExploreSession& operator=(const ExploreSession& other);
    ExploreSession(ExploreSession&&) noexcept = default;
    ExploreSession& operator=(ExploreSession&&) noexcept = default;
    ~ExploreSession() = default;

    // Carries out one command, writing what it prints to `out`. On failure
    // it writes nothing and the queue is as it was.
    Outcome run(const Command& command, std::ostream& out);

    // Parses and carries out the next line. An error is written to `err` as
    // one line that starts with the line's number, with what cannot be seen
    // written out (see visible()).
    void handle_line(std::string_view line, std::ostream& out, std::ostream& err);

    // Carries out the next line as handle_line() does, from what parse_line
    // made of it, for a caller that has parsed the line already.
    void handle_parsed_line(const ParsedLine& parsed, std::ostream& out, std::ostream& err);

    // Counts the next line as failed, for the reason given, without
    // parsing it: for a line the input already knows to be wrong.
    void reject_line(std::string_view error, std::ostream& err);

    // Draws from the next command on for a window of this many columns and
    // lines (0: not known), as PictureStyle's width and height; the
    // narration, help and errors are broken between words to fit the width.
    void fit_to_window(unsigned int width, unsigned int height);

    [[nodiscard]] const Deque& queue() const { return queue_; }
    // The comparison, when it is on; its facts are those of the last line.
    [[nodiscard]] const Comparison* comparison() const { return comparison_ ? &*comparison_ : nullptr; }
    // Each block's name, first block first, when the session tells what
    // changed; otherwise empty.
    [[nodiscard]] const std::vector<BlockName>& block_names() const { return names_.names(); }
    [[nodiscard]] bool quit() const { return quit_; }
    // 0 when every line succeeded, 1 when any failed.
    [[nodiscard]] int exit_status() const { return failed_ ? 1 : 0; }
};

}  // namespace explore
#endif
