// A consumer's everyday uses of the queue, in the forms that strict warnings
// single out: iterators dereferenced where the optimiser cannot see that the
// queue holds elements (-Wnull-dereference), and sizes and positions of type
// std::size_t (-Wconversion, -Wsign-conversion). compile_clean.sh compiles
// it at every optimisation level, warnings as errors, as std::deque<int>
// compiles in the same places.
#include <cstddef>
#include <iterator>
#include <vector>

#include "deque.h"

int first(const Deque& queue) { return *queue.begin(); }

int last(const Deque& queue) { return *std::prev(queue.end()); }

int& first_to_change(Deque& queue) { return *queue.begin(); }

const int* address_of_second(const Deque& queue) { return std::next(queue.cbegin()).operator->(); }

int last_in_reverse(const Deque& queue) { return *queue.rbegin(); }

long long sum(const Deque& queue) {
    long long total = 0;
    for (const int value : queue) {
        total += value;
    }
    return total;
}

Deque ones_like(const std::vector<int>& values) { return Deque(values.size(), 1); }

int at_position(const Deque& queue, std::size_t position) { return queue.at(position); }

int by_index(const Deque& queue, std::size_t position) { return queue[position]; }

void resize_like(Deque& queue, const std::vector<int>& values) { queue.resize(values.size()); }

void fill_like(Deque& queue, const std::vector<int>& values) { queue.assign(values.size(), 0); }

std::size_t size_of(const Deque& queue) { return queue.size(); }
