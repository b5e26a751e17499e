// Heap use of Deque and its peers, counted by a replaced global operator new
// that records the size of every allocation alive. Each benchmark runs once
// and reports counters, not times:
//   allocations, heap_bytes   what the containers hold at the end
//   bytes_per_queue / bytes_per_element   heap_bytes spread over them
// Bytes are those asked of operator new; malloc adds its own overhead to each
// allocation (on glibc, 8 bytes and rounding up to 16), more for small ones.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "peers.h"

namespace {

long long live_allocations = 0;
long long live_bytes = 0;

// Every allocation carries its size in front of it, so that a delete
// without a size can still subtract it. The header keeps the alignment that
// operator new promises.
constexpr std::size_t header = alignof(std::max_align_t);

}  // namespace

void* operator new(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + header));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    ++live_allocations;
    live_bytes += static_cast<long long>(size);
    return block + header;
}

void operator delete(void* memory) noexcept {
    if (memory == nullptr) {
        return;
    }
    auto* block = static_cast<unsigned char*>(memory) - header;
    --live_allocations;
    live_bytes -= static_cast<long long>(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept { operator delete(memory); }

namespace {

// What the code run between its construction and report() left allocated.
class HeapUse {
public:
    HeapUse() : allocations_before(live_allocations), bytes_before(live_bytes) {}

    void report(benchmark::State& state, double per, const char* per_name) const {
        const auto bytes = static_cast<double>(live_bytes - bytes_before);
        state.counters["allocations"] = static_cast<double>(live_allocations - allocations_before);
        state.counters["heap_bytes"] = bytes;
        state.counters[per_name] = bytes / per;
    }

private:
    long long allocations_before;
    long long bytes_before;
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
