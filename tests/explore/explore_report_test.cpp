// examples/report.script is the driver's exercise written as explorer
// commands. Its listings must be the report's listings, and its lookups the
// report's lookups, so that the explorer and the driver cannot come to
// disagree about what a queue looks like.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "explore_process.h"
#include "explore_session.h"

namespace {

// What the script printed, sorted by the command that printed it.
struct Printed {
    std::vector<std::string> listings;
    // The values printed by front, back and at, in order.
    std::vector<std::string> values;
};

Printed run_script(const std::string& script) {
    ExploreSession session;
    Printed printed;
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        std::ostringstream out;
        std::ostringstream err;
        session.handle_line(line, out, err);
        EXPECT_EQ(err.str(), "");
        const ParsedLine parsed = parse_line(line);
        const CommandName name = parsed.command ? parsed.command->name : CommandName::help;
        if (name == CommandName::list) {
            printed.listings.push_back(out.str());
        } else if (name == CommandName::front || name == CommandName::back || name == CommandName::at) {
            printed.values.push_back(out.str());
        }
    }
    return printed;
}

// The report cut into what it prints: the queue listings, each all the
// element lines (or "Q is empty") under a heading, and the values looked
// up, each alone after a heading that ends in ": " or spread over the line
// of ten under one.
Printed report_parts(const std::string& report) {
    static const std::regex element_line("(-?[0-9]+  )+|Q is empty");
    static const std::regex single_value("The (first|last) element *: (-?[0-9]+)");
    static const std::regex each_value("-?[0-9]+");
    Printed parts;
    std::istringstream lines(report);
    std::string line;
    std::string heading;
    bool in_listing = false;
    while (std::getline(lines, line)) {
        std::smatch match;
        const bool lookup_line = heading.find("ten elements are") != std::string::npos;
        if (std::regex_match(line, element_line) && !lookup_line) {
            if (!in_listing) {
                parts.listings.emplace_back();
            }
            parts.listings.back() += line + "\n";
            in_listing = true;
            continue;
        }
        in_listing = false;
        if (std::regex_match(line, element_line)) {
            for (auto value = std::sregex_iterator(line.begin(), line.end(), each_value);
                 value != std::sregex_iterator();
                 ++value) {
                parts.values.push_back(value->str() + "\n");
            }
        } else if (std::regex_match(line, match, single_value)) {
            parts.values.push_back(match[2].str() + "\n");
        }
        heading = line;
    }
    return parts;
}

const std::string script = read_file(DEQUE_REPORT_SCRIPT_PATH);
const std::string report = read_file(DEQUE_REPORT_PATH);

TEST(ReportScript, ListsTheQueueExactlyAsTheReportDoesAtEveryStage) {
    const Printed from_report = report_parts(report);
    ASSERT_EQ(from_report.listings.size(), 9U) << "the report's fourteen stages list the queue nine times";
    EXPECT_EQ(run_script(script).listings, from_report.listings);
}

TEST(ReportScript, LooksUpTheValuesTheReportLooksUp) {
    const Printed from_report = report_parts(report);
    ASSERT_EQ(from_report.values.size(), 22U);
    EXPECT_EQ(run_script(script).values, from_report.values);
}

TEST(ReportScript, RunsAsAScriptWithoutAnError) {
    const Finished run = run_explorer({DEQUE_REPORT_SCRIPT_PATH}, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_NE(run.out.find("block 4 [  25   .  .  .  .   .   .   .   .   . ]"), std::string::npos) << run.out;
}

}  // namespace
