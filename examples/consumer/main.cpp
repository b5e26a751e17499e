// Uses the queue as a program built in Release does, with NDEBUG, and checks
// every value it reads: exit status 0 when every check holds, 1 otherwise.
// Given an argument, it breaks one of the queue's preconditions instead,
// which must end the process through the queue's assertion:
//   deque-consumer front-of-empty    "!empty()"
//   deque-consumer past-the-back     "num < len"
#include "deque.h"

// After the queue's header this time: the system's BLOCK_SIZE macro arrives
// last and keeps its meaning; the queue's block size stays Deque::block_size.
#include <sys/mount.h>

#include <cassert>
#include <iostream>
#include <string>
#include <vector>

#include "checks.h"

static_assert(BLOCK_SIZE == (1 << BLOCK_SIZE_BITS), "BLOCK_SIZE is <sys/mount.h>'s");
static_assert(Deque::block_size == 10, "a block of the queue holds ten elements");

namespace {

#ifdef NDEBUG
constexpr bool built_with_ndebug = true;
#else
constexpr bool built_with_ndebug = false;
#endif

bool assert_is_off_here() {
    bool evaluated = false;
    assert((evaluated = true));
    return !evaluated;
}

int break_a_precondition(const std::string& which) {
    if (which == "front-of-empty") {
        const Deque queue;
        std::cout << queue.front() << '\n';
    } else if (which == "past-the-back") {
        const Deque queue{1, 2, 3};
        std::cout << queue[3] << '\n';
    } else {
        std::cerr << "usage: deque-consumer [front-of-empty | past-the-back]\n";
        return 2;
    }
    std::cerr << "the queue did not check its precondition (" << which << ")\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) {
        return break_a_precondition(argv[1]);
    }

    Checks checks;
    checks.expect(built_with_ndebug, "this program is built with NDEBUG, as a Release build is");
    checks.expect(assert_is_off_here() && assert_is_off_in_mount_first(),
                  "the program's own assert follows its NDEBUG after including deque.h");

    check_a_queue_read_every_way(checks);

    // Writes through iterators change the elements in place; equality
    // compares elements, whatever the blocks they sit in.
    Deque doubled{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (int& value : doubled) {
        value *= 2;
    }
    Deque built_from_the_front;
    for (int value = 22; value >= 2; value -= 2) {
        built_from_the_front.push_front(value);
    }
    checks.expect(doubled == built_from_the_front,
                  "doubling in place gives 2..22, equal to a queue built from the front");
    doubled.clear();
    checks.expect(doubled.empty() && doubled.begin() == doubled.end(), "clear() leaves an empty queue");

    std::cout << checks.count() - checks.failures() << " of " << checks.count() << " checks hold\n";
    return checks.failures() == 0 ? 0 : 1;
}
