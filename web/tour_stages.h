// The tour of the report, read from a script such as
// examples/report.script. The script marks where each stage starts with a
// comment line "# Stage N: title", numbered from 1 in order; the stage's
// other comment lines tell its story. Only comments are read here: every
// other line of a stage is a command, run by the page as it stands. A
// script whose stage lines are missing or out of order, with a command
// before its first stage or a stage without a command, is reported, not
// toured.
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

Tour tour_of(std::string_view script);

// The tour of the report's script, built into the page.
Tour report_tour();

}  // namespace explore::page

#endif
