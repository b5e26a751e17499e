// The comparison with the standard library's deque: the same calls run on a
// std::deque<int>, whose layout is then found from the outside only.
//
//   - Its blocks are found from the addresses of its elements: a block ends
//     wherever &d[i + 1] != &d[i] + 1.
//   - Its memory is what it asks of a CountingAllocator (counting_allocator.h),
//     which tells its blocks (arrays of int) from its map (arrays of int*),
//     and keeps every live block's address and size. A block's free slots
//     before and after its elements are read from the block that holds
//     them; a block allocated and holding nothing is a spare one.
//   - Its block capacity is measured: the ints of one block allocation.
//
// Nothing here reads the library's private members. Our queue's memory is
// measured the same way: the bytes that a std::list of DequeBlock asks for
// one node, times its blocks, so that the two figures are comparable.
//
// With the queue of 36 elements of the report beside it, built with
// libstdc++, the terminal shows:
//
//   std::deque<int>: len 36, 1 block holding elements, 1 allocated
//     block 0 [....######......................] 0 to 35, 42 free before, 50 after
//   Deque: 5 blocks of 10 ints, 280 bytes (56 a block)
//   std::deque: 1 block of 128 ints, 512 bytes, and a map of 8 pointers, 64 bytes
//   ...
#ifndef EXPLORE_COMPARISON_H
#define EXPLORE_COMPARISON_H

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "deque.h"
#include "explore/counting_allocator.h"

namespace explore {

// The standard library the explorer is built with: "libc++", "libstdc++",
// or "the standard library" for one it does not know.
std::string standard_library_name();

// The ints a block of std::deque<int> has room for, measured once by
// allocating one.
unsigned int standard_block_capacity();

// "libstdc++: 128 ints a block (512 bytes)", "libc++: 1,024 ints a block (4 KiB)".
std::string standard_capacity_text();

// The bytes that the std::list of a Deque asks for one block, measured once.
std::size_t our_block_bytes();

// 1,024; 9,760; 10,000,000.
std::string grouped(std::uint64_t number);

// "512 bytes", "4 KiB", "40 MiB": whole KiB and MiB where they are whole.
std::string bytes_text(std::uint64_t bytes);

// One block of the std::deque as found from the outside.
struct FoundBlock {
    enum class Kind {
        // Holds elements.
        held,
        // Allocated, holds none.
        spare,
        // A run of held blocks not drawn.
        left_out
    };
    Kind kind = Kind::held;
    // held: its place among the blocks holding elements, 0 for the first;
    // left out: the place of the run's first block.
    unsigned int place = 0;
    // held: the position of its first element.
    unsigned int first_position = 0;
    // held: the elements it holds; left out: the blocks in the run.
    unsigned int count = 0;
    // held: its free slots before its first element and after its last.
    unsigned int free_before = 0;
    unsigned int free_after = 0;
};

// The std::deque's layout, as found.
struct StandardLayout {
    unsigned int size = 0;
    unsigned int capacity = 0;
    // The blocks holding elements, and those allocated in all.
    unsigned int held_blocks = 0;
    unsigned int allocated_blocks = 0;
    // First to last held block, a run left out standing for those between
    // the ends when not all are drawn, then the spare ones.
    std::vector<FoundBlock> blocks;
};

// A std::deque<int> with its own tally of what it allocates.
class StandardDeque {
public:
    using Container = std::deque<int, CountingAllocator<int>>;

private:
    std::shared_ptr<AllocationTally> tally_;
    Container deque_;

public:
    StandardDeque();
    // A copy counts into a tally of its own, and its front element sits
    // where the original's does in its block, so that the copy's blocks
    // part the elements as the original's do. Its spare blocks are those
    // the copying made.
    StandardDeque(const StandardDeque& other);
    StandardDeque& operator=(const StandardDeque& other);
    StandardDeque(StandardDeque&&) noexcept = default;
    StandardDeque& operator=(StandardDeque&&) noexcept = default;
    ~StandardDeque() = default;

    Container& deque() { return deque_; }
    [[nodiscard]] const Container& deque() const { return deque_; }
    [[nodiscard]] const AllocationTally& tally() const { return *tally_; }

    // The layout, drawing at most `most_held` held blocks: all of them when
    // they are that few, otherwise the first (most_held + 1) / 2 and the
    // last most_held / 2, found by one pass over their elements. The
    // blocks between are counted without visiting their elements: each is
    // full, so they number (elements between) / capacity. The edges that
    // count relies on are checked: the first element between lies at the
    // start of a block the allocator handed out and the capacity-th after
    // it at its end, and likewise for the last block between. Should a
    // check fail, the elements between are scanned after all.
    [[nodiscard]] StandardLayout layout(unsigned int most_held) const;

    // Where position `position` (below the size) lies: its held block's
    // place and its slot in that block, from its address.
    struct Place {
        unsigned int block = 0;
        unsigned int slot = 0;
    };
    [[nodiscard]] Place place_of(unsigned int position, const StandardLayout& layout) const;
};

// What both containers had allocated when a line began.
struct TallyMark {
    unsigned int our_blocks = 0;
    AllocationCounts blocks;
    AllocationCounts maps;
};

// The comparison of a session: the std::deque, and what a line did to both.
class Comparison {
    StandardDeque standard_;
    TallyMark start_;
    // The layout and the facts as the last line left them.
    StandardLayout layout_;
    std::vector<std::string> facts_;
    bool drawn_ = true;

public:
    // A std::deque holding `ours`'s elements, pushed at the back in order;
    // the line under way counts what it allocated.
    explicit Comparison(const Deque& ours);

    StandardDeque& standard() { return standard_; }
    [[nodiscard]] const StandardDeque& standard() const { return standard_; }

    // Marks the start of a line, whose allocations the facts then count.
    void begin_line(const Deque& ours);
    // Finds the layout, drawing at most `most_held` held blocks, and says
    // what the command `text` did, in facts(): what it allocated and
    // released when it is one that `changes_memory` (a push, a pop, clear);
    // what reaching `located` costs, for locate; what stays valid after a
    // push, when it `pushed`.
    void end_line(const Deque& ours, const std::string& text, bool changes_memory,
                  const std::optional<unsigned int>& located, bool pushed, unsigned int most_held);
    [[nodiscard]] const StandardLayout& layout() const { return layout_; }
    // Leaves no layout and no facts, for a line whose could not be found for
    // want of memory; drawn() then says so.
    void forget() noexcept;
    // Whether the layout and the facts are those of the last line.
    [[nodiscard]] bool drawn() const { return drawn_; }
    // The comparison in words, a line each: blocks and bytes, what the line
    // allocated and released, what reaching a located position costs, and
    // what stays valid after a push.
    [[nodiscard]] const std::vector<std::string>& facts() const { return facts_; }
};

// "std::deque<int>: len 36, 1 block holding elements, 2 allocated".
std::string standard_summary(const StandardLayout& layout);

// What stands for the std::deque's drawing when it could not be made.
inline constexpr char standard_not_drawn[] = "std::deque<int>: not drawn, for want of memory";

// The blocks and bytes of both, in words.
std::vector<std::string> memory_facts(const Deque& ours, const StandardDeque& theirs, const StandardLayout& layout);

// What reaching `position` costs in both, after locate.
std::vector<std::string> reaching_facts(const Deque& ours, unsigned int position, const StandardDeque& theirs,
                                        const StandardLayout& layout);

// The std::deque drawn as text, a row a block, for a window of `width`
// columns (0: not known), then the facts, each line ended by a newline.
std::string draw_standard(const StandardLayout& layout, const std::vector<std::string>& facts, unsigned int width);

// "block 0", the place of a held block; "blocks 3 to 9,760 left out" for a run.
std::string place_text(const FoundBlock& block);

}  // namespace explore
#endif
