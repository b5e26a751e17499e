// libFuzzer target: the input is a script for the explorer, arbitrary
// bytes, run line by line beside the model (see first_script_mismatch). It
// looks for a line that crashes, trips a sanitizer or one of the container's
// assertions, or leaves the queue other than the model says: a command that
// fails must change nothing, and one that succeeds must do all it says.
#include <cstdio>
#include <cstdlib>

#include "explore_script_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string failure = first_script_mismatch({reinterpret_cast<const char*>(data), size});
    if (!failure.empty()) {
        std::fprintf(stderr, "explorer and model differ at %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
