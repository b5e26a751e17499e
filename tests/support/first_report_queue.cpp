#include "first_report_queue.h"

#include <cstdio>
#include <cstdlib>

#include "tour_stages.h"

namespace deque_test {

const std::vector<std::string>& first_report_queue_lines() {
    static const std::vector<std::string> lines = [] {
        const explore::page::Tour tour = explore::page::report_tour();
        if (!tour.error.empty() || tour.stages.empty() || tour.stages.front().commands.empty()) {
            // Read before main, where no test can fail yet.
            std::fprintf(stderr, "examples/report.script has no first stage with commands: %s\n", tour.error.c_str());
            std::abort();
        }
        return tour.stages.front().commands;
    }();
    return lines;
}

const char* first_report_queue_script() {
    static const std::string script = [] {
        std::string joined;
        for (const std::string& line : first_report_queue_lines()) {
            joined += (joined.empty() ? "" : "; ") + line;
        }
        return joined;
    }();
    return script.c_str();
}

}  // namespace deque_test
