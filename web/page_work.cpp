#include "page_work.h"

#include <algorithm>

#include "explore_command.h"
#include "explore_session.h"

namespace explore::page {

std::uint64_t replay_work(const std::vector<std::string>& lines) {
    std::uint64_t work = 0;
    std::uint64_t size = 0;
    for (const std::string& line : lines) {
        const ParsedLine parsed = parse_line(line);
        work += 1;
        if (!parsed.command) {
            continue;
        }
        const Command& command = *parsed.command;
        switch (command.name) {
            case CommandName::push_back:
            case CommandName::push_front: {
                const std::uint64_t pushed = std::min<std::uint64_t>(value_count(command), default_size_limit);
                work += pushed;
                size = std::min<std::uint64_t>(size + pushed, default_size_limit);
                break;
            }
            case CommandName::pop_back:
            case CommandName::pop_front: {
                const std::uint64_t popped = std::min(command.number, size);
                work += popped;
                size -= popped;
                break;
            }
            case CommandName::clear:
                work += size;
                size = 0;
                break;
            // Each reads the whole queue, or walks its blocks.
            case CommandName::list:
            case CommandName::at:
            case CommandName::locate: work += size; break;
            default: break;
        }
    }
    return work;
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
