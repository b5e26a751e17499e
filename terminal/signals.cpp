#include "terminal/signals.h"

#include <poll.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <csignal>
#include <system_error>

namespace explore {

namespace {

// Set by the handler for each of caught_signals, in the same order, and
// taken back by the wait that the signal interrupted. A handler can only
// reach the program through flags of this kind.
volatile std::sig_atomic_t signal_seen[caught_signal_count] = {};

// Whether a TypingSignals lives.
bool catching = false;

void note_signal(int signal) {
    for (std::size_t index = 0; index < std::size(caught_signals); ++index) {
        if (caught_signals[index] == signal) {
            signal_seen[index] = 1;
        }
    }
}

// Whether the signal at `index` of caught_signals came, forgetting it.
bool take_signal(std::size_t index) {
    const bool seen = signal_seen[index] != 0;
    signal_seen[index] = 0;
    return seen;
}

// Where each signal is in caught_signals, and so in signal_seen.
enum SignalIndex : std::size_t { interrupt, stop, resume, resize };
static_assert(caught_signals[interrupt] == SIGINT && caught_signals[stop] == SIGTSTP &&
                  caught_signals[resume] == SIGCONT && caught_signals[resize] == SIGWINCH &&
                  resize + 1 == caught_signal_count,
              "SignalIndex names the signals in the order of caught_signals");

}  // namespace

TypingSignals::TypingSignals() {
    assert(!catching && "one TypingSignals at a time");
    catching = true;
    sigset_t blocked;
    sigemptyset(&blocked);
    for (std::size_t index = 0; index < std::size(caught_signals); ++index) {
        signal_seen[index] = 0;
        struct sigaction handling {};
        handling.sa_handler = note_signal;
        sigemptyset(&handling.sa_mask);
        sigaction(caught_signals[index], &handling, &before_[index]);
        if (before_[index].sa_handler == SIG_IGN) {
            sigaction(caught_signals[index], &before_[index], nullptr);
        } else {
            sigaddset(&blocked, caught_signals[index]);
        }
    }
    sigprocmask(SIG_BLOCK, &blocked, &mask_before_);
    waiting_mask_ = mask_before_;
    for (const int signal : caught_signals) {
        if (sigismember(&blocked, signal) == 1) {
            sigdelset(&waiting_mask_, signal);
        }
    }
}

TypingSignals::~TypingSignals() {
    for (std::size_t index = 0; index < std::size(caught_signals); ++index) {
        // Ignoring the signal for a moment drops one still pending, which
        // would otherwise act (a Ctrl-C would end the program) as the mask
        // is put back.
        struct sigaction ignoring {};
        ignoring.sa_handler = SIG_IGN;
        sigaction(caught_signals[index], &ignoring, nullptr);
        sigaction(caught_signals[index], &before_[index], nullptr);
    }
    sigprocmask(SIG_SETMASK, &mask_before_, nullptr);
    catching = false;
}

void TypingSignals::wait_for_key(int descriptor) {
    pollfd ready{descriptor, POLLIN, 0};
    while (ppoll(&ready, 1, nullptr, &waiting_mask_) < 0) {
        if (errno != EINTR) {
            throw std::system_error(errno, std::generic_category());
        }
        if (take_signal(interrupt)) {
            throw LineInterrupted{};
        }
        if (take_signal(stop)) {
            stop_here();
        }
        if (take_signal(resume) && events_ != nullptr) {
            events_->resumed();
        }
        if (take_signal(resize) && events_ != nullptr) {
            events_->resized();
        }
    }
}

void TypingSignals::stop_here() {
    if (events_ != nullptr) {
        events_->suspending();
    }
    // With its default handling back and the signal let through, SIGTSTP
    // stops the program where it is sent; it goes on from there at SIGCONT,
    // whose flag then tells the wait to take the terminal again.
    struct sigaction stopping {};
    stopping.sa_handler = SIG_DFL;
    struct sigaction catching_stop {};
    sigaction(SIGTSTP, &stopping, &catching_stop);
    sigset_t only_stop;
    sigemptyset(&only_stop);
    sigaddset(&only_stop, SIGTSTP);
    kill(getpid(), SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &only_stop, nullptr);
    sigprocmask(SIG_BLOCK, &only_stop, nullptr);
    sigaction(SIGTSTP, &catching_stop, nullptr);
}

}  // namespace explore
