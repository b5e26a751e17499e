// The signals that reach a person's session at the terminal: Ctrl-C, Ctrl-Z
// and the shell's `fg` after it, and a change of the window's size. While a
// TypingSignals lives they are caught, and blocked at every moment but a
// wait for a key, so that each lands where the reader can answer it: Ctrl-C
// abandons the line being typed, Ctrl-Z gives the terminal back as it was
// found before the program stops, `fg` takes it again and redraws the line,
// and a new size is taken before the next thing is drawn. A command that is
// running when one of them comes is never cut in half; the signal waits for
// the next key.
#ifndef TERMINAL_SIGNALS_H
#define TERMINAL_SIGNALS_H

#include <csignal>
#include <cstddef>
#include <iterator>

namespace explore {

// Thrown from a wait for a key when Ctrl-C comes first.
struct LineInterrupted {};

// The signals that a TypingSignals catches: Ctrl-C, Ctrl-Z, `fg` and a new
// window size. Every array kept per signal has one element for each, in
// this order.
inline constexpr int caught_signals[] = {SIGINT, SIGTSTP, SIGCONT, SIGWINCH};
inline constexpr std::size_t caught_signal_count = std::size(caught_signals);

// What the reader of keys does about the terminal when the program stops,
// resumes or is resized. Called only from TypingSignals::wait_for_key.
class TerminalEvents {
public:
    // Before the program stops: the terminal goes back to the mode it had.
    virtual void suspending() = 0;
    // After it goes on again: the reader's mode is set again and the line
    // being typed drawn anew, half-typed text and all.
    virtual void resumed() = 0;
    // The window has a new size.
    virtual void resized() = 0;

protected:
    TerminalEvents() = default;
    ~TerminalEvents() = default;
    TerminalEvents(const TerminalEvents&) = default;
    TerminalEvents& operator=(const TerminalEvents&) = default;
};

// Catches SIGINT, SIGTSTP, SIGCONT and SIGWINCH for as long as it lives,
// each unless it was ignored when the explorer started (a shell without job
// control leaves SIGTSTP ignored, and one that starts a job in the
// background SIGINT), and puts back the handling and the signal mask it
// found. One at a time.
class TypingSignals {
public:
    TypingSignals();
    ~TypingSignals();
    TypingSignals(const TypingSignals&) = delete;
    TypingSignals& operator=(const TypingSignals&) = delete;

    // Where suspending, resuming and resizing are told; none at first.
    void tell(TerminalEvents* events) { events_ = events; }

    // Waits until the descriptor has bytes, its end or an error to read,
    // answering the signals that come meanwhile. Throws LineInterrupted on
    // Ctrl-C and std::system_error when the wait fails.
    void wait_for_key(int descriptor);

private:
    // Stops the program as Ctrl-Z would have without the handler, then
    // lets it go on.
    void stop_here();

    // The handling that each of caught_signals had before, to be put back.
    struct sigaction before_[caught_signal_count] = {};
    // The signal mask before.
    sigset_t mask_before_{};
    // The mask to wait for a key with: the one before, with the caught
    // signals let through.
    sigset_t waiting_mask_{};
    // What is told of suspending, resuming and resizing; nothing while it is
    // null.
    TerminalEvents* events_ = nullptr;
};

}  // namespace explore

#endif
