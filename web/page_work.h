// The work of running a session's lines again, worked out before any of
// them runs, so that the page can refuse a link that would keep the
// explorer busy for minutes: 100 times `push_back 1..10000000` and
// `clear` is a link of a few kilobytes. And where the session keeps a copy
// of the queue to step back from, placed by the same count of work.
#ifndef WEB_PAGE_WORK_H
#define WEB_PAGE_WORK_H

#include <cstdint>
#include <string>
#include <vector>

namespace explore::page {

// The most work a link may ask for: about what a fast machine runs in ten
// seconds: a queue of the explorer's limit filled or emptied 25 times.
inline constexpr std::uint64_t most_link_work = 250'000'000;

// The elements that running the lines in turn pushes, pops, clears or
// reads, one at least for every line. Sizes are followed as if every line
// ran, so that the count is never below the work done.
std::uint64_t replay_work(const std::vector<std::string>& lines);

// Why a link of these lines is refused; empty when its work is within
// most_link_work.
std::string link_refusal(const std::vector<std::string>& lines);

// What one line does to a queue, followed as if it ran.
struct LineWork {
    // The elements it pushes, pops, clears or reads; with the comparison
    // on, those of the std::deque too, each call running on both.
    std::uint64_t elements = 0;
    // The queue's size after it.
    std::uint64_t size_after = 0;
    // Whether the comparison with std::deque<int> is on after it.
    bool comparing_after = false;
};

// The work of `line` on a queue of `size` elements, the comparison on or
// not (`comparing`). `compare on` copies the queue into the std::deque.
LineWork line_work(const std::string& line, std::uint64_t size, bool comparing = false);

// Where the session keeps a checkpoint, a copy of the queue that stepping
// back starts from instead of the first line. A copy is due after a line
// when the work run since the last one is at least the copy's own size, so
// that copying never costs more than the lines it saves running again: a
// full queue followed by thousands of short lines is copied once, not after
// every line. It is due no sooner than after checkpoint_work, so that short
// lines on a small queue are not copied after each of them either.
class CheckpointPlacement {
public:
    // Elements moved in the time that is worth a copy: a few tens of
    // milliseconds of the page's explorer.
    static constexpr std::uint64_t checkpoint_work = 2'000'000;
    // A line costs about as much to read and carry out as moving this many
    // elements, whatever it moves.
    static constexpr std::uint64_t line_cost = 2'000;

    // Counts a line that ran on a queue of `size_before` elements and left
    // `size_after`; true when a copy of the queue is due after it, and then
    // the count starts again.
    bool due_after(const std::string& line, unsigned int size_before, unsigned int size_after);

    // The count starts again: the queue was just copied, or set from a copy.
    void restart() { work_ = 0; }

private:
    // The work counted since the last copy.
    std::uint64_t work_ = 0;
};

}  // namespace explore::page

#endif
