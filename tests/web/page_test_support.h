// What the page's native tests share: an explorer that has run some lines,
// and the lines that build the report's first queue (36 elements in five
// blocks, head_pos 5), read from the one place that holds its pushes.
#ifndef TESTS_WEB_PAGE_TEST_SUPPORT_H
#define TESTS_WEB_PAGE_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/deque_model.h"
#include "tests/support/first_report_queue.h"
#include "web/page_answer.h"

namespace page_test {

// The report's first queue, one explorer line for each of its pushes.
inline std::vector<std::string> first_queue_lines() { return deque_test::script_lines(deque_test::five_blocks); }

// An explorer that has run `lines`; each must run without error.
inline explore::page::PageExplorer explorer_after(const std::vector<std::string>& lines) {
    explore::page::PageExplorer explorer;
    for (const std::string& line : lines) {
        EXPECT_EQ(explorer.run(line).error, "") << line;
    }
    return explorer;
}

}  // namespace page_test

#endif
