// The seeds of the random tests. They are fixed, so that a failure can be
// replayed: DEQUE_TEST_SEED=<seed> runs that one seed alone, and a value
// that is not a seed fails the test rather than run some other seed.
#ifndef TESTS_SUPPORT_TEST_SEEDS_H
#define TESTS_SUPPORT_TEST_SEEDS_H

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace deque_test {

// A seed is a whole number from 0 to 2^32 - 1 in decimal digits alone:
// "abc", "12x" or "-1" would otherwise run some other seed unnoticed.
inline std::optional<unsigned int> seed_from(std::string_view text) {
    unsigned int seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return seed;
}

// The seed DEQUE_TEST_SEED names, or the fixed ones when it is not set.
inline std::vector<unsigned int> seeds() {
    if (const char* chosen = std::getenv("DEQUE_TEST_SEED")) {
        if (const std::optional<unsigned int> seed = seed_from(chosen)) {
            return {*seed};
        }
        ADD_FAILURE() << "DEQUE_TEST_SEED=" << chosen << " is not a seed: give a whole number from 0 to "
                      << std::numeric_limits<unsigned int>::max();
        return {};
    }
    return {1, 2, 3, 4, 5, 6, 7, 8};
}

}  // namespace deque_test

#endif
