/*
 * Reads the tests' scripts, keeps the model's prediction of a queue's values and blocks, and
 * compares a real Deque with it. parse_script cuts a script at each ';' and hands every part to
 * parse_part, which throws through refuse at the first thing it cannot read. DequeModel keeps its
 * values in a std::deque and places them on the row through front_slot; listing() starts a new
 * line wherever block_of changes. matches_model reads the queue every way it can, then checks its
 * listing first against keeps_block_rules and last against the model's listing.
 */
#include "tests/support/deque_model.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

namespace deque_test {
namespace {

// The block of the endless row that holds a slot, rounding towards minus
// infinity so that slot -1 lies in block -1.
long long block_of(long long slot) {
    const long long size = BLOCK_SIZE;
    // Plain division truncates towards zero and would put slot -1 in block 0. With blocks of ten,
    // slot -1 gives (-1 - 10 + 1) / 10 = -1, slot -10 gives -19 / 10 = -1 and slot -11 gives -20 /
    // 10 = -2.
    return slot >= 0 ? slot / size : (slot - size + 1) / size;
}

// A script that does not read is a mistake in a test: stop it, naming the
// part and what is wrong with it.
[[noreturn]] void refuse(const std::string& part, const std::string& why) {
    throw std::invalid_argument("script part \"" + part + "\": " + why);
}

// The whole number that `text` is, digits with an optional minus sign and
// nothing else, if it is one that fits in an int.
std::optional<int> whole_number(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars takes a leading '-' but no '+' or blank, and stops at the first other character,
    // so "12x" leaves `end` short and is refused. An empty text or a value beyond int sets
    // `error`.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

Operation operation_named(const std::string& part, const std::string& name) {
    const std::pair<const char*, Operation> operations[] = {
        {"push_front", Operation::push_front},
        {"push_back", Operation::push_back},
        {"pop_front", Operation::pop_front},
        {"pop_back", Operation::pop_back},
    };
    for (const auto& [known, operation] : operations) {
        if (name == known) {
            return operation;
        }
    }
    // Reached only when no name matched. A part holding only blanks, as between ";;" or after a
    // trailing ';', has an empty name.
    refuse(part, name.empty() ? "no operation" : "unknown operation \"" + name + "\"");
}

ScriptPart parse_part(const std::string& part) {
    std::istringstream words(part);
    std::string name;
    std::string argument;
    std::string extra;
    // Extraction stops at the first missing word and leaves the rest empty, so "pop_back" alone
    // reaches the "no number" refusal.
    words >> name >> argument >> extra;
    const Operation operation = operation_named(part, name);
    if (argument.empty()) {
        refuse(part, "no number");
    }
    if (!extra.empty()) {
        refuse(part, "\"" + extra + "\" after the number");
    }
    // "3..5" has its dots at 1 and reads from "3" and to "5". Without dots, substr(0, npos) takes
    // the whole argument and `to` repeats `from`. "3.." leaves an empty end, which whole_number
    // refuses.
    const std::size_t dots = argument.find("..");
    const bool range = dots != std::string::npos;
    const std::optional<int> from = whole_number(std::string_view(argument).substr(0, dots));
    const std::optional<int> to = range ? whole_number(std::string_view(argument).substr(dots + 2)) : from;
    if (!from || !to) {
        refuse(part, "\"" + argument + "\" is neither a whole number nor a range first..last");
    }
    if (operation == Operation::push_front || operation == Operation::push_back) {
        // A range whose two ends are equal, such as 4..4, pushes its one value.
        if (*from > *to) {
            refuse(part, "the range runs downwards and would push nothing");
        }
        return {operation, *from, *to};
    }
    if (range) {
        refuse(part, "a pop takes a count, not a range");
    }
    if (*from < 0) {
        refuse(part, "a pop takes a count of 0 or more");
    }
    // A pop leaves from and to at 0; only count matters to apply_script.
    return {operation, 0, 0, static_cast<unsigned int>(*from)};
}

}  // namespace

std::vector<ScriptPart> parse_script(const std::string& script) {
    std::vector<ScriptPart> parts;
    // Only the truly empty script is empty here: " " still reaches parse_part and throws "no
    // operation".
    if (script.empty()) {
        return parts;
    }
    for (std::size_t start = 0;;) {
        const std::size_t end = script.find(';', start);
        // For the last part `end` is npos, and substr with npos takes the rest of the script.
        parts.push_back(parse_part(script.substr(start, end == std::string::npos ? end : end - start)));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

std::vector<std::string> script_lines(const std::string& script) {
    // The result is dropped. The call only makes a bad script throw before it is split, so every
    // part below holds a non-blank word and `first` is never npos.
    parse_script(script);
    std::vector<std::string> lines;
    std::istringstream parts(script);
    std::string part;
    while (std::getline(parts, part, ';')) {
        const std::size_t first = part.find_first_not_of(" \t");
        lines.push_back(part.substr(first, part.find_last_not_of(" \t") + 1 - first));
    }
    return lines;
}

void DequeModel::push_front(int value) {
    // A first element that comes from the front takes the last slot of its block. Later front
    // pushes step one slot left and may go below zero.
    front_slot = values.empty() ? BLOCK_SIZE - 1 : front_slot - 1;
    values.push_front(value);
}

void DequeModel::push_back(int value) {
    if (values.empty()) {
        // A back push moves front_slot only when it brings the first element; otherwise the front
        // element, and so its slot, stays.
        front_slot = 0;
    }
    values.push_back(value);
}

void DequeModel::pop_front() {
    values.pop_front();
    // Once the queue is empty front_slot goes stale, but the next push resets it.
    ++front_slot;
}

void DequeModel::pop_back() { values.pop_back(); }

std::string DequeModel::listing() const {
    if (values.empty()) {
        return "Q is empty\n";
    }
    std::string listing;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const long long slot = front_slot + static_cast<long long>(i);
        // One front push onto an empty model and then two back pushes give slots 9, 10 and 11 with
        // blocks of ten; 10 starts block 1, so the listing reads "a  \nb  c  \n".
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

testing::AssertionResult keeps_block_rules(const std::string& listing, unsigned int size) {
    if (size == 0) {
        return listing == "Q is empty\n" ? testing::AssertionSuccess()
                                         : testing::AssertionFailure() << "an empty queue lists as:\n"
                                                                       << listing;
    }
    // The elements of each line, counted as words by hand: the fuzzer checks
    // after every step, and a string stream per line was its largest cost.
    std::vector<unsigned int> counts{0};
    bool in_word = false;
    // A word starts at a character that is neither blank nor newline and follows a blank, a
    // newline or the start. Each newline opens the count of the next line.
    for (const char c : listing) {
        if (c == '\n') {
            counts.push_back(0);
        } else if (c != ' ' && !in_word) {
            ++counts.back();
        }
        in_word = c != ' ' && c != '\n';
    }
    // The listing's closing newline opens a line that holds nothing; it is no block.
    if (counts.back() == 0) {
        counts.pop_back();
    }
    const std::string where = " in the listing:\n" + listing;
    // 25 elements fit in at most four blocks with blocks of ten: 1, 10, 10 and 4. That is 25 / 10
    // + 2.
    if (counts.size() > size / BLOCK_SIZE + 2) {
        return testing::AssertionFailure() << "more than size / 10 + 2 blocks" << where;
    }
    for (std::size_t block = 0; block < counts.size(); ++block) {
        // The first and last blocks may be partly filled; a single block is both.
        const bool end_block = block == 0 || block + 1 == counts.size();
        if (counts[block] == 0 || counts[block] > BLOCK_SIZE) {
            return testing::AssertionFailure()
                   << "block " << block << " holds " << counts[block] << " elements" << where;
        }
        if (!end_block && counts[block] != BLOCK_SIZE) {
            return testing::AssertionFailure() << "middle block " << block << " is not full" << where;
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult matches_model(const Deque& queue, const DequeModel& model) {
    const std::deque<int>& values = model.values;
    // empty() is compared on its own, since it is read apart from size().
    if (queue.size() != values.size() || queue.empty() != values.empty()) {
        return testing::AssertionFailure() << "size " << queue.size() << ", expected " << values.size();
    }
    if (!values.empty()) {
        if (queue.front() != values.front()) {
            return testing::AssertionFailure() << "front " << queue.front() << ", expected " << values.front();
        }
        if (queue.back() != values.back()) {
            return testing::AssertionFailure() << "back " << queue.back() << ", expected " << values.back();
        }
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int element = queue[static_cast<int>(i)];
        if (element != values[i]) {
            return testing::AssertionFailure()
                   << "position " << i << " holds " << element << ", expected " << values[i];
        }
    }
    // Iteration in both directions must visit the same elements as the
    // positions did.
    const auto forward = std::mismatch(queue.begin(), queue.end(), values.begin(), values.end());
    if (forward.first != queue.end() || forward.second != values.end()) {
        return testing::AssertionFailure()
               << "forward iteration differs at element " << forward.second - values.begin();
    }
    const auto backward = std::mismatch(queue.rbegin(), queue.rend(), values.rbegin(), values.rend());
    if (backward.first != queue.rend() || backward.second != values.rend()) {
        return testing::AssertionFailure()
               << "backward iteration differs at element " << values.rend() - backward.second - 1;
    }
    const std::string listing = listing_of(queue);
    // The rules come before the exact comparison so that a broken layout is reported by the rule
    // it breaks rather than as two listings.
    testing::AssertionResult rules_kept = keeps_block_rules(listing, queue.size());
    if (!rules_kept) {
        return rules_kept;
    }
    if (listing != model.listing()) {
        return testing::AssertionFailure() << "listing:\n" << listing << "expected:\n" << model.listing();
    }
    return testing::AssertionSuccess();
}

}  // namespace deque_test
