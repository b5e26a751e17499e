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

int& Deque::front() {
    assert(!empty());
    return blocks.front().data[head_pos];
}

int& Deque::back() {
    assert(!empty());
    return blocks.back().data[tail_pos];
}

const int& Deque::front() const {
    assert(!empty());
    return blocks.front().data[head_pos];
}

const int& Deque::back() const {
    assert(!empty());
    return blocks.back().data[tail_pos];
}

int& Deque::operator[](int position) {
    const Deque& self = *this;
    return const_cast<int&>(self[position]);
}

const int& Deque::operator[](int position) const {
    // Widened to 64 bits, a negative position wraps to at least 2^64 - 2^31,
    // far above any 32-bit size, so this one comparison rejects every
    // negative position whatever the size of the queue.
    const auto num = static_cast<unsigned long long>(position);
    assert(num < len);
    const auto in_range = static_cast<unsigned int>(num);
    const unsigned int slot = pos_in_block(in_range);
    if (in_first_block(in_range)) {
        return blocks.front().data[slot];
    }
    return std::next(blocks.begin(), block_no(in_range))->data[slot];
}

// The check and a new block come before any field changes, so a push that
// throws leaves the queue as it was. The value is read before the block is
// added, since it may be an element of this queue. The element is written
// before the fields change (a new block arrives in the list already holding
// it), so that a debugger stopped inside a push sees either the queue before
// or one that holds the new element in full, never a counted slot that is
// still unwritten.
void Deque::push_front(const int& value) {
    check_room_for_one_more(len);
    const int copy = value;
    if (head_pos == 0) {
        blocks.emplace_front(BLOCK_SIZE - 1, copy);
        ++nblocks;
        head_pos = BLOCK_SIZE - 1;
    } else {
        blocks.front().data[head_pos - 1] = copy;
        --head_pos;
    }
    ++len;
}

void Deque::push_back(const int& value) {
    check_room_for_one_more(len);
    const int copy = value;
    if (tail_pos == BLOCK_SIZE - 1) {
        blocks.emplace_back(0, copy);
        ++nblocks;
        tail_pos = 0;
    } else {
        blocks.back().data[tail_pos + 1] = copy;
        ++tail_pos;
    }
    ++len;
}

// cppcheck-suppress constParameter ; the interface takes int&
void Deque::push_front(int& value) { push_front(std::as_const(value)); }

// cppcheck-suppress constParameter ; the interface takes int&
void Deque::push_back(int& value) { push_back(std::as_const(value)); }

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
    // The block views say which slots of each block hold elements, so the
    // listing shows the layout exactly as every other reader of it sees it.
    for (const DequeBlockView view : queue.block_views()) {
        for (unsigned int slot = view.first_slot; slot <= view.last_slot; ++slot) {
            out << view.block.data[slot] << "  ";
        }
        out << std::endl;
    }
    return out;
}

bool operator==(const Deque& a, const Deque& b) noexcept {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
