// Time per operation of Deque and its peers on the same workloads. Every
// workload runs on every container at several sizes; bench/report.py turns
// the results into ratios against std::deque<int>.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "bench/peers.h"

namespace {

// N pushes at the back, then N pops from the front.
template <typename Queue>
void fifo(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Queue queue;
        for (int i = 0; i < n; ++i) {
            queue.push_back(i);
        }
        for (int i = 0; i < n; ++i) {
            queue.pop_front();
        }
        benchmark::DoNotOptimize(queue);
    }
    state.SetItemsProcessed(state.iterations() * 2 * n);
}

// N pushes at the front, then N pops from the front.
template <typename Queue>
void lifo_front(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Queue queue;
        for (int i = 0; i < n; ++i) {
            queue.push_front(i);
        }
        for (int i = 0; i < n; ++i) {
            queue.pop_front();
        }
        benchmark::DoNotOptimize(queue);
    }
    state.SetItemsProcessed(state.iterations() * 2 * n);
}

// A queue of `held` elements, pushed at the back of a new queue.
template <typename Queue>
Queue holding(int held) {
    Queue queue;
    for (int i = 0; i < held; ++i) {
        queue.push_back(i);
    }
    return queue;
}

// About a hundred elements held; N times one push at the back and one pop
// from the front, so that the queue moves along without growing.
template <typename Queue>
void churn(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    auto queue = holding<Queue>(100);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            queue.push_back(i);
            queue.pop_front();
        }
        benchmark::DoNotOptimize(queue);
    }
    state.SetItemsProcessed(state.iterations() * 2 * n);
}

// `held` elements; N times one push and one pop at the back. With 10 held
// Deque's only block is full, so every push adds a block and every pop
// releases it; with 127 held it is std::deque that crosses a block boundary.
template <typename Queue, int held>
void alternation(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    auto queue = holding<Queue>(held);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            queue.push_back(i);
            queue.pop_back();
        }
        benchmark::DoNotOptimize(queue);
    }
    state.SetItemsProcessed(state.iterations() * 2 * n);
}

// Every element written to a stream that discards it: Deque through its
// listing, the others by iteration in the same format (two spaces after each
// element, std::endl after every ten, as the listing ends each full block).
template <typename Queue>
void write_all(std::ostream& out, const Queue& queue) {
    int in_line = 0;
    for (const int element : queue) {
        out << element << "  ";
        if (++in_line == 10) {
            out << std::endl;
            in_line = 0;
        }
    }
    if (in_line > 0) {
        out << std::endl;
    }
}

void write_all(std::ostream& out, const Deque& queue) { out << queue; }

template <typename Queue>
void full_pass(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    const auto queue = holding<Queue>(n);
    DiscardingBuffer discard;
    std::ostream out(&discard);
    for (auto _ : state) {
        write_all(out, queue);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Every element read once by iteration and summed: a range-for, which is
// how a caller visits a whole queue.
template <typename Queue>
void iteration(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    const auto queue = holding<Queue>(n);
    for (auto _ : state) {
        long long sum = 0;
        for (const int element : queue) {
            // cppcheck-suppress useStlAlgorithm ; the range-for is what is measured
            sum += element;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Every element read once by iteration from the back and summed, in the
// loop that is written for it, which asks for rend() at every step.
template <typename Queue>
void reverse_iteration(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    const auto queue = holding<Queue>(n);
    for (auto _ : state) {
        long long sum = 0;
        for (auto element = queue.rbegin(); element != queue.rend(); ++element) {
            // cppcheck-suppress useStlAlgorithm ; the loop is what is measured
            sum += *element;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Every position read once with operator[]. Deque walks its blocks from the
// first one on every read, so the cost of a read grows with N / 10.
template <typename Queue>
void positional(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    auto queue = holding<Queue>(n);
    for (auto _ : state) {
        long long sum = 0;
        for (int i = 0; i < n; ++i) {
            sum += queue[i];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

const std::vector<std::int64_t> end_sizes = {1'000, 100'000, 10'000'000};
const std::vector<std::int64_t> position_sizes = {100, 1'000, 10'000};

void add(const std::string& workload, const std::string& container, void (*run)(benchmark::State&),
         const std::vector<std::int64_t>& sizes) {
    benchmark::internal::Benchmark* added = benchmark::RegisterBenchmark((workload + "/" + container).c_str(), run);
    for (const std::int64_t size : sizes) {
        added->Arg(size);
    }
}

struct RegisterWorkloads {
    template <typename Queue>
    static void with(const std::string& container) {
        add("fifo", container, fifo<Queue>, end_sizes);
        add("lifo_front", container, lifo_front<Queue>, end_sizes);
        add("churn", container, churn<Queue>, end_sizes);
        add("alternation_10", container, alternation<Queue, 10>, end_sizes);
        add("alternation_127", container, alternation<Queue, 127>, end_sizes);
        add("full_pass", container, full_pass<Queue>, end_sizes);
        add("iteration", container, iteration<Queue>, end_sizes);
        add("reverse_iteration", container, reverse_iteration<Queue>, end_sizes);
        if constexpr (!std::is_same_v<Queue, std::list<int>>) {
            add("positional", container, positional<Queue>, position_sizes);
        }
    }
};

}  // namespace

int main(int argc, char** argv) { return run_benchmarks<RegisterWorkloads>(argc, argv); }
