// libFuzzer target: the input is a sequence of steps (see steps_from_bytes)
// run on a queue and on its model, compared after every step. Without the
// model a fuzzer finds only the faults that crash; with it, a wrong value or
// a wrong block layout stops the run as well.
#include <cstdio>
#include <cstdlib>

#include "tests/support/deque_steps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const testing::AssertionResult agreed = deque_test::steps_match_model(deque_test::steps_from_bytes(data, size));
    if (!agreed) {
        std::fprintf(stderr, "queue and model differ %s\n", agreed.message());
        std::abort();
    }
    return 0;
}
