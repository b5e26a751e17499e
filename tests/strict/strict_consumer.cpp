// A consumer's everyday uses of the queue, in the forms that strict warnings
// single out: iterators dereferenced where the optimiser cannot see that the
// queue holds elements (-Wnull-dereference), and sizes and positions of type
// std::size_t (-Wconversion, -Wsign-conversion), of an unscoped enum and of
// the 128-bit integers, all of which take the checked paths. compile_clean.sh
// compiles it at every optimisation level, warnings as errors, as
// std::deque<int> compiles in the same places.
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

Deque zeros_like(const std::vector<int>& values) { return Deque(values.size()); }

int last_in_reverse_loop(const Deque& queue) {
    int last = 0;
    for (auto element = queue.rbegin(); element != queue.rend(); ++element) {
        last = *element;
    }
    return last;
}

// Positions and counts as a consumer may hold them besides the integers.
enum Position : unsigned long long { far_position = (1ULL << 32U) + 1 };
enum Count : int { some = 3 };

int at_enum_position(const Deque& queue, Position position) { return queue.at(position); }

int by_enum_index(const Deque& queue, Position position) { return queue[position]; }

Deque zeros_of_enum_count(Count count) { return Deque(count); }

void resize_to_enum_count(Deque& queue, Count count) { queue.resize(count, 1); }

int at_wide_position(const Deque& queue, __int128_t position) { return queue.at(position); }

int by_wide_index(const Deque& queue, __uint128_t position) { return queue[position]; }

Deque ones_of_wide_count(__int128_t count) { return Deque(count, 1); }

void fill_to_wide_count(Deque& queue, __uint128_t count) { queue.assign(count, 0); }
