/*
 * Splits a script into the stages of a lesson, checking its form line by line. Every line must
 * parse as an explorer line. A line "# Stage N: title" opens the next stage. Later comment lines
 * join that stage's story, and other lines become its commands along with their line numbers.
 * Blank lines are skipped, and comments before the first stage are dropped. The first faulty line
 * ends the reading with an error naming it.
 */
#include "explore/lesson.h"

#include <algorithm>
#include <sstream>

#include "explore/command.h"
#include "explore/utf8_text.h"

namespace explore {

namespace {

constexpr std::string_view stage_mark = "# Stage ";

// An all-blank line gives an empty view, which is how blank lines are recognised.
std::string_view trimmed_front(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    return start == std::string_view::npos ? std::string_view() : line.substr(start);
}

bool is_comment(std::string_view line) { return !trimmed_front(line).empty() && trimmed_front(line).front() == '#'; }

// The number and title of a line "# Stage N: title", or none.
bool read_stage_line(std::string_view line, unsigned int& number, std::string& title) {
    // The mark must start the line, with no blanks before it, unlike an ordinary comment. An
    // indented stage line is read as part of a story.
    if (line.substr(0, stage_mark.size()) != stage_mark) {
        return false;
    }
    line.remove_prefix(stage_mark.size());
    const std::size_t colon = line.find(": ");
    const std::string_view digits = line.substr(0, colon);
    // One to five digits, at most 99999, so stoul's value fits an unsigned int.
    const bool numbered = colon != std::string_view::npos && !digits.empty() && digits.size() < 6 &&
                          std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    // A stage line with nothing after ": " is not a stage line, and falls through to be read as a
    // comment.
    if (!numbered || colon + 2 == line.size()) {
        return false;
    }
    number = static_cast<unsigned int>(std::stoul(std::string(digits)));
    title = line.substr(colon + 2);
    return true;
}

// The comment's text after its # and one blank.
std::string comment_text(std::string_view line) {
    // Expects a comment line, so the first character removed is its #.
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

Lesson refused(const ScriptLine& line, const std::string& why) {
    return Lesson{{}, script_line_error(line.number, why)};
}

// The script's lines, each without its line feed and, as the terminal
// reads it, without a carriage return before it.
std::vector<ScriptLine> lines_of(std::string_view script) {
    // getline keeps a last line that has no line feed and adds no empty line after a final line
    // feed.
    std::vector<ScriptLine> lines;
    std::istringstream in{std::string(script)};
    for (std::string text; std::getline(in, text);) {
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        // Numbered by count, so blank and comment lines keep the numbers of the lines after them
        // right.
        lines.push_back({lines.size() + 1, std::move(text)});
    }
    return lines;
}

}  // namespace

Lesson read_lesson(std::string_view script) {
    Lesson lesson;
    std::vector<unsigned long long> stage_lines;
    for (const ScriptLine& line : lines_of(script)) {
        unsigned int number = 0;
        std::string title;
        // Every line is parsed first, so a faulty line is refused wherever it stands, even between
        // stages.
        if (const ParsedLine parsed = parse_line(line.text); parsed.error) {
            return refused(line, visible(*parsed.error));
        }
        if (read_stage_line(line.text, number, title)) {
            // Stages must go 1, 2, 3. Stage 3 right after stage 1 is refused as "stage 3 where
            // stage 2 comes next".
            if (number != lesson.stages.size() + 1) {
                return refused(line,
                               "stage " + std::to_string(number) + " where stage " +
                                   std::to_string(lesson.stages.size() + 1) +
                                   " comes next; stages are numbered from 1 in order");
            }
            lesson.stages.push_back({"Stage " + std::to_string(number) + ": " + title, "", {}, {}});
            stage_lines.push_back(line.number);
        } else if (trimmed_front(line.text).empty()) {
            continue;
        } else if (lesson.stages.empty()) {
            // Comments before the first stage are allowed but kept nowhere. Anything else there is
            // refused.
            if (!is_comment(line.text)) {
                return refused(line, "\"" + line.text + R"(" comes before the first stage line, "# Stage 1: title")");
            }
        } else if (is_comment(line.text)) {
            std::string& story = lesson.stages.back().story;
            story += (story.empty() ? "" : " ") + comment_text(line.text);
        } else {
            lesson.stages.back().commands.push_back(line.text);
            lesson.stages.back().command_lines.push_back(line.number);
        }
    }
    // With no stage line there is no single line at fault, so the error carries no line number.
    if (lesson.stages.empty()) {
        return Lesson{{}, "the lesson has no stage line, \"# Stage 1: title\""};
    }
    // Checked only once every line is read, since commands may follow a stage's comments. The
    // first empty stage is reported at its stage line.
    for (std::size_t stage = 0; stage < lesson.stages.size(); ++stage) {
        if (lesson.stages[stage].commands.empty()) {
            return Lesson{{}, script_line_error(stage_lines[stage], lesson.stages[stage].title + " has no command")};
        }
    }
    return lesson;
}

std::string script_line_error(unsigned long long line_number, std::string_view why) {
    return "line " + std::to_string(line_number) + ": " + std::string(why);
}

}  // namespace explore
