// The command language read on its own, without a session: echo's text, and
// the command table that help, help COMMAND, Tab completion and the
// suggestions for a mistyped command all read.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "explore_command.h"

using namespace explore;

namespace {

// A line is handed over as a view, which may end before the bytes around it
// do: `echo` alone reads nothing past its line, even where a blank follows
// in memory.
TEST(Echo, AloneReadsNothingPastTheEndOfItsLine) {
    const std::string_view buffer = "echo  past the end";
    for (const std::size_t length : {4, 5}) {
        SCOPED_TRACE(buffer.substr(0, length));
        const ParsedLine parsed = parse_line(buffer.substr(0, length));
        ASSERT_TRUE(parsed.command.has_value());
        EXPECT_EQ(parsed.command->echoed, "");
    }
}

}  // namespace
