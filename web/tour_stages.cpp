#include "tour_stages.h"

#include <algorithm>
#include <sstream>

#include "explore_command.h"
#include "page_answer.h"
#include "page_work.h"
#include "tour_script.h"
#include "utf8_text.h"

namespace explore::page {

namespace {

constexpr std::string_view stage_mark = "# Stage ";

std::string_view trimmed_front(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    return start == std::string_view::npos ? std::string_view() : line.substr(start);
}

bool is_comment(std::string_view line) { return !trimmed_front(line).empty() && trimmed_front(line).front() == '#'; }

// The number and title of a line "# Stage N: title", or none.
bool read_stage_line(std::string_view line, unsigned int& number, std::string& title) {
    if (line.substr(0, stage_mark.size()) != stage_mark) {
        return false;
    }
    line.remove_prefix(stage_mark.size());
    const std::size_t colon = line.find(": ");
    const std::string_view digits = line.substr(0, colon);
    const bool numbered = colon != std::string_view::npos && !digits.empty() && digits.size() < 6 &&
                          std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!numbered || colon + 2 == line.size()) {
        return false;
    }
    number = static_cast<unsigned int>(std::stoul(std::string(digits)));
    title = line.substr(colon + 2);
    return true;
}

// The comment's text after its # and one blank.
std::string comment_text(std::string_view line) {
    line = trimmed_front(line);
    line.remove_prefix(1);
    if (!line.empty() && line.front() == ' ') {
        line.remove_prefix(1);
    }
    return std::string(line);
}

// A line of the script, numbered from 1 as the terminal numbers it.
struct ScriptLine {
    unsigned long long number = 0;
    std::string text;
};

// The first faulty line, as "line N: what is wrong".
Tour refused(const ScriptLine& line, const std::string& why) {
    return Tour{{}, "line " + std::to_string(line.number) + ": " + why};
}

// The script's lines, each without its line feed and, as the terminal
// reads it, without a carriage return before it.
std::vector<ScriptLine> lines_of(std::string_view script) {
    std::vector<ScriptLine> lines;
    std::istringstream in{std::string(script)};
    for (std::string text; std::getline(in, text);) {
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        lines.push_back({lines.size() + 1, std::move(text)});
    }
    return lines;
}

// The stages of the script's lines, read from its comments alone, with
// each command line's number beside it; or why they cannot be toured.
Tour stages_of(const std::vector<ScriptLine>& lines, std::vector<ScriptLine>& commands) {
    Tour tour;
    std::vector<const ScriptLine*> stage_lines;
    for (const ScriptLine& line : lines) {
        unsigned int number = 0;
        std::string title;
        if (const ParsedLine parsed = parse_line(line.text); parsed.error) {
            return refused(line, visible(*parsed.error));
        }
        if (read_stage_line(line.text, number, title)) {
            if (number != tour.stages.size() + 1) {
                return refused(line,
                               "stage " + std::to_string(number) + " where stage " +
                                   std::to_string(tour.stages.size() + 1) +
                                   " comes next; stages are numbered from 1 in order");
            }
            tour.stages.push_back({"Stage " + std::to_string(number) + ": " + title, "", {}});
            stage_lines.push_back(&line);
        } else if (trimmed_front(line.text).empty()) {
            continue;
        } else if (tour.stages.empty()) {
            if (!is_comment(line.text)) {
                return refused(line, "\"" + line.text + R"(" comes before the first stage line, "# Stage 1: title")");
            }
        } else if (is_comment(line.text)) {
            std::string& story = tour.stages.back().story;
            story += (story.empty() ? "" : " ") + comment_text(line.text);
        } else {
            tour.stages.back().commands.push_back(line.text);
            commands.push_back(line);
        }
    }
    if (tour.stages.empty()) {
        return Tour{{}, "the lesson has no stage line, \"# Stage 1: title\""};
    }
    for (std::size_t stage = 0; stage < tour.stages.size(); ++stage) {
        if (tour.stages[stage].commands.empty()) {
            return refused(*stage_lines[stage], tour.stages[stage].title + " has no command");
        }
    }
    return tour;
}

// Why the commands cannot all run, one after another, on a new queue:
// the first one the page refuses, in the terminal's words; empty when they
// all run.
std::string run_refusal(const std::vector<ScriptLine>& commands) {
    std::vector<std::string> texts(commands.size());
    std::transform(
        commands.begin(), commands.end(), texts.begin(), [](const ScriptLine& command) { return command.text; });
    if (const std::string over_budget = link_refusal(texts); !over_budget.empty()) {
        return "the lesson cannot be opened: " + over_budget;
    }
    PageExplorer explorer;
    for (const ScriptLine& command : commands) {
        if (const LineResult result = explorer.run_quietly(command.text); !result.error.empty()) {
            return refused(command, result.error).error;
        }
    }
    return "";
}

}  // namespace

Tour tour_of(std::string_view script) {
    std::vector<ScriptLine> commands;
    Tour tour = stages_of(lines_of(script), commands);
    if (!tour.error.empty()) {
        return tour;
    }
    if (std::string why = run_refusal(commands); !why.empty()) {
        return Tour{{}, std::move(why)};
    }
    return tour;
}

Tour report_tour() { return tour_of(tour_script_text); }

}  // namespace explore::page
