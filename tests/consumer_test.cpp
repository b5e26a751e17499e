// The queue as a program sees it that includes the header in a Release
// build: with NDEBUG defined, and after <sys/mount.h>, which defines
// BLOCK_SIZE as a macro. The header must compile here, leave the program's
// own assert to the program's NDEBUG, and still stop the process when one of
// the queue's preconditions is broken.
#ifndef NDEBUG
#define NDEBUG
#endif

#include <sys/mount.h>

#include <gtest/gtest.h>

#include <cassert>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <vector>

#include "deque.h"

static_assert(BLOCK_SIZE == (1 << BLOCK_SIZE_BITS), "the header hands <sys/mount.h>'s BLOCK_SIZE back unchanged");

namespace {

TEST(ConsumerDeathTest, OwnAssertFollowsItsOwnNdebug) {
    EXPECT_EXIT(
        {
            assert(false);
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        "");
}

struct Misuse {
    const char* what;
    std::function<void(Deque&)> call;
    const char* message;
};

const Misuse misuses[] = {
    {"front", [](Deque& queue) { queue.front(); }, "!empty\\(\\)"},
    {"pop_back", [](Deque& queue) { queue.pop_back(); }, "!empty\\(\\)"},
    {"position size()", [](Deque& queue) { queue[static_cast<int>(queue.size())]; }, "num < len"},
};

TEST(ConsumerDeathTest, BrokenPreconditionsStillFailTheirAssertions) {
    for (const Misuse& misuse : misuses) {
        SCOPED_TRACE(misuse.what);
        Deque queue;
        EXPECT_EXIT(misuse.call(queue), testing::KilledBySignal(SIGABRT), misuse.message);
    }
}

TEST(Consumer, BlockSizeIsTheNumberOfSlotsInABlock) {
    Deque queue;
    std::vector<int> pushed;
    for (int value = 0; value < static_cast<int>(Deque::block_size); ++value) {
        queue.push_back(value);
        pushed.push_back(value);
    }
    EXPECT_EQ(queue.block_views().size(), 1U);
    queue.push_back(-1);
    pushed.push_back(-1);
    EXPECT_EQ(queue.block_views().size(), 2U);
    EXPECT_EQ(std::vector<int>(queue.begin(), queue.end()), pushed);
}

}  // namespace
