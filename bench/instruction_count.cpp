// The loops and the end operations of each container, for callgrind to count
// their instructions: counts repeat exactly from run to run, where times on a
// shared machine move by a quarter. Each workload is a function of its own
// that is never inlined, so that callgrind_annotate reports its inclusive
// count (allocation included); bench/report.py divides that by N.
//
//   explicit_loop   for (it = q.begin(); it != q.end(); ++it), which asks
//                   for end() at every step
//   full_pass       a range-for
//   reverse_pass    for (it = q.rbegin(); it != q.rend(); ++it)
//   fifo_pass       N push_back, then N pop_front, on a new queue
//   lifo_pass       N push_front, then N pop_front, on a new queue
//   churn_pass      100 held, then N times push_back and pop_front
//
// The same source is built twice by bench/run for each compiler: in this
// project's Release build (link-time optimisation) and as a consumer of the
// installed archive without it (bench/archive), as most programs link it.
//
// usage: deque-instruction-count N
#include <cstdlib>
#include <deque>
#include <exception>
#include <iostream>
#include <list>

#include "deque.h"

#ifdef DEQUE_BENCH_BOOST
#include <boost/container/deque.hpp>
#include <boost/container/devector.hpp>
#endif

namespace {

template <typename Queue>
[[gnu::noinline]] long long explicit_loop(const Queue& queue) {
    long long sum = 0;
    // NOLINTNEXTLINE(modernize-loop-convert): the explicit loop is what is measured
    for (auto element = queue.begin(); element != queue.end(); ++element) {
        // cppcheck-suppress useStlAlgorithm ; the loop is what is measured
        sum += *element;
    }
    return sum;
}

template <typename Queue>
[[gnu::noinline]] long long full_pass(const Queue& queue) {
    long long sum = 0;
    for (const int element : queue) {
        // cppcheck-suppress useStlAlgorithm ; the range-for is what is measured
        sum += element;
    }
    return sum;
}

template <typename Queue>
[[gnu::noinline]] long long reverse_pass(const Queue& queue) {
    long long sum = 0;
    for (auto element = queue.rbegin(); element != queue.rend(); ++element) {
        // cppcheck-suppress useStlAlgorithm ; the loop is what is measured
        sum += *element;
    }
    return sum;
}

// The queue comes from the caller, so that the compiler cannot drop the work
// on a queue that nobody reads.
template <typename Queue>
[[gnu::noinline]] void fifo_pass(Queue& queue, int n) {
    for (int i = 0; i < n; ++i) {
        queue.push_back(i);
    }
    for (int i = 0; i < n; ++i) {
        queue.pop_front();
    }
}

template <typename Queue>
[[gnu::noinline]] void lifo_pass(Queue& queue, int n) {
    for (int i = 0; i < n; ++i) {
        queue.push_front(i);
    }
    for (int i = 0; i < n; ++i) {
        queue.pop_front();
    }
}

template <typename Queue>
[[gnu::noinline]] void churn_pass(Queue& queue, int n) {
    for (int i = 0; i < n; ++i) {
        queue.push_back(i);
        queue.pop_front();
    }
}

template <typename Queue>
void measure(const char* name, int n) {
    Queue queue;
    for (int i = 0; i < n; ++i) {
        queue.push_back(i);
    }
    std::cout << name << ": sum " << explicit_loop(queue) << ", range-for " << full_pass(queue) << ", from the back "
              << reverse_pass(queue);
    Queue ends;
    fifo_pass(ends, n);
    lifo_pass(ends, n);
    for (int i = 0; i < 100; ++i) {
        ends.push_back(i);
    }
    churn_pass(ends, n);
    std::cout << ", " << ends.size() << " held after the end operations\n";
}

}  // namespace

int main(int argc, char** argv) {
    char* rest = nullptr;
    const long n = argc == 2 ? std::strtol(argv[1], &rest, 10) : 0;
    if (n <= 0 || n > 100'000'000 || *rest != '\0') {
        std::cerr << "usage: deque-instruction-count N, 0 < N <= 10^8\n";
        return 2;
    }
    // Filling a queue of N elements may run out of memory.
    try {
        const auto count = static_cast<int>(n);
        measure<Deque>("Deque", count);
        measure<std::deque<int>>("std::deque", count);
        measure<std::list<int>>("std::list", count);
#ifdef DEQUE_BENCH_BOOST
        measure<boost::container::deque<int>>("boost::deque", count);
        measure<boost::container::devector<int>>("boost::devector", count);
#endif
    } catch (const std::exception& error) {
        std::cerr << "deque-instruction-count: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
