#include "deque.h"

#include <iterator>
#include <ostream>

int& Deque::front() {
    assert(!empty());
    return blocks.front().data[head_pos];
}

int& Deque::back() {
    assert(!empty());
    return blocks.back().data[tail_pos];
}

int& Deque::operator[](int position) {
    // A negative position wraps to a value far above any size, so this one
    // comparison rejects it as well.
    const auto num = static_cast<unsigned int>(position);
    assert(num < len);
    auto block = blocks.begin();
    std::advance(block, block_no(num));
    return block->data[pos_in_block(num)];
}

// A new block is added before any field changes, so a failed allocation
// leaves the queue as it was.
// cppcheck-suppress constParameter ; the interface takes int&
void Deque::push_front(int& value) {
    if (head_pos == 0) {
        blocks.emplace_front();
        ++nblocks;
        head_pos = BLOCK_SIZE;
    }
    --head_pos;
    ++len;
    blocks.front().data[head_pos] = value;
}

// cppcheck-suppress constParameter ; the interface takes int&
void Deque::push_back(int& value) {
    if (tail_pos == BLOCK_SIZE - 1) {
        blocks.emplace_back();
        ++nblocks;
        tail_pos = 0;
    } else {
        ++tail_pos;
    }
    ++len;
    blocks.back().data[tail_pos] = value;
}

// Both removals release a block the moment its last element leaves, and an
// emptied queue takes the same field values as a new one.
void Deque::pop_front() {
    assert(!empty());
    --len;
    ++head_pos;
    if (head_pos == BLOCK_SIZE || empty()) {
        blocks.pop_front();
        --nblocks;
        head_pos = 0;
    }
    if (empty()) {
        tail_pos = BLOCK_SIZE - 1;
    }
}

void Deque::pop_back() {
    assert(!empty());
    --len;
    if (tail_pos == 0 || empty()) {
        blocks.pop_back();
        --nblocks;
        tail_pos = BLOCK_SIZE - 1;
    } else {
        --tail_pos;
    }
    if (empty()) {
        head_pos = 0;
    }
}

std::ostream& operator<<(std::ostream& out, const Deque& queue) {
    if (queue.empty()) {
        return out << "Q is empty\n";
    }
    // Only the first block starts after slot 0 and only the last one ends
    // before slot 9; every block between them is full.
    unsigned int block_index = 0;
    for (const DequeBlock& block : queue.blocks) {
        const unsigned int first_slot = block_index == 0 ? queue.head_pos : 0;
        const unsigned int last_slot = block_index + 1 == queue.nblocks ? queue.tail_pos : BLOCK_SIZE - 1;
        for (unsigned int slot = first_slot; slot <= last_slot; ++slot) {
            out << block.data[slot] << "  ";
        }
        out << std::endl;
        ++block_index;
    }
    return out;
}
