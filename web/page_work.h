// The work of running a session's lines again, worked out before any of
// them runs, so that the page can refuse a link that would keep the
// explorer busy for minutes: 100 times `push_back 1..10000000` and
// `clear` is a link of a few kilobytes.
#ifndef PAGE_WORK_H
#define PAGE_WORK_H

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

}  // namespace explore::page

#endif
