// Heap use of Deque and its peers, counted by a replaced global operator new
// (allocation_counter.h) that records the size of every allocation alive.
// Each benchmark runs once and reports counters, not times:
//   allocations, heap_bytes   what the containers hold at the end
//   bytes_per_queue / bytes_per_element   heap_bytes spread over them
// Bytes are those asked of operator new; malloc adds its own overhead to each
// allocation (on glibc, 8 bytes and rounding up to 16), more for small ones.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/peers.h"
#include "tests/support/allocation_counter.h"

namespace {

// What the code run between its construction and report() left allocated.
class HeapUse {
public:
    void report(benchmark::State& state, double per, const char* per_name) const {
        const deque_test::LiveHeap now = deque_test::live_heap();
        const auto bytes = static_cast<double>(now.bytes - before.bytes);
        state.counters["allocations"] = static_cast<double>(now.allocations - before.allocations);
        state.counters["heap_bytes"] = bytes;
        state.counters[per_name] = bytes / per;
    }

private:
    // The heap when this was made.
    deque_test::LiveHeap before = deque_test::live_heap();
};

template <typename Queue>
void empty_queue(benchmark::State& state) {
    for (auto _ : state) {
        const HeapUse use;
        Queue queue;
        benchmark::DoNotOptimize(queue);
        use.report(state, 1, "bytes_per_queue");
    }
}

// A million queues of three elements each.
template <typename Queue>
void small_queues(benchmark::State& state) {
    constexpr int queues = 1'000'000;
    for (auto _ : state) {
        std::vector<Queue> all;
        all.reserve(queues);
        const HeapUse use;
        for (int q = 0; q < queues; ++q) {
            Queue& queue = all.emplace_back();
            for (int i = 0; i < 3; ++i) {
                queue.push_back(i);
            }
        }
        use.report(state, queues, "bytes_per_queue");
    }
}

// One queue of ten million elements.
template <typename Queue>
void large_queue(benchmark::State& state) {
    constexpr int elements = 10'000'000;
    for (auto _ : state) {
        const HeapUse use;
        Queue queue;
        for (int i = 0; i < elements; ++i) {
            queue.push_back(i);
        }
        use.report(state, elements, "bytes_per_element");
    }
}

struct RegisterWorkloads {
    template <typename Queue>
    static void with(const std::string& container) {
        benchmark::RegisterBenchmark(("memory_empty/" + container).c_str(), empty_queue<Queue>)->Iterations(1);
        benchmark::RegisterBenchmark(("memory_3x1e6/" + container).c_str(), small_queues<Queue>)->Iterations(1);
        benchmark::RegisterBenchmark(("memory_1e7/" + container).c_str(), large_queue<Queue>)->Iterations(1);
    }
};

}  // namespace

int main(int argc, char** argv) { return run_benchmarks<RegisterWorkloads>(argc, argv); }
