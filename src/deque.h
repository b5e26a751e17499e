// Deque: a double-ended queue of int whose elements live in blocks of ten
// slots, the blocks held in order in a std::list.
//
//   push_front, push_back   O(1); adds a block only when the end block is full
//   pop_front, pop_back     O(1); releases a block the moment it empties
//   front, back             O(1)
//   operator[]              O(position / 10): walks the list from the first block
//   size, empty             O(1)
//   operator<<              O(size): one line per block, so the layout shows
//
// How it differs from std::deque<int>:
//   - no block map: positional access walks the blocks, the far end of a
//     large queue costs as much to reach as a linked list of blocks;
//   - no spare blocks: an empty queue owns no memory, and a queue of n
//     elements holds at most n / 10 + 2 blocks;
//   - no iterators, no insertion or erasure in the middle;
//   - preconditions are checked by assert in every build: reading or
//     removing from an empty queue, or a position out of range, stops the
//     process instead of corrupting memory.
//
// Layout of a queue of 24 elements in four blocks (+ holds an element,
// - a free slot; head_pos is the slot of the front element in the first
// block, tail_pos the slot of the back element in the last block):
//
//     first block      middle block     middle block     last block
//   [-------+++]     [++++++++++]     [++++++++++]     [+---------]
//           ^                                            ^
//       head_pos = 7                                 tail_pos = 0
//
// Every block between the first and the last is full, and no block is
// empty. An empty queue owns no block and has head_pos 0, tail_pos 9, so
// either end opens a new block on the next insertion. Elements never move:
// a reference to an element stays valid until that element is removed.
#ifndef DEQUE_H
#define DEQUE_H

#ifdef NDEBUG
#error "Deque checks its preconditions with assert; build it without NDEBUG."
#endif

#include <cassert>
#include <iosfwd>
#include <list>
#include <utility>

// Number of slots in every block.
inline constexpr unsigned int BLOCK_SIZE = 10;

struct DequeBlock {
    // The slots. Only those between head_pos and tail_pos of the owning
    // queue hold elements; the rest are never read.
    int data[BLOCK_SIZE];

    // Leaves the slots unset on purpose: a new block is written one slot at
    // a time as elements arrive, so clearing it would be wasted work. It is
    // written out rather than defaulted because the list value-initialises
    // the blocks it adds, which zeroes them when the constructor is defaulted.
    // cppcheck-suppress uninitMemberVar ; unset on purpose, as said above
    DequeBlock() {}  // NOLINT(modernize-use-equals-default)
};

class Deque {
    // The blocks, first block first, each held by value in its list node.
    std::list<DequeBlock> blocks;
    // Number of elements.
    unsigned int len = 0;
    // Number of blocks in `blocks`, kept here so that it is never counted.
    unsigned int nblocks = 0;
    // Slot of the front element in the first block; 0 when empty.
    unsigned int head_pos = 0;
    // Slot of the back element in the last block; BLOCK_SIZE - 1 when empty.
    unsigned int tail_pos = BLOCK_SIZE - 1;

public:
    Deque() = default;
    // The list releases every block that remains.
    ~Deque() = default;

    // A copy holds its own blocks, laid out as the original's.
    Deque(const Deque&) = default;

    // Takes over the blocks; the moved-from queue is left empty and usable.
    Deque(Deque&& other) noexcept
        : blocks(std::exchange(other.blocks, {})),
          len(std::exchange(other.len, 0)),
          nblocks(std::exchange(other.nblocks, 0)),
          head_pos(std::exchange(other.head_pos, 0)),
          tail_pos(std::exchange(other.tail_pos, BLOCK_SIZE - 1)) {}

    // Copy and move assignment in one: the copy is made before anything
    // here changes, so a failed copy leaves this queue as it was.
    Deque& operator=(Deque other) noexcept {
        swap(other);
        return *this;
    }

    void swap(Deque& other) noexcept {
        blocks.swap(other.blocks);
        std::swap(len, other.len);
        std::swap(nblocks, other.nblocks);
        std::swap(head_pos, other.head_pos);
        std::swap(tail_pos, other.tail_pos);
    }

    [[nodiscard]] unsigned int size() const { return len; }
    [[nodiscard]] bool empty() const { return len == 0; }

    // The ends. The queue must not be empty.
    int& front();
    int& back();

    // The element at a position counted from the front, 0 <= position < size().
    int& operator[](int position);

    // The value is copied into the queue; `value` itself is never written.
    void push_front(int& value);
    void push_back(int& value);

    // Remove an end element. The queue must not be empty.
    void pop_front();
    void pop_back();

    friend std::ostream& operator<<(std::ostream& out, const Deque& queue);

private:
    // Positions, counted from the front, mapped to a block and a slot.
    // They are asked only while the queue holds elements.

    // Number of elements in the first block.
    [[nodiscard]] unsigned int len_in_head() const {
        return nblocks == 1 ? tail_pos - head_pos + 1 : BLOCK_SIZE - head_pos;
    }

    [[nodiscard]] bool in_first_block(unsigned int num) const { return num < len_in_head(); }

    // 0-based number of the block holding the position.
    [[nodiscard]] unsigned int block_no(unsigned int num) const {
        return in_first_block(num) ? 0 : (num - len_in_head()) / BLOCK_SIZE + 1;
    }

    // Slot of the position within its block.
    [[nodiscard]] unsigned int pos_in_block(unsigned int num) const {
        assert(num < len);
        return in_first_block(num) ? num + head_pos : (num - len_in_head()) % BLOCK_SIZE;
    }
};

// Writes the queue one block per line, each element followed by two spaces
// and each line ended by std::endl; an empty queue writes "Q is empty\n".
std::ostream& operator<<(std::ostream& out, const Deque& queue);

#endif
