// The containers Deque is measured against, and what the benchmarks share.
#ifndef BENCH_PEERS_H
#define BENCH_PEERS_H

#include <benchmark/benchmark.h>

#include <deque>
#include <list>
#include <ostream>
#include <streambuf>

#include "deque.h"

#ifdef DEQUE_BENCH_BOOST
#include <boost/container/deque.hpp>
#include <boost/container/devector.hpp>
#endif

// Calls `Run` once for every container, as Run::with<Queue>(name), so that a
// workload is registered for all of them from one place.
template <typename Run>
void for_each_container() {
    Run::template with<Deque>("Deque");
    Run::template with<std::deque<int>>("std::deque");
    Run::template with<std::list<int>>("std::list");
#ifdef DEQUE_BENCH_BOOST
    Run::template with<boost::container::deque<int>>("boost::deque");
    Run::template with<boost::container::devector<int>>("boost::devector");
#endif
}

// Records in the results how the benchmarks were built (set by CMake).
inline void describe_build() {
    benchmark::AddCustomContext("compiler", DEQUE_BENCH_COMPILER);
    benchmark::AddCustomContext("flags", DEQUE_BENCH_FLAGS);
}

// The main of each benchmark binary: registers Register's workloads for every
// container and runs those the command line selects.
template <typename Register>
int run_benchmarks(int argc, char** argv) {
    describe_build();
    for_each_container<Register>();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// A stream buffer that takes everything and keeps nothing: once its space is
// full it starts again from the beginning, so that writing to it costs the
// formatting and hardly anything more.
class DiscardingBuffer : public std::streambuf {
public:
    DiscardingBuffer() { setp(space, space + sizeof space); }

protected:
    int_type overflow(int_type c) override {
        setp(space, space + sizeof space);
        return traits_type::not_eof(c);
    }

private:
    char space[4096];
};

#endif
