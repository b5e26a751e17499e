// A random example for the page's button: a line or two, in the terminal's
// words, that shows something worth seeing on the queue as it stands: a
// range that crosses into a new block at either end, pops that release a
// block, or operator[] walking to a far block. The page runs the lines as
// if typed, so the learner sees the words as well as what they do.
//
// The choice comes from the seed alone, through std::mt19937, whose
// numbers the C++ standard fixes: the same seed on the same queue gives
// the same example natively and in the page.
#ifndef WEB_PAGE_EXAMPLE_H
#define WEB_PAGE_EXAMPLE_H

#include <cstdint>
#include <string>
#include <vector>

#include "deque.h"
#include "web/page_answer.h"

namespace explore::page {

struct Example {
    // What to watch, in a sentence: "push_back 40..46: 7 values for the 3
    // free slots after the back, so a block opens there".
    std::string purpose;
    // The lines to run, in order.
    std::vector<std::string> lines;
};

// An example for `queue`, chosen by `seed`; every line of it runs without
// error on that queue under the explorer's limit of `size_limit` elements.
Example example_for(const Deque& queue, std::uint32_t seed, unsigned int size_limit);
// The same for the page's queue, under the explorer's limit.
Example example_for(const PageExplorer& explorer, std::uint32_t seed);

}  // namespace explore::page

#endif
