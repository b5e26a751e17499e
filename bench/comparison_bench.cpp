// What finding a std::deque's blocks from the addresses of its elements
// costs (explore/comparison.h), against one plain pass over the same
// std::deque's elements, timed in the same run and reported as the ratio
// `found_per_pass`:
//   all_blocks      every block drawn: the finding visits every element
//                   once, so the ratio is that of one pass with address
//                   comparisons to one that reads the values
//   drawn_blocks    a queue of 10^7 elements drawn as the explorer draws
//                   it, 16 blocks: the finding visits their elements and
//                   checks the blocks between at their ends only; the
//                   plain pass reads as many elements as those 16 blocks
//                   hold, so the ratio stays near that of all_blocks
//                   whatever the size
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "explore/comparison.h"

namespace {

using Clock = std::chrono::steady_clock;

// A std::deque with `size` elements pushed at the back, after a few at the
// front so that its first block starts mid-block.
explore::StandardDeque holding(unsigned int size) {
    explore::StandardDeque standard;
    for (unsigned int value = 0; value < size; ++value) {
        value < 7 ? standard.deque().push_front(static_cast<int>(value))
                  : standard.deque().push_back(static_cast<int>(value));
    }
    return standard;
}

// The sum of the first `count` elements, read with the deque's iterator.
std::int64_t plain_pass(const explore::StandardDeque::Container& deque, std::size_t count) {
    std::int64_t sum = 0;
    auto element = deque.begin();
    for (std::size_t read = 0; read < count; ++read, ++element) {
        sum += *element;
    }
    return sum;
}

void found_per_pass(benchmark::State& state, unsigned int size, unsigned int most_held) {
    const explore::StandardDeque standard = holding(size);
    // The elements that the finding visits: those of the blocks drawn.
    const std::size_t drawn = std::min<std::size_t>(size, std::size_t{most_held} * explore::standard_block_capacity());
    Clock::duration finding{};
    Clock::duration passing{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        explore::StandardLayout layout = standard.layout(most_held);
        benchmark::DoNotOptimize(layout);
        const Clock::time_point middle = Clock::now();
        std::int64_t sum = plain_pass(standard.deque(), drawn);
        benchmark::DoNotOptimize(sum);
        const Clock::time_point end = Clock::now();
        finding += middle - start;
        passing += end - middle;
    }
    state.counters["found_per_pass"] =
        std::chrono::duration<double>(finding).count() / std::chrono::duration<double>(passing).count();
    state.counters["elements_visited"] = static_cast<double>(drawn);
}

void all_blocks(benchmark::State& state) {
    const auto size = static_cast<unsigned int>(state.range(0));
    found_per_pass(state, size, size);
}

void drawn_blocks(benchmark::State& state) { found_per_pass(state, static_cast<unsigned int>(state.range(0)), 16); }

BENCHMARK(all_blocks)->Arg(1'000)->Arg(100'000)->Arg(1'000'000);
BENCHMARK(drawn_blocks)->Arg(100'000)->Arg(10'000'000);

}  // namespace

BENCHMARK_MAIN();
