// Includes <sys/mount.h>, and with it the system's BLOCK_SIZE macro, before
// the queue's header.
#include <sys/mount.h>

#include "deque.h"

#include <algorithm>
#include <cassert>
#include <iostream>
#include <iterator>
#include <vector>

#include "checks.h"

// The header leaves the system's macro as it found it, and names its own
// block size Deque::block_size.
static_assert(BLOCK_SIZE == (1 << BLOCK_SIZE_BITS), "<sys/mount.h>'s BLOCK_SIZE is its own after deque.h");
static_assert(Deque::block_size == 10, "a block of the queue holds ten elements");

bool assert_is_off_in_mount_first() {
    bool evaluated = false;
    assert((evaluated = true));
    return !evaluated;
}

void check_a_queue_read_every_way(Checks& checks) {
    // 0..14 from the back fill one block and half another; -1..-7 from the
    // front then open a third block before them and fill it from its slot 9
    // down to slot 3.
    Deque queue;
    for (int value = 0; value <= 14; ++value) {
        queue.push_back(value);
    }
    for (int value = -1; value >= -7; --value) {
        queue.push_front(value);
    }
    std::vector<int> expected;
    for (int value = -7; value <= 14; ++value) {
        expected.push_back(value);
    }

    const std::vector<int> forwards(queue.begin(), queue.end());
    checks.expect(forwards == expected, "iteration reads -7..14 from front to back");
    const std::vector<int> backwards(queue.rbegin(), queue.rend());
    checks.expect(std::equal(backwards.begin(), backwards.end(), expected.rbegin(), expected.rend()),
                  "reverse iteration reads 14..-7");

    const Deque& read_only = queue;
    checks.expect(read_only.front() == -7 && read_only.back() == 14 && read_only[7] == 0,
                  "front, back and position 7 of a const queue are -7, 14 and 0");
    checks.expect(read_only.size() == expected.size(), "size() counts 22 elements");

    std::vector<unsigned int> per_block;
    for (const DequeBlockView block : read_only.block_views()) {
        per_block.push_back(block.element_count());
    }
    checks.expect(per_block == std::vector<unsigned int>{7, Deque::block_size, 5},
                  "the blocks hold 7, 10 and 5 elements");

    // Sizes and positions of std::size_t, as a std::deque takes them.
    const Deque copies_per_element(expected.size(), 1);
    checks.expect(copies_per_element.size() == expected.size() && copies_per_element.at(expected.size() - 1) == 1,
                  "a queue built from a vector's size() holds that many elements");
    checks.expect(*read_only.begin() == -7 && *read_only.rbegin() == 14, "*begin() and *rbegin() are -7 and 14");

    std::cout << "read " << forwards.size() << " elements in " << per_block.size() << " blocks:";
    for (const int value : read_only) {
        std::cout << ' ' << value;
    }
    std::cout << '\n';
}
