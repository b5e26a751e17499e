// libFuzzer target: the input is a script for the explorer, arbitrary
// bytes, run line by line beside the model (see first_script_mismatch). It
// looks for a line that crashes, trips a sanitizer or one of the container's
// assertions, that the explorer accepts or refuses against the command
// language's rules (read without its parser, see explore_line_oracle.h), or
// that leaves the queue other than the model says: a command that fails must
// change nothing, and one that succeeds must do all it says.
// The same script then runs as --watch runs it, on a terminal whose size
// follows from the input's length, so that the narration, locate and the
// fitted picture meet every layout too (see first_watch_fault).
#include <cstdio>
#include <cstdlib>

#include "explore_script_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string failure = first_script_mismatch({reinterpret_cast<const char*>(data), size});
    if (!failure.empty()) {
        std::fprintf(stderr, "explorer and model differ at %s\n", failure.c_str());
        std::abort();
    }
    explore::PictureStyle terminal;
    terminal.width = fitting_width + size % 61;
    terminal.height = 8 + size % 37;
    terminal.colour = size % 2 == 1;
    const std::string fault = first_watch_fault({reinterpret_cast<const char*>(data), size}, terminal);
    if (!fault.empty()) {
        std::fprintf(stderr, "watched: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
