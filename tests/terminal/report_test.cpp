// examples/report.script is the driver's exercise written as explorer
// commands. Run plainly it prints the report, but for its looked-up values,
// which come one to a line; its listings are the report's listings and its
// lookups the report's lookups, so that the explorer and the driver cannot
// come to disagree about what a queue looks like. Watched, it prints the
// same listings and headings, in the report's order, among the pictures.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "explore/session.h"
#include "tests/terminal/explorer_process.h"

using namespace deque_test;
using namespace explore;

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

const std::regex element_line("(-?[0-9]+  )+|Q is empty");
const std::regex single_value("(The (first|last) element *:) (-?[0-9]+)");
const std::regex each_value("-?[0-9]+");

// The report cut into what it prints: the queue listings, each all the
// element lines (or "Q is empty") under a heading, and the values looked
// up, each alone after a heading that ends in ": " or spread over the line
// of ten under one.
Printed report_parts(const std::string& report) {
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
            parts.values.push_back(match[3].str() + "\n");
        }
        heading = line;
    }
    return parts;
}

// The report as the script prints it: a value looked up by front, back or
// at on a line of its own, where the report writes it after its heading or
// ten to a line.
std::string with_values_one_to_a_line(const std::string& report) {
    std::istringstream lines(report);
    std::string line;
    std::string heading;
    std::string text;
    while (std::getline(lines, line)) {
        std::smatch match;
        if (heading.find("ten elements are") != std::string::npos) {
            for (auto value = std::sregex_iterator(line.begin(), line.end(), each_value);
                 value != std::sregex_iterator();
                 ++value) {
                text += value->str() + "\n";
            }
        } else if (std::regex_match(line, match, single_value)) {
            text += match[1].str() + "\n" + match[3].str() + "\n";
        } else {
            text += line + "\n";
        }
        heading = line;
    }
    return text;
}

// The lines of the report that are not listings or values: its headings and
// the line after each empty queue, as the script's echo commands print them.
std::vector<std::string> report_headings(const std::string& report) {
    std::vector<std::string> headings;
    std::istringstream lines(with_values_one_to_a_line(report));
    std::string line;
    while (std::getline(lines, line)) {
        if (!std::regex_match(line, element_line) && !std::regex_match(line, each_value)) {
            headings.push_back(line);
        }
    }
    return headings;
}

// What a transcript of the script printed: each listing, and each echoed line.
struct Watched {
    std::vector<std::string> listings;
    std::vector<std::string> echoed;
};

Watched read_transcript(const std::string& transcript) {
    Watched watched;
    std::istringstream lines(transcript);
    std::string line;
    std::string command;
    while (std::getline(lines, line)) {
        if (line.rfind("deque> ", 0) == 0) {
            command = line.substr(7);
            if (command == "list") {
                watched.listings.emplace_back();
            }
            continue;
        }
        if (command == "list" && std::regex_match(line, element_line)) {
            watched.listings.back() += line + "\n";
            continue;
        }
        if (command.rfind("echo ", 0) == 0) {
            watched.echoed.push_back(line);
        }
        command.clear();
    }
    return watched;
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
}

TEST(ReportScript, PrintsTheReportWithTheLookedUpValuesOneToALine) {
    const Finished run = run_explorer({DEQUE_REPORT_SCRIPT_PATH}, "");
    EXPECT_EQ(run.out, with_values_one_to_a_line(report));
}

TEST(ReportScript, WatchedListsTheQueueAsTheReportDoesUnderTheReportsHeadingsInOrder) {
    const Finished run = run_explorer({"--watch", DEQUE_REPORT_SCRIPT_PATH}, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 0);
    const Watched watched = read_transcript(run.out);
    EXPECT_EQ(watched.listings, report_parts(report).listings);
    const std::vector<std::string> headings = report_headings(report);
    // Every stage but the first, which only fills the queue, opens with a
    // heading; two lines follow an empty queue.
    ASSERT_EQ(headings.size(), 15U) << "thirteen stage headings and two lines after an empty queue";
    EXPECT_EQ(watched.echoed, headings);
    EXPECT_NE(run.out.find("released block #5 at the front\n"
                           "head_pos 5 -> 0, tail_pos 0 -> 0, len 36 -> 31, nblocks 5 -> 4\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("block 4 #4 [  25   .  .  .  .   .   .   .   .   . ]"), std::string::npos) << run.out;
}

}  // namespace
