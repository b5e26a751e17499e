// Practice: predict, then see. An exercise is made from the queue as the
// page shows it, a question about one line that the queue can carry out:
//   "Where is position 23?"                      locate 23
//   "What does pop_front 7 release?"            pop_front 7
//   "After push_front 4, what is head_pos?"     push_front 4
// The learner's prediction is then checked by running the line on a copy
// of the session (PageExplorer::copy_from), so that the real answer is the
// container's own, with the narration or the locate arithmetic that
// explains it. Nothing here changes the session; the page runs the line on
// it afterwards, as a typed line.
#ifndef WEB_PAGE_PRACTICE_H
#define WEB_PAGE_PRACTICE_H

#include <cstdint>
#include <string>
#include <vector>

#include "web/page_answer.h"

namespace explore::page {

// What an exercise asks for.
// Where the container finds a position: the block, by its place in the
// list (0 for the first), and the slot.
inline constexpr char locate_exercise[] = "locate";
// What a push or a pop does to the blocks: how many open, how many are
// released, and head_pos and tail_pos after it.
inline constexpr char change_exercise[] = "change";

// The most values a push of an exercise pushes, and the most elements a pop
// pops: two blocks' worth, so that an answer may open or release up to three.
inline constexpr unsigned int most_exercise_calls = 2 * BLOCK_SIZE;

struct Exercise {
    // locate_exercise or change_exercise.
    std::string kind;
    // The line that answers it: "locate 23", "pop_front 7", "push_front 4".
    std::string command;
    // The question as the page asks it.
    std::string question;
};

// Makes an exercise for the queue that `explorer` holds, chosen by `seed`:
// the same seed and queue give the same exercise on every machine. Every
// exercise can be carried out: locate only of a position the queue holds,
// a pop only of as many elements as it holds, a push only when the queue
// has room. An empty queue is asked about pushes alone. The exercise is
// never `last_checked`, the line of the exercise just checked: after
// `locate 7`, which leaves the queue as it was, the next question asks
// something else.
Exercise make_exercise(const PageExplorer& explorer, std::uint32_t seed, const std::string& last_checked = "");

// A learner's prediction; the fields the exercise's kind asks for are read,
// the others are not.
struct Prediction {
    // change_exercise.
    unsigned int opened = 0;
    unsigned int released = 0;
    unsigned int head_pos = 0;
    unsigned int tail_pos = 0;
    // locate_exercise.
    unsigned int block = 0;
    unsigned int slot = 0;
};

// One thing predicted, beside what the container did.
struct Part {
    // "blocks opened", "head_pos after", "block", "slot".
    std::string name;
    std::string predicted;
    std::string real;
    bool right = false;
};

struct Verdict {
    // Why the prediction could not be checked: the line was refused on the
    // queue as it is now. Empty when it was checked.
    std::string error;
    // The line run.
    std::string command;
    // What was predicted and what is real, part by part, in the order asked.
    std::vector<Part> parts;
    // Whether every part was right.
    bool right = false;
    // Why the real answer is what it is: the narration of a change, or the
    // locate arithmetic, as the terminal prints them.
    std::vector<std::string> explanation;
    // The verdict in brief, said once to a screen reader: "Right: ..." or
    // "Not quite: ...", with the real answer.
    std::string summary;
};

// Runs `command`, an exercise's line, on a copy of `explorer`, and compares
// what it did with `prediction`. `explorer` is left as it was.
Verdict check_prediction(const PageExplorer& explorer, const std::string& command, const Prediction& prediction);

}  // namespace explore::page

#endif
