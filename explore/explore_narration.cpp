#include "explore_narration.h"

#include "explore_wrap.h"

#include <algorithm>

namespace explore {

namespace {

// A list of more names than this gives only the first few and the last.
constexpr std::size_t most_names_listed = 5;
// How many names a shortened list gives before its "...".
constexpr std::size_t names_before_ellipsis = 2;

// "opened block #4 at the back", "released 2 blocks at the front: #5, #3",
// as words to wrap; `where` may be empty. Beyond most_names_listed names
// only the first names_before_ellipsis and the last are given.
std::vector<std::string> event_words(const std::string& event, const std::vector<BlockName>& names,
                                     const std::string& where) {
    if (names.size() == 1) {
        std::vector<std::string> words{event, "block", "#" + std::to_string(names.front())};
        if (!where.empty()) {
            words.push_back(where);
        }
        return words;
    }
    std::vector<std::string> words{event, std::to_string(names.size())};
    words.emplace_back(where.empty() ? "blocks:" : "blocks " + where + ":");
    for (std::size_t at = 0; at < names.size(); ++at) {
        if (names.size() > most_names_listed && at == names_before_ellipsis) {
            words.emplace_back("...,");
            at = names.size() - 1;
        }
        words.push_back("#" + std::to_string(names[at]) + (at + 1 < names.size() ? "," : ""));
    }
    return words;
}

std::string change_of(const char* field, unsigned int before, unsigned int after, const char* separator) {
    return std::string(field) + " " + std::to_string(before) + " -> " + std::to_string(after) + separator;
}

// Position in `blocks` of the block at `address`, or blocks.size().
std::size_t position_of(const DequeBlock* address, const std::vector<const DequeBlock*>& blocks) {
    return static_cast<std::size_t>(std::find(blocks.begin(), blocks.end(), address) - blocks.begin());
}

// The blocks a change kept: `count` of them, from `before` in the blocks
// before the change and from `after` in those after it.
struct Kept {
    std::size_t before;
    std::size_t after;
    std::size_t count;
};

// Blocks come and go only at the ends, so either the first block before is
// still there, or the first block after already was. When none is kept,
// every block before went and every block after came at the end the
// command works at.
Kept kept_blocks(const std::vector<const DequeBlock*>& before, const std::vector<const DequeBlock*>& after, Side side) {
    Kept kept{0, before.empty() ? after.size() : position_of(before.front(), after), 0};
    if (kept.after == after.size()) {
        kept.after = 0;
        kept.before = after.empty() ? before.size() : position_of(after.front(), before);
    }
    while (kept.before + kept.count < before.size() && kept.after + kept.count < after.size() &&
           before[kept.before + kept.count] == after[kept.after + kept.count]) {
        ++kept.count;
    }
    if (kept.count == 0) {
        kept.before = side == Side::front ? before.size() : 0;
        kept.after = side == Side::front ? after.size() : 0;
    }
    return kept;
}

}  // namespace

void BlockNames::follow_copy(const Deque& copy) {
    blocks_.clear();
    for (const DequeBlockView view : copy.block_views()) {
        // cppcheck-suppress useStlAlgorithm ; std::transform here reads to cppcheck as a dangling address
        blocks_.push_back(&view.block);
    }
}

std::string BlockNames::follow(const Deque& queue, Side side, unsigned int width) {
    std::vector<const DequeBlock*> after;
    for (const DequeBlockView view : queue.block_views()) {
        // cppcheck-suppress useStlAlgorithm ; std::transform here reads to cppcheck as a dangling address
        after.push_back(&view.block);
    }
    const QueueFields fields = fields_of(queue);
    const unsigned int len = queue.size();
    const Kept kept = kept_blocks(blocks_, after, side);

    // Blocks released or opened at an end, in the order it happened: the
    // outermost block is the first released and the last opened.
    const auto begin = [](auto& list, std::size_t at) { return list.begin() + static_cast<std::ptrdiff_t>(at); };
    const std::vector<BlockName> released_front(names_.begin(), begin(names_, kept.before));
    std::vector<BlockName> released_back(begin(names_, kept.before + kept.count), names_.end());
    std::reverse(released_back.begin(), released_back.end());
    std::vector<BlockName> names_after(after.size());
    std::copy_n(begin(names_, kept.before), kept.count, begin(names_after, kept.after));
    std::vector<BlockName> opened_front;
    for (std::size_t at = kept.after; at > 0; --at) {
        names_after[at - 1] = ++opened_;
        opened_front.push_back(opened_);
    }
    std::vector<BlockName> opened_back;
    for (std::size_t at = kept.after + kept.count; at < after.size(); ++at) {
        names_after[at] = ++opened_;
        opened_back.push_back(opened_);
    }

    std::string story;
    if (side == Side::all && !released_back.empty()) {
        // clear lets go of the whole list at once: its blocks, front to back.
        story += wrapped(event_words("clear released", names_, ""), width);
    } else {
        if (!released_front.empty()) {
            story += wrapped(event_words("released", released_front, "at the front"), width);
        }
        if (!released_back.empty()) {
            story += wrapped(event_words("released", released_back, "at the back"), width);
        }
    }
    if (!opened_front.empty()) {
        story += wrapped(event_words("opened", opened_front, "at the front"), width);
    }
    if (!opened_back.empty()) {
        story += wrapped(event_words("opened", opened_back, "at the back"), width);
    }
    if (story.empty()) {
        story += fitted_to_width("no block opened or released", width);
    }
    story += wrapped({change_of("head_pos", fields_.head_pos, fields.head_pos, ","),
                      change_of("tail_pos", fields_.tail_pos, fields.tail_pos, ","),
                      change_of("len", len_, len, ","),
                      change_of("nblocks", fields_.nblocks, fields.nblocks, "")},
                     width);
    if (len == 0) {
        story += fitted_to_width("the queue is empty: head_pos " + std::to_string(fields.head_pos) + " and tail_pos " +
                                     std::to_string(fields.tail_pos) + " are a new queue's values",
                                 width);
    }
    blocks_ = std::move(after);
    names_ = std::move(names_after);
    len_ = len;
    fields_ = fields;
    return story;
}

std::string nothing_changed(const std::string& why, unsigned int width) {
    return fitted_to_width("nothing changed: " + why, width);
}

}  // namespace explore
