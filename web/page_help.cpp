#include "web/page_help.h"

#include <algorithm>

#include "explore/picture.h"
#include "explore/session.h"

namespace explore::page {

namespace {

// The picture's legend in the page's words: what the terminal draws as "."
// and "^" the page draws as a dotted box and a triangle, which also marks
// the position that locate found, and every block is drawn with its name.
constexpr LegendWords page_legend_words{"",
                                        "",
                                        "session",
                                        "a dotted slot with a middle dot is free",
                                        "a triangle under a slot marks head_pos or tail_pos",
                                        ", or the position that locate found"};

// Width of the first column of the list, the command and its arguments:
// the longest, "push_front V...", and two blanks.
constexpr std::size_t summary_column = 17;

bool on_the_page(const CommandEntry& entry) { return entry.name != CommandName::quit; }

std::string usage(const CommandEntry& entry) {
    return std::string(entry.word) + (entry.argument_words.empty() ? "" : " ") + std::string(entry.argument_words);
}

std::string command_list() {
    std::string text = "Commands, one per line; # starts a comment; help COMMAND tells more:\n";
    for (const CommandEntry& entry : command_table()) {
        if (on_the_page(entry)) {
            const std::string use = usage(entry);
            text += "  " + use + std::string(summary_column - std::min(summary_column - 1, use.size()), ' ') +
                    std::string(entry.summary) + "\n";
        }
    }
    return text + "A command that fails changes nothing. help show tells how to read the picture.\n" +
           "Limits: the queue holds at most " + std::to_string(default_size_limit) + " elements, a line at most " +
           std::to_string(max_line_length) + " bytes.\n";
}

}  // namespace

std::string page_help(const std::string& topic) {
    if (topic.empty()) {
        return command_list();
    }
    if (topic != "show") {
        return command_help(topic);
    }
    // The terminal's help for show, but for how to read its picture.
    const auto entry = std::find_if(command_table().begin(), command_table().end(), [](const CommandEntry& candidate) {
        return candidate.word == "show";
    });
    return usage(*entry) + "\n  " + std::string(entry->summary) + "\n" + picture_legend(page_legend_words) +
           "  example: " + std::string(entry->example) + "\n";
}

std::optional<std::string> page_refusal(const Command& command) {
    const bool about_quit = command.name == CommandName::help && (command.topic == "quit" || command.topic == "exit");
    if (command.name == CommandName::quit || about_quit) {
        // A line that ended the session would leave the box refusing every
        // later line.
        return command.text + ": the page has no session to end; close it to leave";
    }
    return std::nullopt;
}

}  // namespace explore::page
