/*
 * Builds practice exercises from the size of the queue an explorer holds, and checks a learner's
 * prediction for one of them. make_exercise seeds a std::mt19937 and calls drawn_exercise, which
 * chooses one of the lines the queue can carry out and writes its command and question.
 * check_prediction accepts only locate, push and pop lines. It runs the line on a copy of the
 * explorer and compares the block count and fields, or the locate result, with the prediction. It
 * then fills the verdict's parts, explanation and summary.
 */
#include "web/page_practice.h"

#include <algorithm>
#include <optional>
#include <random>

#include "explore/command.h"
#include "explore/fields.h"
#include "explore/locate.h"
#include "explore/session.h"

namespace explore::page {

namespace {

// The lines an exercise asks about.
enum class Asked { locate, pop_front, pop_back, push_front, push_back };

// std::mt19937's numbers are the same on every machine, unlike those of the
// standard distributions, so the choice is made from them directly: a
// number from `low` to `high`, near enough evenly for an exercise.
unsigned int pick(std::mt19937& random, unsigned int low, unsigned int high) {
    // Requires high >= low; the modulo maps the generator's output onto high - low + 1 values, so
    // pick(r, 1, 6) gives 1 to 6.
    return low + static_cast<unsigned int>(random() % (high - low + 1));
}

std::string number(unsigned int value) { return std::to_string(value); }

// "opens 1 block", "releases 2 blocks", "opens and releases no block".
std::string blocks_text(unsigned int opened, unsigned int released) {
    // Singular only for exactly one: 1 gives "1 block", 2 gives "2 blocks"; zero counts never
    // reach it, as the branches below leave them out.
    const auto count = [](unsigned int blocks) { return number(blocks) + (blocks == 1 ? " block" : " blocks"); };
    if (opened > 0 && released > 0) {
        return "opens " + count(opened) + " and releases " + count(released);
    }
    if (opened > 0) {
        return "opens " + count(opened);
    }
    if (released > 0) {
        return "releases " + count(released);
    }
    return "opens and releases no block";
}

// Only these five lines can be checked; check_prediction refuses every other command with an
// error.
bool asked_about(CommandName name) {
    switch (name) {
        case CommandName::locate:
        case CommandName::pop_front:
        case CommandName::pop_back:
        case CommandName::push_front:
        case CommandName::push_back: return true;
        default: return false;
    }
}

// How many times an exercise is drawn again at most when it is the line
// just checked.
constexpr unsigned int most_redraws = 64;

// Both numbers are kept as text for the page, and the part is right only when they are equal.
Part part(std::string name, unsigned int predicted, unsigned int real) {
    return Part{std::move(name), number(predicted), number(real), predicted == real};
}

// An exercise for a queue of `size` elements, drawn from `random`.
Exercise drawn_exercise(std::mt19937& random, unsigned int size) {
    // Locate is asked as often as a push and a pop together.
    std::vector<Asked> choices;
    // Locate and pops need at least one element, so an empty queue gets only push choices; with
    // room as well, locate is 2 of 6 choices and each pop and push 1 of 6.
    if (size > 0) {
        choices.insert(choices.end(), {Asked::locate, Asked::locate, Asked::pop_front, Asked::pop_back});
    }
    // Pushes are offered only while most_exercise_calls more elements still fit under
    // default_size_limit.
    if (size <= default_size_limit - most_exercise_calls) {
        choices.insert(choices.end(), {Asked::push_front, Asked::push_back});
    }
    // Uniform over the list, so the duplicated locate entries are what weight it.
    const Asked asked = choices.at(pick(random, 0, static_cast<unsigned int>(choices.size()) - 1));
    Exercise exercise;
    switch (asked) {
        case Asked::locate: {
            // Chosen from 0 to size - 1, so the position is always one the queue holds; size is
            // above zero here because locate is only a choice then.
            const std::string position = number(pick(random, 0, size - 1));
            exercise.kind = locate_exercise;
            exercise.command = "locate " + position;
            exercise.question = "Where is position " + position + " (" + exercise.command +
                                ")? Name the block that holds it, by its place in the list (0 for the first), "
                                "and its slot in that block.";
            break;
        }
        case Asked::pop_front:
        case Asked::pop_back: {
            // Never more than the queue holds: with size 3, count is 1 to 3.
            const unsigned int count = pick(random, 1, std::min(size, most_exercise_calls));
            exercise.kind = change_exercise;
            // A count of 1 leaves the number out, giving "pop_front" rather than "pop_front 1".
            exercise.command = std::string(asked == Asked::pop_front ? "pop_front" : "pop_back") +
                               (count == 1 ? "" : " " + number(count));
            exercise.question = "What does " + exercise.command +
                                " release? Say how many blocks open and how many are released, and what head_pos "
                                "and tail_pos are after it.";
            break;
        }
        case Asked::push_front:
        case Asked::push_back: {
            // Values are consecutive from `first`: first 5 and count 4 give "push_back 5..8",
            // since 5 + 4 - 1 = 8; count 1 gives just "push_back 5".
            const unsigned int count = pick(random, 1, BLOCK_SIZE + 2);
            const unsigned int first = pick(random, 1, 99);
            exercise.kind = change_exercise;
            exercise.command = std::string(asked == Asked::push_front ? "push_front " : "push_back ") + number(first) +
                               (count == 1 ? "" : ".." + number(first + count - 1));
            exercise.question = "After " + exercise.command +
                                ", what are head_pos and tail_pos? And how many blocks open, and how many are "
                                "released?";
            break;
        }
    }
    return exercise;
}

}  // namespace

Exercise make_exercise(const PageExplorer& explorer, std::uint32_t seed, const std::string& last_checked) {
    // The whole draw depends only on the seed and explorer.size(), so the same pair always yields
    // the same exercise.
    std::mt19937 random(seed);
    Exercise exercise = drawn_exercise(random, explorer.size());
    // Every queue offers at least four different lines to ask about, so a
    // few more draws find one other than the line just checked.
    for (unsigned int draw = 0; draw < most_redraws && exercise.command == last_checked; ++draw) {
        exercise = drawn_exercise(random, explorer.size());
    }
    return exercise;
}

Verdict check_prediction(const PageExplorer& explorer, const std::string& command, const Prediction& prediction) {
    Verdict verdict;
    verdict.command = command;
    const ParsedLine parsed = parse_line(command);
    // A line that does not parse, or parses to another command, is refused before any copy is
    // made.
    if (!parsed.command || !asked_about(parsed.command->name)) {
        verdict.error = command + ": not a line that an exercise asks about (locate, a push or a pop)";
        return verdict;
    }
    // Running on a copy keeps `explorer` unchanged; a failed copy ends the check with an error
    // instead.
    PageExplorer copy;
    if (!copy.copy_from(explorer)) {
        verdict.error = command + ": no memory to run it on a copy of the queue";
        return verdict;
    }
    // Counted before the run so the block difference afterwards can be taken. Only the net change
    // is seen: 3 blocks before and 5 after gives 2 opened and 0 released.
    const auto blocks_before = static_cast<unsigned int>(copy.queue().block_views().size());
    const Answer answer = copy.run(command);
    // A line the queue refuses, such as popping more than it holds, is reported with the run's own
    // error and no parts.
    if (!answer.error.empty()) {
        verdict.error = answer.error;
        return verdict;
    }
    std::string real;
    if (parsed.command->name == CommandName::locate) {
        const auto position = static_cast<unsigned int>(parsed.command->number);
        const Location location = locate(copy.queue(), position);
        verdict.parts = {part("block", prediction.block, location.block_no),
                         part("slot", prediction.slot, location.pos_in_block)};
        // A locate is explained by the walk's lines, a change by the narration.
        verdict.explanation = answer.walk.lines;
        real = "position " + number(position) + " is in block " + number(location.block_no) + ", slot " +
               number(location.pos_in_block);
    } else {
        const auto blocks_after = static_cast<unsigned int>(copy.queue().block_views().size());
        const unsigned int opened = blocks_after > blocks_before ? blocks_after - blocks_before : 0;
        const unsigned int released = blocks_before > blocks_after ? blocks_before - blocks_after : 0;
        const QueueFields fields = fields_of(copy.queue());
        verdict.parts = {part("blocks opened", prediction.opened, opened),
                         part("blocks released", prediction.released, released),
                         part("head_pos after", prediction.head_pos, fields.head_pos),
                         part("tail_pos after", prediction.tail_pos, fields.tail_pos)};
        verdict.explanation = answer.narration;
        real = command + " " + blocks_text(opened, released) + "; head_pos " + number(fields.head_pos) +
               " and tail_pos " + number(fields.tail_pos) + " after it";
    }
    // The verdict is right only when every part matches; parts are never empty here, since both
    // branches fill them.
    verdict.right =
        std::all_of(verdict.parts.begin(), verdict.parts.end(), [](const Part& each) { return each.right; });
    verdict.summary = (verdict.right ? "Right: " : "Not quite: ") + real + ".";
    return verdict;
}

}  // namespace explore::page
