// The queue's preconditions are checked by the asserts below in every build;
// the build compiles this file with NDEBUG undefined, and a build that did not
// would silently drop them.
#ifdef NDEBUG
#error "deque.cpp checks the queue's preconditions with assert: compile it with NDEBUG undefined"
#endif

#include "deque.h"

#include <algorithm>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <tuple>

int& Deque::operator[](long position) { return (*this)[checked_position(position)]; }

const int& Deque::operator[](long position) const { return (*this)[checked_position(position)]; }

int& Deque::at(int position) { return at(position_for_at(position)); }

const int& Deque::at(int position) const { return at(position_for_at(position)); }

int& Deque::at(long position) { return at(position_for_at(position)); }

const int& Deque::at(long position) const { return at(position_for_at(position)); }

int& Deque::at(size_type position) {
    const Deque& self = *this;
    return const_cast<int&>(self.at(position));
}

const int& Deque::at(size_type position) const {
    if (position >= len) {
        reject_position(decimal(position));
    }
    return (*this)[static_cast<int>(position)];
}

namespace {

// Kept out of line and marked cold, so that the check costs a push one
// comparison and the throw stays out of the push's code.
[[noreturn, gnu::cold, gnu::noinline]] void throw_length_error(const char* what) { throw std::length_error(what); }

// Throws std::length_error when a queue of `size` elements cannot take one more.
void check_room_for_one_more(Deque::size_type size) {
    if (size == Deque::max_size()) {
        throw_length_error("Deque: a push onto a queue of max_size() elements");
    }
}

}  // namespace

// Checked first, so that an impossible size throws before any block is taken.
Deque::Deque(size_type count, const int& value) {
    const size_type allowed = checked_count(count);
    const int copy = value;
    for (size_type pushed = 0; pushed < allowed; ++pushed) {
        push_back(copy);
    }
}

void Deque::resize(size_type count, const int& value) {
    const size_type allowed = checked_count(count);
    // `value` may be an element that the pops below remove.
    const int copy = value;
    while (len > allowed) {
        pop_back();
    }
    const size_type old_len = len;
    try {
        while (len < allowed) {
            push_back(copy);
        }
    } catch (...) {
        while (len > old_len) {
            pop_back();
        }
        throw;
    }
}

// The check and the new block come before any field changes, so a push that
// throws leaves the queue as it was. The block arrives in the list with the
// element already in its slot, and the fields change after it: the queue is
// counted as holding the element only once the element is there.
void Deque::push_front_in_new_block(int value) {
    check_room_for_one_more(len);
    // The inline push comes here only for a full front block once the size
    // is checked; an empty queue has head_pos 0 and tail_pos 9 already.
    assert(head_pos == 0);
    blocks.emplace_front(BLOCK_SIZE - 1, value);
    ++nblocks;
    head_pos = BLOCK_SIZE - 1;
    ++len;
}

void Deque::push_back_in_new_block(int value) {
    check_room_for_one_more(len);
    assert(tail_pos == BLOCK_SIZE - 1);
    blocks.emplace_back(0, value);
    ++nblocks;
    tail_pos = 0;
    ++len;
}

// Both release a block the moment its last element leaves, and an emptied
// queue takes the same field values as a new one.
void Deque::pop_front_block() noexcept {
    blocks.pop_front();
    --nblocks;
    head_pos = 0;
    if (len == 1) {
        tail_pos = BLOCK_SIZE - 1;
    }
    --len;
}

void Deque::pop_back_block() noexcept {
    blocks.pop_back();
    --nblocks;
    tail_pos = BLOCK_SIZE - 1;
    if (len == 1) {
        head_pos = 0;
    }
    --len;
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

bool operator==(const Deque& a, const Deque& b) noexcept {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

namespace {

// Programs linked with a shared build of version 1.1, where these members
// were defined in the library, call them by their symbols: taking their
// addresses here has the compiler emit a copy of each, which the library
// exports beside the rest of the interface.
[[gnu::used]] const auto kept_for_earlier_programs = std::make_tuple(
    static_cast<int& (Deque::*)()>(&Deque::front), static_cast<int& (Deque::*)()>(&Deque::back),
    static_cast<const int& (Deque::*)() const>(&Deque::front), static_cast<const int& (Deque::*)() const>(&Deque::back),
    static_cast<int& (Deque::*)(int)>(&Deque::operator[]),
    static_cast<const int& (Deque::*)(int) const>(&Deque::operator[]),
    static_cast<void (Deque::*)(int&)>(&Deque::push_front), static_cast<void (Deque::*)(int&)>(&Deque::push_back),
    static_cast<void (Deque::*)(const int&)>(&Deque::push_front),
    static_cast<void (Deque::*)(const int&)>(&Deque::push_back), &Deque::pop_front, &Deque::pop_back);

}  // namespace
