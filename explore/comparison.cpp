/*
 * Measures a std::deque<int> next to the explorer's own Deque and turns what it finds into text.
 * StandardDeque gives the std::deque an allocator that records every block and map in a shared
 * AllocationTally, and layout() recovers the blocks by checking which elements lie next to each
 * other in memory and matching their addresses against the tally's live blocks. Comparison keeps
 * one such deque alongside ours. begin_line() takes a snapshot of the block counts and tallies
 * before a command runs, and end_line() compares against it to build the layout and the fact lines
 * that draw_standard() then prints.
 */
#include "explore/comparison.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <list>

#include "explore/locate.h"
#include "explore/wrap.h"

namespace explore {

namespace {

// Columns of a block's bar: as many as fit the window, within these.
constexpr unsigned int most_bar_columns = 32;
constexpr unsigned int fewest_bar_columns = 4;

// "1 block", "3 blocks".
std::string counted(std::uint64_t count, const std::string& one, const std::string& many) {
    // Counts are grouped and pluralised, so counted(1234, "block", "blocks") gives "1,234 blocks".
    return grouped(count) + " " + (count == 1 ? one : many);
}

// The elements from `first` on, before `end`, that lie one after another
// in memory: a block's worth at most, since a block ends where they stop
// doing so. Walked with the deque's iterator, whose step is the cheapest.
unsigned int run_from_front(const StandardDeque::Container& deque, unsigned int first, unsigned int end) {
    // `first` must be below `end`, since the element at `first` is read before any check.
    auto element = deque.begin() + first;
    const int* previous = &*element;
    unsigned int count = 1;
    // `first + count < end` is tested before `&*element`, so the iterator is never dereferenced at
    // the deque's end.
    for (++element; first + count < end && &*element == previous + 1; ++element, ++count) {
        previous = &*element;
    }
    return count;
}

// The same, ending at `end` - 1 and going no further back than `first`.
unsigned int run_from_back(const StandardDeque::Container& deque, unsigned int first, unsigned int end) {
    // `end` must be above `first`: the element at `end` - 1 is read unchecked. The walk stops at
    // `first`, or where an element's address plus one is not the next element's address.
    auto element = deque.begin() + (end - 1);
    const int* next = &*element;
    unsigned int count = 1;
    while (end - count > first) {
        --element;
        if (&*element + 1 != next) {
            break;
        }
        next = &*element;
        ++count;
    }
    return count;
}

// A run of elements, first position and count.
struct Run {
    unsigned int first = 0;
    unsigned int count = 0;
};

// The block the allocator handed out that holds `element`: its address and
// its ints. The element must lie in a live block.
std::pair<std::uintptr_t, std::size_t> block_holding(const AllocationTally& tally, const int* element) {
    // live_blocks() maps each block's start address to its size in ints. upper_bound finds the
    // first block starting after the element, and stepping back one gives the last block starting
    // at or before it.
    const auto address = reinterpret_cast<std::uintptr_t>(element);
    auto found = tally.live_blocks().upper_bound(address);
    assert(found != tally.live_blocks().begin());
    --found;
    assert(address < found->first + found->second * sizeof(int));
    return *found;
}

// Whether the `capacity` elements from `first` on fill one block exactly:
// the first lies at its start, the last at its end, one after the other.
bool fills_a_block(const StandardDeque::Container& deque, const AllocationTally& tally, unsigned int first,
                   unsigned int capacity) {
    // Needs `first + capacity` to be at most the deque's size, since the element at `first +
    // capacity - 1` is read.
    const int* const start = &deque[first];
    const auto block = block_holding(tally, start);
    return block.first == reinterpret_cast<std::uintptr_t>(start) && block.second == capacity &&
           &deque[first + capacity - 1] == start + (capacity - 1);
}

}  // namespace

// The choice is made by macros that each library's own headers define, so it names the library
// this program was built with.
std::string standard_library_name() {
#if defined(_LIBCPP_VERSION)
    return "libc++";
#elif defined(__GLIBCXX__)
    return "libstdc++";
#else
    return "the standard library";
#endif
}

unsigned int standard_block_capacity() {
    // Measured once, on the first call. Pushing one element into an empty deque makes it allocate
    // a block, and the tally's record of that block gives the capacity.
    static const unsigned int capacity = [] {
        StandardDeque measured;
        measured.deque().push_back(0);
        return static_cast<unsigned int>(measured.tally().last_block_ints());
    }();
    return capacity;
}

std::size_t our_block_bytes() {
    // Allocating one list node of DequeBlock through a counting allocator gives the node's full
    // size, so the bytes include the list's own links as well as the block. It is measured once.
    static const std::size_t bytes = [] {
        const auto tally = std::make_shared<AllocationTally>();
        std::list<DequeBlock, CountingAllocator<DequeBlock>> blocks{CountingAllocator<DequeBlock>(tally)};
        blocks.emplace_back();
        return tally->last_node_bytes();
    }();
    return bytes;
}

// Commas are put in from the right, three digits apart. For 1234567, a comma goes in at 4 and then
// at 1, giving "1,234,567". The signed index goes negative for fewer than four digits, which ends
// the loop.
std::string grouped(std::uint64_t number) {
    std::string digits = std::to_string(number);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return digits;
}

// Only exact multiples are given in larger units: 2048 gives "2 KiB", 1048576 gives "1 MiB", and
// 1536 stays "1,536 bytes".
std::string bytes_text(std::uint64_t bytes) {
    constexpr std::uint64_t kib = 1024;
    if (bytes >= kib * kib && bytes % (kib * kib) == 0) {
        return grouped(bytes / (kib * kib)) + " MiB";
    }
    if (bytes >= kib && bytes % kib == 0) {
        return grouped(bytes / kib) + " KiB";
    }
    return counted(bytes, "byte", "bytes");
}

std::string standard_capacity_text() {
    const unsigned int capacity = standard_block_capacity();
    return standard_library_name() + ": " + grouped(capacity) + " ints a block (" + bytes_text(capacity * sizeof(int)) +
           ")";
}

// The deque's allocator shares tally_, so each block and map the deque allocates or releases is
// counted there.
StandardDeque::StandardDeque() : tally_(std::make_shared<AllocationTally>()), deque_(CountingAllocator<int>(tally_)) {}

// The copy gets its own fresh tally, made by the default constructor, rather than sharing the
// source's.
StandardDeque::StandardDeque(const StandardDeque& other) : StandardDeque() {
    // The front element's offset in its block is made again by pushing
    // that many elements before it and popping them: pops within a block
    // release nothing, in either library.
    const unsigned int offset = other.deque_.empty() ? 0 : other.layout(1).blocks.front().free_before;
    for (unsigned int slot = 0; slot < offset; ++slot) {
        deque_.push_back(0);
    }
    deque_.insert(deque_.end(), other.deque_.begin(), other.deque_.end());
    for (unsigned int slot = 0; slot < offset; ++slot) {
        deque_.pop_front();
    }
}

StandardDeque& StandardDeque::operator=(const StandardDeque& other) {
    // The copy is finished before anything in *this is replaced, and is then moved in.
    StandardDeque copy(other);
    *this = std::move(copy);
    return *this;
}

// Runs of adjacent elements are taken from both ends, at least one from each. The front gets the
// larger half of most_held: for 5, that is three runs at the front and two at the back, and 0
// still gives one and one.
StandardLayout StandardDeque::layout(unsigned int most_held) const {
    StandardLayout found;
    found.size = static_cast<unsigned int>(deque_.size());
    found.capacity = standard_block_capacity();
    found.allocated_blocks = static_cast<unsigned int>(tally_->live_blocks().size());
    std::vector<Run> front;
    std::vector<Run> back;
    unsigned int first = 0;
    unsigned int end = found.size;
    const unsigned int front_most = std::max(1U, (most_held + 1) / 2);
    const unsigned int back_most = std::max(1U, most_held / 2);
    while (first < end && front.size() < front_most) {
        front.push_back({first, run_from_front(deque_, first, end)});
        first += front.back().count;
    }
    while (first < end && back.size() < back_most) {
        const unsigned int count = run_from_back(deque_, first, end);
        end -= count;
        back.push_back({end, count});
    }
    // Between the blocks drawn every block is full: a std::deque keeps its
    // elements in one run of blocks, and only the first and the last may
    // have free slots. The edges relied on are checked: the run between
    // starts a block and ends one, and holds a whole number of blocks.
    // Should a check fail, the run is scanned after all.
    unsigned int between = 0;
    const unsigned int capacity = found.capacity;
    // When the front and back runs meet (first == end), nothing lies between them. Otherwise, with
    // a capacity of 128 and 256 elements between, both edge blocks must start and end exactly for
    // the two blocks to be counted without walking them.
    const bool full =
        first == end || ((end - first) % capacity == 0 && fills_a_block(deque_, *tally_, first, capacity) &&
                         fills_a_block(deque_, *tally_, end - capacity, capacity));
    if (full) {
        between = (end - first) / capacity;
    } else {
        // On the fallback scan, each remaining run is appended to front, so held_blocks and the
        // drawing include all of them.
        for (unsigned int at = first; at < end; at += front.back().count) {
            front.push_back({at, run_from_front(deque_, at, end)});
        }
    }
    found.held_blocks = static_cast<unsigned int>(front.size() + back.size()) + between;
    unsigned int place = 0;
    // before is the run's start slot within its block, and after is what is left of the block. A
    // run of 28 elements starting at slot 100 of a 128-int block gives before 100 and after 0.
    const auto add_held = [&](const Run& run) {
        const auto block = block_holding(*tally_, &deque_[run.first]);
        const auto before = static_cast<unsigned int>(
            (reinterpret_cast<std::uintptr_t>(&deque_[run.first]) - block.first) / sizeof(int));
        const auto after = static_cast<unsigned int>(block.second) - before - run.count;
        found.blocks.push_back({FoundBlock::Kind::held, place++, run.first, run.count, before, after});
    };
    std::for_each(front.begin(), front.end(), add_held);
    if (between > 0) {
        // A left_out entry counts blocks, not elements, and place skips past all of them so the
        // blocks after it keep their true numbers.
        found.blocks.push_back({FoundBlock::Kind::left_out, place, first, between, 0, 0});
        place += between;
    }
    // Back runs were found from the end, so they are added in reverse to keep positions rising.
    std::for_each(back.rbegin(), back.rend(), add_held);
    // Blocks allocated beyond those holding elements are listed as spares, numbered from 0 among
    // themselves.
    for (unsigned int spare = found.held_blocks; spare < found.allocated_blocks; ++spare) {
        found.blocks.push_back({FoundBlock::Kind::spare, spare - found.held_blocks, 0, 0, 0, 0});
    }
    return found;
}

// `position` must be below the deque's size. Within a left_out entry, the block is found by
// division. With place 2, first_position 60 and capacity 128, position 300 gives 2 + 240 / 128 =
// 3. The slot always comes from the element's address.
StandardDeque::Place StandardDeque::place_of(unsigned int position, const StandardLayout& layout) const {
    Place place;
    for (const FoundBlock& block : layout.blocks) {
        if (block.kind == FoundBlock::Kind::held && position >= block.first_position &&
            position - block.first_position < block.count) {
            place.block = block.place;
        } else if (block.kind == FoundBlock::Kind::left_out && position >= block.first_position &&
                   position - block.first_position < block.count * layout.capacity) {
            place.block = block.place + (position - block.first_position) / layout.capacity;
        }
    }
    const int* const element = &deque_[position];
    place.slot = static_cast<unsigned int>(
        (reinterpret_cast<std::uintptr_t>(element) - block_holding(*tally_, element).first) / sizeof(int));
    return place;
}

Comparison::Comparison(const Deque& ours) : start_{static_cast<unsigned int>(ours.block_views().size()), {}, {}} {
    // The line that starts the comparison counts what making the std::deque
    // and filling it allocated.
    standard_.deque().insert(standard_.deque().end(), ours.begin(), ours.end());
}

void Comparison::begin_line(const Deque& ours) {
    // This snapshot is what end_line() compares against, so it must be taken before the command
    // changes either deque.
    start_ = {
        static_cast<unsigned int>(ours.block_views().size()), standard_.tally().blocks(), standard_.tally().maps()};
}

namespace {

// "opened 3 blocks", "released 1 block", "opened and released no block".
std::string our_change(unsigned int before, unsigned int after) {
    if (after > before) {
        return "opened " + counted(after - before, "block", "blocks");
    }
    if (after < before) {
        return "released " + counted(before - after, "block", "blocks");
    }
    return "opened and released no block";
}

// "allocated 1 block and 1 map, released 1 map", "allocated and released nothing".
std::string standard_change(const TallyMark& start, const AllocationTally& tally) {
    // Gives an empty string when both counts are zero, which lets the caller leave out that half.
    const auto part = [](std::uint64_t blocks, std::uint64_t maps) {
        std::string text = blocks > 0 ? counted(blocks, "block", "blocks") : "";
        if (maps > 0) {
            text += (text.empty() ? "" : " and ") + counted(maps, "map", "maps");
        }
        return text;
    };
    // These are differences from the snapshot. One block and one map allocated, plus one map
    // released, reads "allocated 1 block and 1 map, released 1 map".
    const std::string allocated =
        part(tally.blocks().allocations - start.blocks.allocations, tally.maps().allocations - start.maps.allocations);
    const std::string released =
        part(tally.blocks().releases - start.blocks.releases, tally.maps().releases - start.maps.releases);
    if (allocated.empty() && released.empty()) {
        return "allocated and released nothing";
    }
    return (allocated.empty() ? "" : "allocated " + allocated) + (!allocated.empty() && !released.empty() ? ", " : "") +
           (released.empty() ? "" : "released " + released);
}

}  // namespace

void Comparison::end_line(const Deque& ours, const std::string& text, bool changes_memory,
                          const std::optional<unsigned int>& located, bool pushed, unsigned int most_held) {
    // drawn_ stays false if any of the steps below throws, so a half-built layout is not marked as
    // drawn.
    drawn_ = false;
    layout_ = standard_.layout(most_held);
    facts_ = memory_facts(ours, standard_, layout_);
    const auto our_blocks = static_cast<unsigned int>(ours.block_views().size());
    if (changes_memory) {
        facts_.push_back(text + ": Deque " + our_change(start_.our_blocks, our_blocks) + "; std::deque " +
                         standard_change(start_, standard_.tally()));
    }
    if (located) {
        const std::vector<std::string> reaching = reaching_facts(ours, *located, standard_, layout_);
        facts_.insert(facts_.end(), reaching.begin(), reaching.end());
    }
    drawn_ = true;
    if (pushed) {
        facts_.emplace_back(
            "after a push, references to elements stay valid in both; Deque's iterators too, while the standard "
            "says a push invalidates every iterator of a std::deque");
    }
}

// Clears what end_line() built. layout_.capacity and start_ are left as they are.
void Comparison::forget() noexcept {
    drawn_ = false;
    layout_.blocks.clear();
    layout_.size = 0;
    layout_.held_blocks = 0;
    layout_.allocated_blocks = 0;
    facts_.clear();
}

std::string standard_summary(const StandardLayout& layout) {
    // Reads like "std::deque<int>: len 1,000, 9 blocks holding elements, 10 allocated".
    return "std::deque<int>: len " + grouped(layout.size) + ", " +
           counted(layout.held_blocks, "block holding elements", "blocks holding elements") + ", " +
           grouped(layout.allocated_blocks) + " allocated";
}

std::vector<std::string> memory_facts(const Deque& ours, const StandardDeque& theirs, const StandardLayout& layout) {
    const auto our_blocks = static_cast<std::uint64_t>(ours.block_views().size());
    const AllocationTally& tally = theirs.tally();
    const std::uint64_t map_bytes = tally.maps().live_bytes;
    // The map's live bytes divided by the size of a pointer give how many slots it holds.
    const std::string map = map_bytes == 0 ? "no map"
                                           : "a map of " + counted(map_bytes / sizeof(int*), "pointer", "pointers") +
                                                 ", " + bytes_text(map_bytes);
    // Our bytes are the block count times one measured list node, so they include the links.
    return {"Deque: " + counted(our_blocks, "block", "blocks") + " of " + std::to_string(BLOCK_SIZE) + " ints, " +
                counted(our_blocks * our_block_bytes(), "byte", "bytes") + " (" +
                counted(our_block_bytes(), "byte", "bytes") + " a block, list links included)",
            "std::deque: " + counted(layout.allocated_blocks, "block", "blocks") + " of " + grouped(layout.capacity) +
                " ints, " + counted(tally.blocks().live_bytes, "byte", "bytes") + ", and " + map};
}

std::vector<std::string> reaching_facts(const Deque& ours, unsigned int position, const StandardDeque& theirs,
                                        const StandardLayout& layout) {
    // block_no from locate() is the number of list blocks Deque passes to reach the position.
    const Location location = locate(ours, position);
    const StandardDeque::Place place = theirs.place_of(position, layout);
    return {"reaching position " + grouped(position) + ": Deque steps over " +
                counted(location.block_no, "block", "blocks") + " of its list, one after another",
            "std::deque: no walk; position " + grouped(position) + " is in its block " + grouped(place.block) +
                ", slot " + grouped(place.slot) +
                ", found by arithmetic on its map in constant time, as the standard requires of operator[]"};
}

std::string place_text(const FoundBlock& block) {
    switch (block.kind) {
        case FoundBlock::Kind::held: return "block " + grouped(block.place);
        case FoundBlock::Kind::spare: return "spare block";
        case FoundBlock::Kind::left_out:
            return "blocks " + grouped(block.place) + " to " + grouped(block.place + block.count - 1) + " left out";
    }
    // Reached only for a kind other than the three handled above.
    return "";
}

std::string draw_standard(const StandardLayout& layout, const std::vector<std::string>& facts, unsigned int width) {
    // Left-out entries are printed on their own line without a bar, so only the other entries set
    // the width used to line up the bars.
    std::size_t widest_place = 0;
    for (const FoundBlock& block : layout.blocks) {
        if (block.kind != FoundBlock::Kind::left_out) {
            widest_place = std::max(widest_place, place_text(block).size());
        }
    }
    // "  block 12 [" and "] 0 to 35, 42 free before, 50 after": room for
    // 34 columns of text after the bar before it narrows.
    constexpr unsigned int text_after_bar = 34;
    // The rest of a line is the 2-column indent, the place text, " [", "]" and the text after the
    // bar. With a width of 100 and "block 12", others is 47, leaving 53 columns, which is clamped
    // to 32. A width of 40 leaves nothing and gets 4.
    const auto others = static_cast<unsigned int>(2 + widest_place + 2 + 1) + text_after_bar;
    const unsigned int columns =
        width == 0 ? most_bar_columns
                   : std::clamp(width > others ? width - others : 0U, fewest_bar_columns, most_bar_columns);
    std::string text = standard_summary(layout) + "\n";
    for (const FoundBlock& block : layout.blocks) {
        const std::string place = place_text(block);
        if (block.kind == FoundBlock::Kind::left_out) {
            text += "  ... ";
            text += place;
            text += '\n';
            continue;
        }
        std::string bar(columns, '.');
        for (unsigned int column = 0; column < columns; ++column) {
            // The slots the column stands for; it is drawn held when any is.
            const auto first = static_cast<unsigned int>(std::uint64_t{column} * layout.capacity / columns);
            const auto last = static_cast<unsigned int>(std::uint64_t{column + 1} * layout.capacity / columns);
            const unsigned int held_first = block.free_before;
            const unsigned int held_end = block.free_before + block.count;
            // This is an overlap test of two half-open ranges, so a column is marked as soon as
            // any of its slots holds an element.
            if (std::max(first, held_first) < std::min(std::max(last, first + 1), held_end)) {
                bar[column] = '#';
            }
        }
        text += "  ";
        text += place;
        text += std::string(widest_place - place.size(), ' ');
        text += " [" + bar + "] ";
        if (block.kind == FoundBlock::Kind::spare) {
            text += "allocated, holds no element\n";
            continue;
        }
        // Gives, for example, "0 to 35, 92 free before, 0 after".
        text += grouped(block.first_position) + " to " + grouped(block.first_position + block.count - 1) + ", " +
                grouped(block.free_before) + " free before, " + grouped(block.free_after) + " after\n";
    }
    for (const std::string& fact : facts) {
        text += fact;
        text += '\n';
    }
    // The whole text, fact lines included, goes through fitted_to_width() with the same width as
    // the bars.
    return fitted_to_width(text, width);
}

}  // namespace explore
