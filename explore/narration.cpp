#include "explore/narration.h"

#include "explore/wrap.h"

#include <cstddef>
#include <iterator>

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

}  // namespace

std::string BlockNames::follow(const Deque& queue, Side side, unsigned int width) {
    const QueueFields fields = fields_of(queue);
    const unsigned int len = queue.size();
    const std::size_t before = names_.size();
    const std::size_t after = fields.nblocks;

    // Blocks come and go only at the end the command works at (clear lets
    // go of them all, as the back's), and a command opens or releases
    // blocks, never both, so the number of blocks says what happened: the
    // queue is never walked, and a change to a queue of a million blocks
    // costs what the change does. Blocks released or opened at an end are
    // listed in the order it happened: the outermost block is the first
    // released and the last opened.
    std::vector<BlockName> released_front;
    std::vector<BlockName> released_back;
    std::vector<BlockName> opened_front;
    std::vector<BlockName> opened_back;
    if (after < before && side == Side::front) {
        const auto first_kept = names_.begin() + static_cast<std::ptrdiff_t>(before - after);
        released_front.assign(names_.begin(), first_kept);
        names_.erase(names_.begin(), first_kept);
    } else if (after < before) {
        const auto first_released = names_.begin() + static_cast<std::ptrdiff_t>(after);
        released_back.assign(std::make_reverse_iterator(names_.end()), std::make_reverse_iterator(first_released));
        names_.erase(first_released, names_.end());
    }
    for (std::size_t count = before; count < after; ++count) {
        (side == Side::front ? opened_front : opened_back).push_back(++opened_);
    }
    names_.insert(names_.begin(), opened_front.rbegin(), opened_front.rend());
    names_.insert(names_.end(), opened_back.begin(), opened_back.end());

    std::string story;
    if (side == Side::all && !released_back.empty()) {
        // clear lets go of the whole list at once: its blocks, front to back.
        const std::vector<BlockName> front_to_back(released_back.rbegin(), released_back.rend());
        story += wrapped(event_words("clear released", front_to_back, ""), width);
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
    len_ = len;
    fields_ = fields;
    return story;
}

std::string nothing_changed(const std::string& why, unsigned int width) {
    return fitted_to_width("nothing changed: " + why, width);
}

}  // namespace explore
