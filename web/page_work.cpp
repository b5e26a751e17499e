/*
 * Estimates, without running anything, how many elements a session's lines push, pop, clear or
 * read. line_work maps one line to its element count, tracking the queue's size and whether the
 * comparison is on. replay_work chains it from an empty queue with the comparison off.
 * link_refusal tests that total against most_link_work. CheckpointPlacement::due_after adds up
 * each line's cost and reports when enough work has built up to justify a copy.
 */
#include "web/page_work.h"

#include <algorithm>

#include "explore/command.h"
#include "explore/session.h"

namespace explore::page {

LineWork line_work(const std::string& line, std::uint64_t size, bool comparing) {
    const ParsedLine parsed = parse_line(line);
    if (!parsed.command) {
        // A line that does not parse costs nothing and leaves size and comparison as they were.
        return {0, size, comparing};
    }
    const Command& command = *parsed.command;
    // Each call that changes the queue runs on the std::deque too.
    const std::uint64_t queues = comparing ? 2 : 1;
    switch (command.name) {
        case CommandName::push_back:
        case CommandName::push_front: {
            // Both the pushed count and the resulting size are capped at default_size_limit.
            const std::uint64_t pushed = std::min<std::uint64_t>(value_count(command), default_size_limit);
            return {queues * pushed, std::min<std::uint64_t>(size + pushed, default_size_limit), comparing};
        }
        case CommandName::pop_back:
        case CommandName::pop_front: {
            // Only what is held can be popped: size 3 and pop_front 5 give 3 popped and size 0.
            const std::uint64_t popped = std::min(command.number, size);
            return {queues * popped, size - popped, comparing};
        }
        case CommandName::clear: return {queues * size, 0, comparing};
        // Each reads the whole queue, or walks its blocks.
        case CommandName::list:
        case CommandName::at:
        case CommandName::locate: return {size, size, comparing};
        case CommandName::compare:
            if (command.topic == "on") {
                // Turning the comparison on costs a copy of the queue, unless it was already on.
                return {comparing ? 0 : size, size, true};
            }
            // "off" turns it off; any other topic leaves the setting as it was.
            return {0, size, command.topic == "off" ? false : comparing};
        default: return {0, size, comparing};
    }
}

std::uint64_t replay_work(const std::vector<std::string>& lines) {
    std::uint64_t work = 0;
    std::uint64_t size = 0;
    bool comparing = false;
    for (const std::string& line : lines) {
        const LineWork done = line_work(line, size, comparing);
        // Each line adds 1 even when it moves nothing, so many empty lines still count.
        work += 1 + done.elements;
        size = done.size_after;
        comparing = done.comparing_after;
    }
    return work;
}

bool CheckpointPlacement::due_after(const std::string& line, unsigned int size_before, unsigned int size_after) {
    // Called without `comparing`, so the comparison's doubling is not counted here.
    work_ += line_cost + line_work(line, size_before).elements;
    // With size_after 5,000,000 a copy waits for 5,000,000 work; below 2,000,000 elements,
    // checkpoint_work sets the bar.
    if (work_ < std::max<std::uint64_t>(checkpoint_work, size_after)) {
        return false;
    }
    restart();
    return true;
}

std::string link_refusal(const std::vector<std::string>& lines) {
    const std::uint64_t work = replay_work(lines);
    if (work <= most_link_work) {
        return "";
    }
    return "its lines would push, pop or read " + std::to_string(work) + " elements, over the page's budget of " +
           std::to_string(most_link_work) + " for a link";
}

}  // namespace explore::page
