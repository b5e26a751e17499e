// libFuzzer target: the input is a script for the explorer, arbitrary
// bytes, run line by line beside the model (see script_matches_model). It
// looks for a line that crashes, trips a sanitizer or one of the container's
// assertions, that the explorer accepts or refuses against the command
// language's rules (read without its parser, see tests/support/line_oracle.h), or
// that leaves the queue other than the model says: a command that fails must
// change nothing, and one that succeeds must do all it says.
// The same script then runs as --watch runs it, on a terminal whose size
// follows from the input's length, so that the narration, locate and the
// fitted picture meet every layout too (see watch_fits).
#include <cstdio>
#include <cstdlib>

#include "tests/support/script_check.h"

namespace {

// The terminal's size follows from the input's length, so that inputs of
// different lengths meet different sizes: widths from fitting_width, the
// narrowest where every block line fits, up to 60 columns more, and heights
// from 8 lines, where a picture draws its fewest blocks, two, up to 36
// lines more. The two counts are different primes, so that width and
// height vary apart rather than in step.
constexpr std::size_t more_columns = 61;
constexpr unsigned int fewest_lines = 8;
constexpr std::size_t more_lines = 37;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script{reinterpret_cast<const char*>(data), size};
    const testing::AssertionResult agreed = deque_test::script_matches_model(script);
    if (!agreed) {
        std::fprintf(stderr, "explorer and model differ at %s\n", agreed.message());
        std::abort();
    }
    explore::PictureStyle terminal;
    terminal.width = deque_test::fitting_width + static_cast<unsigned int>(size % more_columns);
    terminal.height = fewest_lines + static_cast<unsigned int>(size % more_lines);
    terminal.colour = size % 2 == 1;
    const testing::AssertionResult fits = deque_test::watch_fits(script, terminal);
    if (!fits) {
        std::fprintf(stderr, "watched: %s\n", fits.message());
        std::abort();
    }
    return 0;
}
