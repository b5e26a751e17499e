/*
 * Models the queue the tests check: a std::deque holds the values, and front_slot places the front
 * element on an endless row of BLOCK_SIZE-slot blocks, so that listing() can break its lines where
 * the real queue's blocks end. mismatch() compares a Deque with the model from cheapest to
 * costliest check: size, ends, every position, then the block rules on the queue's printed
 * listing, and last that listing against the model's. Each check returns an empty string when the
 * two agree and a message otherwise.
 */
#include "deque_model.h"

#include <vector>

namespace {

// The block of the endless row that holds a slot, rounding towards minus
// infinity so that slot -1 lies in block -1.
long long block_of(long long slot) {
    // Plain division truncates towards zero; for a negative slot, subtracting size - 1 first
    // floors it instead: slot -1 gives (-1 - size + 1) / size = -1.
    const long long size = BLOCK_SIZE;
    return slot >= 0 ? slot / size : (slot - size + 1) / size;
}

}  // namespace

void DequeModel::push_front(int value) {
    // An empty queue restarts at the last slot of block 0, so the next push_front falls into block
    // -1; the stale front_slot left by emptying pops is discarded here.
    front_slot = values.empty() ? BLOCK_SIZE - 1 : front_slot - 1;
    values.push_front(value);
}

void DequeModel::push_back(int value) {
    if (values.empty()) {
        // An empty queue restarts at slot 0; otherwise a push at the back leaves front_slot alone.
        front_slot = 0;
    }
    values.push_back(value);
}

void DequeModel::pop_front() {
    values.pop_front();
    ++front_slot;
}

// Only the front's slot places the blocks, so popping the back needs no bookkeeping.
void DequeModel::pop_back() { values.pop_back(); }

std::string DequeModel::listing() const {
    if (values.empty()) {
        return "Q is empty\n";
    }
    std::string listing;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const long long slot = front_slot + static_cast<long long>(i);
        // A line break goes in each time position i crosses into a new block, so each line of the
        // listing is one block.
        if (i > 0 && block_of(slot) != block_of(slot - 1)) {
            listing += '\n';
        }
        listing += std::to_string(values[i]) + "  ";
    }
    return listing + '\n';
}

std::string listing_of(const Deque& queue) {
    std::ostringstream out;
    out << queue;
    return out.str();
}

std::string block_rule_violation(const std::string& listing, unsigned int size) {
    // An empty queue must print exactly the empty message and nothing else.
    if (size == 0) {
        return listing == "Q is empty\n" ? "" : "an empty queue lists as:\n" + listing;
    }
    // The elements of each line, counted as words by hand: the fuzzer checks
    // after every step, and a string stream per line was its largest cost.
    std::vector<unsigned int> counts{0};
    bool in_word = false;
    for (const char c : listing) {
        if (c == '\n') {
            counts.push_back(0);
        } else if (c != ' ' && !in_word) {
            ++counts.back();
        }
        // A count rises only on the first non-blank byte after a blank or a line break, so each
        // run of non-blanks is one element.
        in_word = c != ' ' && c != '\n';
    }
    // The listing's final line break leaves an empty count behind, which is no block.
    if (counts.back() == 0) {
        counts.pop_back();
    }
    const std::string where = " in the listing:\n" + listing;
    // The elements fill size / BLOCK_SIZE full blocks at most, and partial blocks at the two ends
    // can add two more.
    if (counts.size() > size / BLOCK_SIZE + 2) {
        return "more than size / 10 + 2 blocks" + where;
    }
    for (std::size_t block = 0; block < counts.size(); ++block) {
        // Only the first and last blocks may be partly filled; each block holds 1 to BLOCK_SIZE
        // elements.
        const bool end_block = block == 0 || block + 1 == counts.size();
        if (counts[block] == 0 || counts[block] > BLOCK_SIZE) {
            return "block " + std::to_string(block) + " holds " + std::to_string(counts[block]) + " elements" + where;
        }
        if (!end_block && counts[block] != BLOCK_SIZE) {
            return "middle block " + std::to_string(block) + " is not full" + where;
        }
    }
    return "";
}

std::string mismatch(Deque& queue, const DequeModel& model) {
    const std::deque<int>& values = model.values;
    // empty() is its own method, so it is checked apart from size().
    if (queue.size() != values.size() || queue.empty() != values.empty()) {
        return "size " + std::to_string(queue.size()) + ", expected " + std::to_string(values.size());
    }
    if (!values.empty()) {
        if (queue.front() != values.front()) {
            return "front " + std::to_string(queue.front()) + ", expected " + std::to_string(values.front());
        }
        if (queue.back() != values.back()) {
            return "back " + std::to_string(queue.back()) + ", expected " + std::to_string(values.back());
        }
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int element = queue[static_cast<int>(i)];
        if (element != values[i]) {
            return "position " + std::to_string(i) + " holds " + std::to_string(element) + ", expected " +
                   std::to_string(values[i]);
        }
    }
    const std::string listing = listing_of(queue);
    // A broken block rule is reported before the listing is compared, so the message names the
    // rule rather than showing two listings.
    std::string broken_rule = block_rule_violation(listing, queue.size());
    if (!broken_rule.empty()) {
        return broken_rule;
    }
    if (listing != model.listing()) {
        return "listing:\n" + listing + "expected:\n" + model.listing();
    }
    return "";
}
