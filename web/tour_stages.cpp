#include "web/tour_stages.h"

#include <string>
#include <vector>

#include "web/page_answer.h"
#include "web/page_work.h"
#include "web/tour_script.h"

namespace explore::page {

namespace {

// Why the lesson's commands cannot all run, one after another, on a new
// queue: the first one the page refuses, in the terminal's words; empty
// when they all run.
std::string run_refusal(const Lesson& lesson) {
    std::vector<std::string> commands;
    for (const LessonStage& stage : lesson.stages) {
        commands.insert(commands.end(), stage.commands.begin(), stage.commands.end());
    }
    if (const std::string over_budget = link_refusal(commands); !over_budget.empty()) {
        return "the lesson cannot be opened: " + over_budget;
    }
    PageExplorer explorer;
    for (const LessonStage& stage : lesson.stages) {
        for (std::size_t command = 0; command < stage.commands.size(); ++command) {
            if (const LineResult result = explorer.run_quietly(stage.commands[command]); !result.error.empty()) {
                return script_line_error(stage.command_lines[command], result.error);
            }
        }
    }
    return "";
}

}  // namespace

Tour tour_of(std::string_view script) {
    Tour tour = read_lesson(script);
    if (!tour.error.empty()) {
        return tour;
    }
    if (std::string why = run_refusal(tour); !why.empty()) {
        return Tour{{}, std::move(why)};
    }
    return tour;
}

Tour report_tour() { return tour_of(tour_script_text); }

}  // namespace explore::page
