// One full pass by iteration over each container of N elements, from the
// front and from the back, for callgrind to count its instructions: counts
// repeat exactly from run to run, where times on a shared machine move by a
// quarter. Each pass is a function of its own that is never inlined, so that
// callgrind_annotate reports its inclusive count; bench/report.py divides
// that by N.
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
[[gnu::noinline]] long long full_pass(const Queue& queue) {
    long long sum = 0;
    for (const int element : queue) {
        // cppcheck-suppress useStlAlgorithm ; the range-for is what is measured
        sum += element;
    }
    return sum;
}

// The loop that is written for it, which asks for rend() at every step.
template <typename Queue>
[[gnu::noinline]] long long reverse_pass(const Queue& queue) {
    long long sum = 0;
    for (auto element = queue.rbegin(); element != queue.rend(); ++element) {
        // cppcheck-suppress useStlAlgorithm ; the loop is what is measured
        sum += *element;
    }
    return sum;
}

template <typename Queue>
void measure(const char* name, long n) {
    Queue queue;
    for (int i = 0; i < n; ++i) {
        queue.push_back(i);
    }
    std::cout << name << ": sum " << full_pass(queue) << ", from the back " << reverse_pass(queue) << '\n';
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
        measure<Deque>("Deque", n);
        measure<std::deque<int>>("std::deque", n);
        measure<std::list<int>>("std::list", n);
#ifdef DEQUE_BENCH_BOOST
        measure<boost::container::deque<int>>("boost::deque", n);
        measure<boost::container::devector<int>>("boost::devector", n);
#endif
    } catch (const std::exception& error) {
        std::cerr << "deque-instruction-count: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
