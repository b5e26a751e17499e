/*
 * Reads the report script once, on first use, takes its lessons apart with explore::read_lesson
 * and keeps the first stage's command lines. The joined script is built from those same lines,
 * also once, so both functions hand out static data that lasts for the program's life.
 */
#include "tests/support/first_report_queue.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "explore/lesson.h"

namespace deque_test {

const std::vector<std::string>& first_report_queue_lines() {
    static const std::vector<std::string> lines = [] {
        std::ifstream file(DEQUE_REPORT_SCRIPT);
        std::ostringstream script;
        script << file.rdbuf();
        const explore::Lesson lesson = explore::read_lesson(script.str());
        if (!file || lesson.stages.empty()) {
            // Read before main, where no test can fail yet.
            std::fprintf(stderr,
                         "%s has no first stage with commands: %s\n",
                         DEQUE_REPORT_SCRIPT,
                         file ? lesson.error.c_str() : "it cannot be read");
            std::abort();
        }
        return lesson.stages.front().commands;
    }();
    return lines;
}

const char* first_report_queue_script() {
    static const std::string script = [] {
        std::string joined;
        for (const std::string& line : first_report_queue_lines()) {
            // The separator goes only between lines: lines "a" and "b" join as "a; b", with
            // nothing before the first.
            joined += (joined.empty() ? "" : "; ") + line;
        }
        return joined;
    }();
    return script.c_str();
}

}  // namespace deque_test
