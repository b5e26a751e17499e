// A push that runs out of memory halfway leaves the queue as it was, like
// every other command that fails. A binary of its own, since it replaces the
// global operator new with one that fails the allocation a test picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "explore/session.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/deque_model.h"

using namespace deque_test;
using namespace explore;

namespace {

struct Case {
    const char* before;
    // A push that needs `blocks` new blocks.
    const char* push;
    long blocks;
};

const Case pushes[] = {
    {"push_back 1..5", "push_back 1..25", 2},
    {"push_back 1..5", "push_front 1..25", 3},
    {"push_front 1..5", "push_front -30..-1", 3},
    {"", "push_back 0..9", 1},
};

TEST(PushOutOfMemory, ChangesNothingAndSaysSoWhicheverBlockFails) {
    for (const Case& c : pushes) {
        for (long failing = 0; failing <= c.blocks; ++failing) {
            SCOPED_TRACE(std::string(c.before) + "; " + c.push + ", allocation " + std::to_string(failing) + " fails");
            ExploreSession session;
            std::ostringstream out;
            session.run(*parse_line(std::string(c.before).empty() ? "size" : c.before).command, out);
            const std::string before = listing_of(session.queue());
            const Command push = *parse_line(c.push).command;
            fail_allocation_after(failing);
            const Outcome outcome = session.run(push, out);
            const bool failed = !allocation_failure_pending();
            stop_failing_allocations();
            EXPECT_EQ(failed, failing < c.blocks);
            if (failed) {
                EXPECT_EQ(outcome.error, std::string(c.push) + ": out of memory; nothing was pushed");
                EXPECT_FALSE(outcome.changed);
                EXPECT_EQ(listing_of(session.queue()), before);
            } else {
                EXPECT_EQ(outcome.error, std::nullopt);
                EXPECT_NE(listing_of(session.queue()), before);
            }
        }
    }
}

// With the comparison on, the push runs on a std::deque too: whichever
// allocation fails, ours, the std::deque's or the comparison's record of
// its blocks, both are left as they were, or both hold the push.
TEST(PushOutOfMemory, LeavesBothContainersAlikeWithTheComparisonOn) {
    bool succeeded = false;
    for (long failing = 0; !succeeded && failing < 1000; ++failing) {
        SCOPED_TRACE("allocation " + std::to_string(failing) + " fails");
        SessionSettings settings;
        settings.compare = true;
        ExploreSession session(settings);
        std::ostringstream out;
        session.run(*parse_line("push_back 1..300").command, out);
        const std::string before = listing_of(session.queue());
        const Command push = *parse_line("push_front 1..1000").command;
        fail_allocation_after(failing);
        const Outcome outcome = session.run(push, out);
        succeeded = allocation_failure_pending();
        stop_failing_allocations();
        const StandardDeque::Container& standard = session.comparison()->standard().deque();
        EXPECT_TRUE(std::equal(standard.begin(), standard.end(), session.queue().begin(), session.queue().end()));
        if (outcome.error) {
            EXPECT_EQ(*outcome.error, "push_front 1..1000: out of memory; nothing was pushed");
            EXPECT_EQ(listing_of(session.queue()), before);
        } else {
            EXPECT_EQ(session.queue().size(), 1300U);
        }
    }
    EXPECT_TRUE(succeeded);
}

}  // namespace
