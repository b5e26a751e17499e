// The std::deque<int> that the page shows beside ours, built with
// Emscripten's libc++: the blocks the explorer finds from the addresses of
// its elements, checked against the library's own bookkeeping, which only
// this test reads (its map of blocks, the slot of its first element and its
// size). Compiled with em++ and run under node by CTest in the page's build.
#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "explore/comparison.h"

#if !defined(_LIBCPP_VERSION) || _LIBCPP_VERSION >= 14000
// Another libc++ keeps the members elsewhere, and needs a reading of its own.
#error "this test reads the members of libc++ 13's deque, the one Emscripten ships here"
#endif

namespace libcxx_blocks_test {

using Container = explore::StandardDeque::Container;
using Base = std::__deque_base<int, explore::CountingAllocator<int>>;

// The library's members, reached through an explicit instantiation, which
// may name them whatever their access: `member(Tag{})` is the pointer to
// the member that `Tag` stands for.
template <typename Tag, auto Member>
struct Reach {
    friend auto member(Tag /*tag*/) { return Member; }
};
struct Map {
    friend auto member(Map /*tag*/);
};
struct Start {
    friend auto member(Start /*tag*/);
};
struct Size {
    friend auto member(Size /*tag*/);
};
template struct Reach<Map, &Base::__map_>;
template struct Reach<Start, &Base::__start_>;
template struct Reach<Size, &Base::__size_>;

// What the library keeps: the blocks its map holds, in order, the slot of
// the first element in the first of them, the elements, and the ints a
// block holds.
struct Bookkeeping {
    std::vector<const int*> blocks;
    std::size_t start = 0;
    std::size_t size = 0;
    std::size_t block_size = 0;
};

Bookkeeping bookkeeping(const Container& deque) {
    // The deque is its base privately; a C-style cast converts to it.
    // NOLINTNEXTLINE(google-readability-casting,cppcoreguidelines-pro-type-cstyle-cast)
    const Base& base = (const Base&)deque;
    const auto& map = base.*member(Map{});
    Bookkeeping kept;
    kept.blocks.assign(map.__begin_, map.__end_);
    kept.start = base.*member(Start{});
    kept.size = (base.*member(Size{})).first();
    kept.block_size = static_cast<std::size_t>(Base::__block_size);
    return kept;
}

// The layout that the bookkeeping gives: the blocks holding elements, first
// to last, then as many spare ones as the map holds beyond them.
testing::AssertionResult layoutMatches(const explore::StandardDeque& standard) {
    const Container& deque = standard.deque();
    const Bookkeeping kept = bookkeeping(deque);
    const explore::StandardLayout layout = standard.layout(1'000'000);
    if (layout.capacity != kept.block_size || explore::standard_block_capacity() != kept.block_size) {
        return testing::AssertionFailure()
               << "capacity " << layout.capacity << ", the library's block " << kept.block_size;
    }
    if (layout.size != kept.size || deque.size() != kept.size) {
        return testing::AssertionFailure() << "size " << layout.size << ", the library's " << kept.size;
    }
    const std::size_t first = kept.start / kept.block_size;
    const std::size_t last = kept.size == 0 ? first : (kept.start + kept.size - 1) / kept.block_size + 1;
    const std::size_t held = kept.size == 0 ? 0 : last - first;
    const std::size_t spare = kept.blocks.size() - held;
    if (layout.held_blocks != held || layout.allocated_blocks != kept.blocks.size() ||
        layout.blocks.size() != held + spare) {
        return testing::AssertionFailure()
               << "found " << layout.held_blocks << " held of " << layout.allocated_blocks << " allocated in "
               << layout.blocks.size() << " rows; the library holds " << held << " of " << kept.blocks.size();
    }
    for (std::size_t at = 0; at < held; ++at) {
        const explore::FoundBlock& found = layout.blocks[at];
        const std::size_t block_first = std::max(kept.start, (first + at) * kept.block_size);
        const std::size_t block_end = std::min(kept.start + kept.size, (first + at + 1) * kept.block_size);
        const std::size_t position = block_first - kept.start;
        const std::size_t before = block_first - (first + at) * kept.block_size;
        const std::size_t after = (first + at + 1) * kept.block_size - block_end;
        if (found.kind != explore::FoundBlock::Kind::held || found.place != at || found.first_position != position ||
            found.count != block_end - block_first || found.free_before != before || found.free_after != after) {
            return testing::AssertionFailure()
                   << "block " << at << ": found positions " << found.first_position << " (" << found.count
                   << " elements), " << found.free_before << " free before, " << found.free_after
                   << " after; the library: " << position << " (" << block_end - block_first << "), " << before
                   << " before, " << after << " after";
        }
        // The block the library keeps is the one the element lies in.
        if (&deque[position] != kept.blocks[first + at] + before) {
            return testing::AssertionFailure() << "block " << at << " is not where the library keeps it";
        }
        const explore::StandardDeque::Place place = standard.place_of(static_cast<unsigned int>(position), layout);
        if (place.block != at || place.slot != before) {
            return testing::AssertionFailure()
                   << "position " << position << " placed in block " << place.block << " slot " << place.slot
                   << "; the library: block " << at << " slot " << before;
        }
    }
    for (std::size_t at = held; at < layout.blocks.size(); ++at) {
        if (layout.blocks[at].kind != explore::FoundBlock::Kind::spare) {
            return testing::AssertionFailure() << "row " << at << " is not one of the " << spare << " spare blocks";
        }
    }
    return testing::AssertionSuccess();
}

// A script of calls: pushes at either end and pops from either end, by
// count.
struct Step {
    char what;  // 'b' push_back, 'f' push_front, 'B' pop_back, 'F' pop_front
    unsigned int count;
};

void run(explore::StandardDeque& standard, const std::vector<Step>& steps) {
    int value = 0;
    for (const Step& step : steps) {
        for (unsigned int call = 0; call < step.count; ++call) {
            switch (step.what) {
                case 'b': standard.deque().push_back(value++); break;
                case 'f': standard.deque().push_front(value++); break;
                case 'B': standard.deque().pop_back(); break;
                default: standard.deque().pop_front(); break;
            }
        }
    }
}

TEST(LibcxxBlocks, FoundFromAddressesAsTheLibraryKeepsThem) {
    const unsigned int block = explore::standard_block_capacity();
    // Sizes around one and two blocks, from either end, with the front
    // starting mid-block, and pops that leave spare blocks behind.
    const std::vector<std::vector<Step>> scripts = {
        {},
        {{'b', 1}},
        {{'b', 36}},
        {{'b', block - 1}},
        {{'b', block}},
        {{'b', block + 1}},
        {{'b', 2 * block + 1}},
        {{'f', 1}},
        {{'f', block + 1}},
        {{'f', 5}, {'b', 2 * block}},
        {{'b', 3 * block}, {'F', block + 3}},
        {{'b', 3 * block}, {'B', 2 * block}},
        {{'b', 2 * block}, {'F', 2 * block}},
        {{'b', 4 * block}, {'F', block}, {'b', block / 2}, {'f', 7}},
    };
    for (const std::vector<Step>& script : scripts) {
        explore::StandardDeque standard;
        run(standard, script);
        std::string told;
        for (const Step& step : script) {
            told += std::string(1, step.what) + std::to_string(step.count) + " ";
        }
        EXPECT_TRUE(layoutMatches(standard)) << "after " << told;
        // A copy's blocks part its elements as the original's do.
        const explore::StandardDeque copy(standard);
        EXPECT_TRUE(layoutMatches(copy)) << "a copy, after " << told;
    }
}

}  // namespace libcxx_blocks_test
