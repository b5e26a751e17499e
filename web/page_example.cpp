#include "web/page_example.h"

#include <algorithm>
#include <random>

#include "explore/fields.h"
#include "explore/locate.h"
#include "explore/session.h"

namespace explore::page {

namespace {

// Elements that an example pushes at most, so that the queue stays small
// enough to see whole.
constexpr unsigned int most_pushed = 16;

std::string text(unsigned int value) { return std::to_string(value); }

std::string counted(unsigned int count, const std::string& word) {
    return text(count) + " " + word + (count == 1 ? "" : "s");
}

// The numbers mt19937 gives are the standard's own; the distributions are
// not, so a choice is made from them here.
class Chooser {
    std::mt19937 numbers_;

public:
    explicit Chooser(std::uint32_t seed) : numbers_(seed) {}
    // One of 0 to count - 1.
    unsigned int below(unsigned int count) { return static_cast<unsigned int>(numbers_() % count); }
};

// "a..b" of `count` values from `first`.
std::string values(int first, unsigned int count) {
    const int last = first + static_cast<int>(count) - 1;
    return count == 1 ? std::to_string(first) : std::to_string(first) + ".." + std::to_string(last);
}

Example push_across(const QueueFields& fields, bool at_back, Chooser& choose) {
    // The free slots at that end.
    const unsigned int free = at_back ? BLOCK_SIZE - 1 - fields.tail_pos : fields.head_pos;
    const unsigned int count = free + 1 + choose.below(BLOCK_SIZE / 2);
    const std::string word = at_back ? "push_back" : "push_front";
    const std::string line = word + " " + values(static_cast<int>(10 + choose.below(80)), count);
    const std::string end = at_back ? "after the back" : "before the front";
    return {line + ": " + counted(count, "value") + " for the " + counted(free, "free slot") + " " + end +
                ", so a block opens " + (at_back ? "at the back" : "at the front"),
            {line}};
}

Example pop_release(const Deque& queue, const QueueFields& fields, bool at_back) {
    // The elements of the end block: popping them all releases it.
    const Location head = locate(fields, 0);
    const unsigned int in_end_block = fields.nblocks == 1 ? queue.size()
                                      : at_back           ? fields.tail_pos + 1
                                                          : head.len_in_head;
    const std::string word = at_back ? "pop_back" : "pop_front";
    const std::string line = in_end_block == 1 ? word : word + " " + text(in_end_block);
    return {line + ": the " + (at_back ? "last" : "first") + " block holds " + counted(in_end_block, "element") +
                ", so it is released when they leave",
            {line}};
}

Example locate_far(const Deque& queue, const QueueFields& fields, Chooser& choose) {
    // A position past the first block, so that operator[] has blocks to step over.
    const unsigned int past_head = locate(fields, 0).len_in_head;
    const unsigned int position = past_head + choose.below(queue.size() - past_head);
    const std::string line = "locate " + text(position);
    return {line + ": watch operator[] work out the block and walk to it from the first", {line}};
}

// A new queue: filled into a second block but not a third, then a
// position of the second block located.
Example fill_and_locate(Chooser& choose) {
    const unsigned int count = BLOCK_SIZE + 2 + choose.below(BLOCK_SIZE - 2);
    const std::string fill = "push_back " + values(1, count);
    const std::string line = "locate " + text(BLOCK_SIZE + choose.below(count - BLOCK_SIZE));
    return {fill + " opens a second block; " + line + " walks to it", {fill, line}};
}

}  // namespace

Example example_for(const Deque& queue, std::uint32_t seed, unsigned int size_limit) {
    Chooser choose(seed);
    const QueueFields fields = fields_of(queue);
    if (queue.empty()) {
        return fill_and_locate(choose);
    }
    const bool room = queue.size() <= size_limit - std::min(size_limit, most_pushed);
    // Pushes at either end while there is room, pops at either end, and a
    // locate when there is a block past the first.
    const unsigned int kinds = fields.nblocks > 1 ? 5 : 4;
    unsigned int kind = choose.below(kinds);
    if (!room && kind < 2) {
        kind += 2;
    }
    switch (kind) {
        case 0: return push_across(fields, true, choose);
        case 1: return push_across(fields, false, choose);
        case 2: return pop_release(queue, fields, true);
        case 3: return pop_release(queue, fields, false);
        default: return locate_far(queue, fields, choose);
    }
}

Example example_for(const PageExplorer& explorer, std::uint32_t seed) {
    return example_for(explorer.queue(), seed, default_size_limit);
}

}  // namespace explore::page
