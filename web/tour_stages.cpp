#include "tour_stages.h"

#include <algorithm>
#include <sstream>

#include "tour_script.h"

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

Tour refused(std::string why) { return Tour{{}, "the report's script " + std::move(why)}; }

}  // namespace

Tour tour_of(std::string_view script) {
    Tour tour;
    std::istringstream in{std::string(script)};
    std::string line;
    while (std::getline(in, line)) {
        unsigned int number = 0;
        std::string title;
        if (read_stage_line(line, number, title)) {
            if (number != tour.stages.size() + 1) {
                return refused("numbers a stage " + std::to_string(number) + " after " +
                               std::to_string(tour.stages.size()) + " stages");
            }
            tour.stages.push_back({"Stage " + std::to_string(number) + ": " + title, "", {}});
        } else if (trimmed_front(line).empty()) {
            continue;
        } else if (tour.stages.empty()) {
            if (!is_comment(line)) {
                return refused("runs \"" + line + "\" before its first stage line");
            }
        } else if (is_comment(line)) {
            std::string& story = tour.stages.back().story;
            story += (story.empty() ? "" : " ") + comment_text(line);
        } else {
            tour.stages.back().commands.push_back(line);
        }
    }
    if (tour.stages.empty()) {
        return refused("has no stage lines");
    }
    const auto idle = std::find_if(
        tour.stages.begin(), tour.stages.end(), [](const TourStage& stage) { return stage.commands.empty(); });
    return idle == tour.stages.end() ? tour : refused("has no command in " + idle->title);
}

Tour report_tour() { return tour_of(tour_script_text); }

}  // namespace explore::page
