// A lesson: a script in the terminal's format that the page tours stage by
// stage. The report's tour is the lesson of examples/report.script, built
// into the page; any other script becomes one when it is opened from a
// file, pasted, or carried in the page's address.
//
// The script marks where each stage starts with a comment line
// "# Stage N: title", numbered from 1 in order; the stage's other comment
// lines tell its story, and its other lines are its commands, run by the
// page as they stand:
//
//   # Stage 1: fill one block
//   # Ten pushes fill the first block to its last slot.
//   push_back 1..10
//
//   # Stage 2: the eleventh push
//   push_back 11
//
// A lesson the page could not tour to its end is refused with one message
// that names its first faulty line: a stage line missing or out of order,
// a command before the first stage, a stage without a command, or a line
// that the page refuses, in the terminal's words ("line 12: pop_front 5:
// the queue holds 3 elements", as `deque-explore` prints it for the same
// script).
#ifndef TOUR_STAGES_H
#define TOUR_STAGES_H

#include <string>
#include <string_view>
#include <vector>

namespace explore::page {

struct TourStage {
    // "Stage 2: the initial queue".
    std::string title;
    // The stage's comment lines, joined by blanks.
    std::string story;
    // The stage's command lines, in order.
    std::vector<std::string> commands;
};

struct Tour {
    // Every stage, in order; none when the script cannot be toured.
    std::vector<TourStage> stages;
    // Why the script cannot be toured; empty when it can.
    std::string error;
};

// The lesson of a script. Its commands are run on a queue of their own,
// once their work is known to be within the page's budget for a link, so
// that a lesson refused halfway through its stages is refused before it
// starts.
Tour tour_of(std::string_view script);

// The tour of the report's script, built into the page.
Tour report_tour();

}  // namespace explore::page

#endif
