// libFuzzer target: the input is a sequence of steps (see steps_from_bytes)
// run on a queue and on its model, compared after every step. Without the
// model a fuzzer finds only the faults that crash; with it, a wrong value or
// a wrong block layout stops the run as well.
#include <cstdio>
#include <cstdlib>

#include "deque_steps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string failure = first_mismatch(steps_from_bytes(data, size));
    if (!failure.empty()) {
        std::fprintf(stderr, "queue and model differ %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
