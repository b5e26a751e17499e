// The page's own help: the terminal's commands but quit and exit, which a
// page has no use for (it is left by closing it), and the picture read as
// the page draws it.
#ifndef WEB_PAGE_HELP_H
#define WEB_PAGE_HELP_H

#include <optional>
#include <string>

#include "explore/command.h"

namespace explore::page {

// What `help` prints on the page, for `topic` ("" for the list of
// commands), a line each: lines are not broken, the page wraps them.
std::string page_help(const std::string& topic);

// Why the page refuses a command that the terminal carries out: quit and
// exit, and help about them; none for every other command.
std::optional<std::string> page_refusal(const Command& command);

}  // namespace explore::page

#endif
