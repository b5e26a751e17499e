// A lesson: a script in the explorer's format, marked into stages by its
// comments. The script marks where each stage starts with a comment line
// "# Stage N: title", numbered from 1 in order; the stage's other comment
// lines tell its story, and its other lines are its commands:
//
//   # Stage 1: fill one block
//   # Ten pushes fill the first block to its last slot.
//   push_back 1..10
//
//   # Stage 2: the eleventh push
//   push_back 11
//
// Reading a lesson checks its form alone (every line one the explorer
// parses, the stages in order, each with a command), not whether its
// commands run: that is for whoever runs them.
#ifndef EXPLORE_LESSON_H
#define EXPLORE_LESSON_H

#include <string>
#include <string_view>
#include <vector>

namespace explore {

struct LessonStage {
    // "Stage 2: the initial queue".
    std::string title;
    // The stage's comment lines, joined by blanks.
    std::string story;
    // The stage's command lines, in order.
    std::vector<std::string> commands;
    // The line of the script each command stands on, numbered from 1 as
    // the terminal numbers a script's lines.
    std::vector<unsigned long long> command_lines;
};

struct Lesson {
    // Every stage, in order; none when the script is not a lesson.
    std::vector<LessonStage> stages;
    // Why the script is not a lesson, naming its first faulty line as
    // script_line_error does; empty when it is one.
    std::string error;
};

// The stages of a script, or why it has none: a stage line missing or out
// of order, a command before the first stage, a stage without a command,
// or a line the explorer cannot parse.
Lesson read_lesson(std::string_view script);

// What a faulty line of a script is reported as, by the terminal and the
// page alike: "line 12: pop_front 5: the queue holds 3 elements".
std::string script_line_error(unsigned long long line_number, std::string_view why);

}  // namespace explore

#endif
