// Deque: a double-ended queue of int whose elements live in blocks of ten
// slots, the blocks held in order in a std::list.
//
//   push_front, push_back   O(1); adds a block only when the end block is full
//   emplace_front, _back    the same, returning the new element
//   pop_front, pop_back     O(1); releases a block the moment it empties
//   front, back             O(1)
//   begin, end, ++, --      O(1) a step: a full pass costs O(size + blocks)
//   operator[], at          O(position / 10): walks the list from the first
//                           block; operator[] asserts the position, at throws
//                           std::out_of_range. Both take a position of any
//                           integer type, 128-bit ones included, or of an
//                           unscoped enum, and never cut it to 32 bits
//   size, empty, max_size   O(1); max_size() is 2^31 - 1, so that every
//                           position fits the int of operator[], and a push
//                           onto a queue that holds that many throws
//                           std::length_error
//   resize                  O(change): pushes or pops at the back
//   assign, range and count
//   construction            O(size): a new queue, then swapped in. A count
//                           (Deque(count) makes count zeros) of any type that
//                           a position may have is taken whole: one above
//                           max_size(), or negative, throws
//                           std::length_error and changes nothing
//   clear                   O(blocks)
//   ==, !=, <, <=, >, >=    O(size): element by element, whatever the
//   (and <=> in C++20)      blocks
//   block_views             O(1) a step: each block with its occupied slots
//   place_of,               constexpr: the block and slot that hold a
//   first_block_count,      position, worked out from a queue's fields, and
//   first_position_of       the position a block starts with
//   operator<<              O(size): one line per block, so the layout shows
//
// How it differs from std::deque<int>:
//   - no block map: positional access walks the blocks, the far end of a
//     large queue costs as much to reach as a linked list of blocks. To visit
//     every element, iterate: a loop over operator[] walks from the first
//     block for every position;
//   - bidirectional iterators, not random-access ones: a jump of n positions
//     would walk n / 10 blocks;
//   - no spare blocks: an empty queue owns no memory, and a queue of n
//     elements holds at most n / 10 + 2 blocks;
//   - elements never move, so iterators to elements outlive pushes and pops
//     (see "Iterators" below);
//   - no insertion or erasure in the middle, resize only at the back, no
//     allocator, and the elements are int;
//   - preconditions are checked by assert in every build, a caller's
//     NDEBUG included: reading or removing from an empty queue, a
//     position out of range, or reading through an iterator that designates
//     no element (an empty queue's begin()), stops the process instead of
//     corrupting memory;
//   - size_type is 32 bits, but counts and positions of any integer type
//     (__int128 too) or unscoped enum are taken whole: none is ever cut to
//     its low 32 bits;
//   - BLOCK_SIZE, the number of slots in a block, is also a macro of
//     <sys/mount.h> and <linux/fs.h>: outside this header, spell it
//     Deque::block_size;
//   - the header defines the global names Deque, DequeBlock, DequeIterator,
//     DequeBlockView and BLOCK_SIZE.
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
// either end opens a new block on the next insertion.
//
// Iterators. Elements never move: a reference, pointer or iterator to an
// element stays valid, and keeps designating that element, for as long as
// the element is in the queue, whatever is pushed or popped at either end
// meanwhile. end() is the slot after the back element, so push_back,
// pop_back and whatever empties the queue invalidate it; push_front and
// pop_front keep it valid while the queue holds an element before and after.
// A move or a swap leaves the elements where they are, so references and
// pointers follow them into the other queue; iterators do not. Assigning a
// queue to itself, by copy or by move, changes nothing.
#ifndef DEQUE_H
#define DEQUE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <limits>
#include <list>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#if __cplusplus >= 202002L
#include <compare>
#endif

// The checks in this header belong to the queue's contract, so they must
// not depend on the includer's NDEBUG: assert is switched on for this header
// alone, which also keeps every inline function here the same in every file
// that includes it, and the includer's own setting is restored at the end.
#pragma push_macro("NDEBUG")
#undef NDEBUG
#include <cassert>

// <sys/mount.h> and <linux/fs.h> define BLOCK_SIZE as a macro. It is set
// aside while this header is read and restored after it, so the header
// compiles and means the same whichever of them comes first, and the system
// macro keeps its meaning for the includer.
#pragma push_macro("BLOCK_SIZE")
#undef BLOCK_SIZE

// The library is built with hidden visibility, so that a shared build
// exports what this marks and nothing else: Deque's members that are defined
// in the library, and the two operators declared at the end. The name is set
// aside like BLOCK_SIZE, so an includer's own macro of that name survives.
#pragma push_macro("BLOCK_DEQUE_EXPORT")
#undef BLOCK_DEQUE_EXPORT
#define BLOCK_DEQUE_EXPORT __attribute__((visibility("default")))

// Number of slots in every block.
inline constexpr unsigned int BLOCK_SIZE = 10;

// Marked as Deque is, whose list holds blocks: a type may be no more
// visible than the types of its fields.
struct BLOCK_DEQUE_EXPORT DequeBlock {
    // The slots. Only those between head_pos and tail_pos of the owning
    // queue hold elements; the rest are never read.
    int data[BLOCK_SIZE];

    // Leaves the slots unset on purpose: a new block is written one slot at
    // a time as elements arrive, so clearing it would be wasted work. It is
    // written out rather than defaulted because the list value-initialises
    // the blocks it adds, which zeroes them when the constructor is defaulted.
    // cppcheck-suppress uninitMemberVar ; unset on purpose, as said above
    DequeBlock() {}  // NOLINT(modernize-use-equals-default)

    // A block that holds `element` in `slot` before the list links it in,
    // so that a queue never counts a block whose element is still unwritten.
    // cppcheck-suppress uninitMemberVar ; the other slots are unset on purpose
    DequeBlock(unsigned int slot, int element) { data[slot] = element; }
};

// A bidirectional iterator over a queue's elements, mutable or const. It
// points at its element and steps along the slots, crossing to the
// neighbouring block only at a block's edge, so a step is one pointer
// increment and one comparison, as in a plain array, in either direction:
// it keeps both edges of its block for that. The queue's end is the slot
// after the back element, in the back element's block.
template <bool IsConst>
class DequeIterator {
    using Blocks = std::list<DequeBlock>;
    using BlockIterator = std::conditional_t<IsConst, Blocks::const_iterator, Blocks::iterator>;

public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = int;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<IsConst, const int*, int*>;
    using reference = std::conditional_t<IsConst, const int&, int&>;

private:
    // The element, or the slot after the back element for the end; null for
    // the end of an empty queue.
    pointer element = nullptr;
    // The first of its block's slots and the end of them, each kept so that
    // a step compares with it directly instead of working it out from the
    // block or from the other edge: worked out, it costs an instruction at
    // every step of a loop. A loop that steps one way keeps only the edge it
    // steps towards, so the other costs it nothing.
    pointer slots_begin = nullptr;
    pointer slots_end = nullptr;
    // The block that holds it.
    BlockIterator block{};
    // The queue's blocks, to tell its last block, where a step stops at the
    // end instead of crossing over, from the others.
    const Blocks* blocks = nullptr;

    friend class Deque;
    friend class DequeIterator<!IsConst>;

    // False for an iterator made by default or by an empty queue, the
    // iterators that designate no element and have no block to step in.
    [[nodiscard]] bool belongs_to_a_queue() const noexcept { return blocks != nullptr; }

    DequeIterator(pointer element_in_block, BlockIterator its_block, const Blocks* all_blocks) noexcept
        : element(element_in_block),
          slots_begin(std::begin(its_block->data)),
          slots_end(std::end(its_block->data)),
          block(its_block),
          blocks(all_blocks) {}

public:
    DequeIterator() = default;

    // A mutable iterator converts to a const one, not the other way round.
    template <bool WasConst, typename = std::enable_if_t<IsConst && !WasConst>>
    // cppcheck-suppress noExplicitConstructor ; implicit, as for every container
    // NOLINTNEXTLINE(google-explicit-constructor): implicit, as for every container
    DequeIterator(const DequeIterator<WasConst>& other) noexcept
        : element(other.element),
          slots_begin(other.slots_begin),
          slots_end(other.slots_end),
          block(other.block),
          blocks(other.blocks) {}

    // An iterator that designates no element at all (a default-constructed
    // one, or begin() or end() of an empty queue) fails the assertion instead
    // of reading through a null pointer. What is checked is `blocks`, null
    // exactly when element is: it never changes along a loop, so the
    // compiler can check it once before the loop instead of at every step.
    reference operator*() const noexcept {
        assert(belongs_to_a_queue());
        return *element;
    }
    pointer operator->() const noexcept {
        assert(belongs_to_a_queue());
        return element;
    }

    DequeIterator& operator++() noexcept {
        if (++element == slots_end && std::next(block) != blocks->end()) {
            ++block;
            slots_begin = std::begin(block->data);
            slots_end = std::end(block->data);
            element = slots_begin;
        }
        return *this;
    }

    // Stepping back needs a block to step within: an iterator with no
    // element fails the assertion, as for operator*. The check sits on the
    // path that crosses to the previous block, which a loop takes once a
    // block, and such an iterator takes that path too, since its element
    // and its first slot are both null. After the step the iterator is
    // known to belong to a queue, which spares the check of the operator*
    // that follows, as in reverse_iterator.
    DequeIterator& operator--() noexcept {
        if (element == slots_begin) {
            assert(belongs_to_a_queue());
            --block;
            slots_begin = std::begin(block->data);
            slots_end = std::end(block->data);
            element = slots_end;
        }
        --element;
        if (!belongs_to_a_queue()) {
            __builtin_unreachable();
        }
        return *this;
    }

    DequeIterator operator++(int) noexcept {
        DequeIterator before = *this;
        ++*this;
        return before;
    }

    DequeIterator operator--(int) noexcept {
        DequeIterator before = *this;
        --*this;
        return before;
    }

    // Every element has an address of its own, and the end's slot holds no element.
    friend bool operator==(const DequeIterator& a, const DequeIterator& b) noexcept { return a.element == b.element; }
    friend bool operator!=(const DequeIterator& a, const DequeIterator& b) noexcept { return !(a == b); }
};

// One block of a queue as the queue uses it: slots first_slot through
// last_slot hold elements, front to back; the other slots hold none and are
// never to be read.
struct DequeBlockView {
    // The block's ten slots.
    const DequeBlock& block;
    // Slot of the block's first element: head_pos in the first block, else 0.
    unsigned int first_slot;
    // Slot of the block's last element: tail_pos in the last block, else 9.
    unsigned int last_slot;

    [[nodiscard]] bool holds_element(unsigned int slot) const noexcept {
        return first_slot <= slot && slot <= last_slot;
    }
    [[nodiscard]] unsigned int element_count() const noexcept { return last_slot - first_slot + 1; }
};

class BLOCK_DEQUE_EXPORT Deque {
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

    // Lets the tests set `len` near its limit on a small queue; nothing else
    // defines it.
    friend struct DequeTestAccess;

    // What the range members take: input iterators, not integers.
    template <typename Iterator>
    using RequireInputIterator = std::enable_if_t<
        std::is_convertible_v<typename std::iterator_traits<Iterator>::iterator_category, std::input_iterator_tag>>;

    // What a count or a position is read as: the integer itself, or an
    // unscoped enum's underlying type, to which it converts implicitly. A
    // scoped enum converts to nothing, so it is no count (void), as for
    // std::deque.
    template <typename Number, bool = std::is_enum_v<Number>>
    struct IntegerOf {
        using type = Number;
    };
    template <typename Number>
    struct IntegerOf<Number, true> {
        using Underlying = std::underlying_type_t<Number>;
        using type = std::conditional_t<std::is_convertible_v<Number, Underlying>, Underlying, void>;
    };
    template <typename Number>
    using Integer = typename IntegerOf<Number>::type;

    // Every integer type but bool, which is no number, the 128-bit ones
    // included: std::is_integral leaves those out under -std=c++17.
    template <typename Number>
    static constexpr bool is_integer = (std::is_integral_v<Number> && !std::is_same_v<Number, bool>)
#ifdef __SIZEOF_INT128__
                                       || std::is_same_v<Number, __int128_t> || std::is_same_v<Number, __uint128_t>
#endif
        ;

    // Positions and counts are compared in the widest unsigned type, so that
    // none is cut before it is checked.
#ifdef __SIZEOF_INT128__
    using Widest = __uint128_t;
#else
    using Widest = unsigned long long;
#endif

    // The types that positions and counts are taken in, each checked whole:
    // integers and unscoped enums.
    template <typename Number>
    static constexpr bool is_count_or_position = is_integer<Integer<Number>>;

    // Such a type other than `Excluded`: the template members below take
    // those, and leave `Excluded` to the member written for it.
    template <typename Number, typename Excluded>
    using RequireOtherInteger = std::enable_if_t<is_count_or_position<Number> && !std::is_same_v<Number, Excluded>>;

public:
    using value_type = int;
    using size_type = unsigned int;
    using difference_type = std::ptrdiff_t;
    using reference = int&;
    using const_reference = const int&;
    using pointer = int*;
    using const_pointer = const int*;
    using iterator = DequeIterator<false>;
    using const_iterator = DequeIterator<true>;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    // BLOCK_SIZE under a name that no system macro takes.
    static constexpr unsigned int block_size = BLOCK_SIZE;

    // Where a position lives: the block that holds it, counted from the
    // first (0), and its slot in that block.
    struct Place {
        unsigned int block;
        unsigned int slot;
    };

    // The number of elements in the first block of a queue that holds
    // elements, from its fields: head_pos to tail_pos when it is the only
    // block, head_pos to the block's end otherwise. tail_pos is taken by
    // reference so that it is read only for a queue of one block: taken by
    // value, it is read on every call, which costs operator[] an
    // instruction under g++.
    [[nodiscard]] static constexpr unsigned int first_block_count(unsigned int nblocks, unsigned int head_pos,
                                                                  const unsigned int& tail_pos) noexcept {
        return nblocks == 1 ? tail_pos - head_pos + 1 : BLOCK_SIZE - head_pos;
    }

    // Whether position `num` lies in the first block of a queue whose first
    // block holds `len_in_head` elements: the test that place_of and the
    // member in_first_block share.
    [[nodiscard]] static constexpr bool in_first_block(unsigned int num, unsigned int len_in_head) noexcept {
        return num < len_in_head;
    }

    // Where position `num` lives, in a queue whose first block holds
    // `len_in_head` elements from slot `head_pos` on. This is the one place
    // the mapping is written: operator[] and at find their element by it,
    // the explorer's `locate` shows it worked through, and the debuggers'
    // scripts, which cannot call it, mirror it. Every block after the first
    // is full from slot 0, so past the first block a position falls into
    // blocks of BLOCK_SIZE counted from there. For example, with head_pos 5
    // in a queue of several blocks (len_in_head 5), position 4 is block 0,
    // slot 9; position 5 is block 1, slot 0; position 27 is block 3, slot 2.
    [[nodiscard]] static constexpr Place place_of(unsigned int num, unsigned int len_in_head,
                                                  unsigned int head_pos) noexcept {
        if (in_first_block(num, len_in_head)) {
            return {0, num + head_pos};
        }
        const unsigned int past_first_block = num - len_in_head;
        return {past_first_block / BLOCK_SIZE + 1, past_first_block % BLOCK_SIZE};
    }

    // The position of the first element of block `block`, the other way
    // round from place_of: 0 for the first block, then BLOCK_SIZE a block
    // after the first block's `len_in_head`.
    [[nodiscard]] static constexpr unsigned int first_position_of(unsigned int block,
                                                                  unsigned int len_in_head) noexcept {
        return block == 0 ? 0 : len_in_head + (block - 1) * BLOCK_SIZE;
    }

    Deque() = default;
    // The list releases every block that remains.
    ~Deque() = default;

    // Pushes the values at the back, in order.
    Deque(std::initializer_list<int> values) : Deque(values.begin(), values.end()) {}

    // Pushes every element of the range at the back, in order.
    template <typename InputIterator, typename = RequireInputIterator<InputIterator>>
    Deque(InputIterator first, InputIterator last) {
        for (; first != last; ++first) {
            push_back(static_cast<int>(*first));
        }
    }

    // `count` elements of value 0, as std::deque makes them; the count is
    // checked as for (count, value) below.
    explicit Deque(size_type count) : Deque(count, 0) {}
    template <typename Count, typename = RequireOtherInteger<Count, size_type>>
    explicit Deque(Count count) : Deque(checked_count(count), 0) {}

    // `count` copies of `value`; std::length_error when count > max_size().
    Deque(size_type count, const int& value);
    // The same for a count of any other integer type (std::size_t, long,
    // int, ...), taken whole: a negative count, or one above max_size(), is
    // std::length_error.
    template <typename Count, typename = RequireOtherInteger<Count, size_type>>
    Deque(Count count, const int& value) : Deque(checked_count(count), value) {}

    // A copy holds its own blocks, laid out as the original's.
    Deque(const Deque&) = default;

    // Takes over the blocks; the moved-from queue is left empty and usable.
    Deque(Deque&& other) noexcept
        : blocks(std::exchange(other.blocks, {})),
          len(std::exchange(other.len, 0)),
          nblocks(std::exchange(other.nblocks, 0)),
          head_pos(std::exchange(other.head_pos, 0)),
          tail_pos(std::exchange(other.tail_pos, BLOCK_SIZE - 1)) {}

    // The copy is made before anything here changes, so a failed copy leaves
    // this queue as it was. Assigning a queue to itself changes nothing, so
    // references and iterators into it stay valid.
    Deque& operator=(const Deque& other) {
        if (this != &other) {
            Deque copy(other);
            swap(copy);
        }
        return *this;
    }

    // Takes over the other queue's blocks and leaves it empty; this queue's
    // own blocks are released. Moving a queue into itself changes nothing.
    Deque& operator=(Deque&& other) noexcept {
        if (this != &other) {
            Deque taken(std::move(other));
            swap(taken);
        }
        return *this;
    }

    Deque& operator=(std::initializer_list<int> values) {
        assign(values);
        return *this;
    }

    // Each assign builds the new contents in a queue of its own first, so a
    // failure (std::bad_alloc, std::length_error) leaves this queue as it was.
    template <typename InputIterator, typename = RequireInputIterator<InputIterator>>
    void assign(InputIterator first, InputIterator last) {
        Deque fresh(first, last);
        swap(fresh);
    }
    template <typename Count, typename = std::enable_if_t<is_count_or_position<Count>>>
    void assign(Count count, const int& value) {
        Deque fresh(count, value);
        swap(fresh);
    }
    void assign(std::initializer_list<int> values) { assign(values.begin(), values.end()); }

    void swap(Deque& other) noexcept {
        blocks.swap(other.blocks);
        std::swap(len, other.len);
        std::swap(nblocks, other.nblocks);
        std::swap(head_pos, other.head_pos);
        std::swap(tail_pos, other.tail_pos);
    }
    friend void swap(Deque& a, Deque& b) noexcept { a.swap(b); }

    [[nodiscard]] size_type size() const noexcept { return len; }
    [[nodiscard]] bool empty() const noexcept { return len == 0; }
    // The largest size at which every position still fits the int that
    // operator[] takes: 2^31 - 1.
    [[nodiscard]] static constexpr size_type max_size() noexcept {
        return static_cast<size_type>(std::numeric_limits<int>::max());
    }

    // The ends. The queue must not be empty.
    int& front();
    int& back();
    [[nodiscard]] const int& front() const;
    [[nodiscard]] const int& back() const;

    // The element at a position counted from the front, 0 <= position < size().
    int& operator[](int position);
    const int& operator[](int position) const;
    // Out of line like the int form, so that a debugger's expression, which
    // can call only compiled members, finds a long position taken whole and
    // an unsigned or long long one ambiguous, never one cut to 32 bits.
    int& operator[](long position);
    const int& operator[](long position) const;

    // The same for a position of any other integer type (size_type,
    // std::size_t, long long, ...), so that indexing with one needs no
    // conversion.
    // A negative or too large position fails the same "num < len" check.
    template <typename Position, typename = RequireOtherInteger<Position, int>>
    int& operator[](Position position) {
        return (*this)[checked_position(position)];
    }
    template <typename Position, typename = RequireOtherInteger<Position, int>>
    const int& operator[](Position position) const {
        return (*this)[checked_position(position)];
    }

    // The element at a position, or std::out_of_range, naming the position
    // as given (4294967297, -1) and the size, when there is none.
    int& at(size_type position);
    [[nodiscard]] const int& at(size_type position) const;
    // Out of line for the same reason as operator[](long): with these, a
    // debugger's call takes an int, unsigned or long position whole, and
    // finds any other integer type ambiguous instead of cutting it.
    int& at(int position);
    [[nodiscard]] const int& at(int position) const;
    int& at(long position);
    [[nodiscard]] const int& at(long position) const;
    // The same for a position of any other integer type, never cut to the
    // 32 bits of size_type.
    template <typename Position, typename = RequireOtherInteger<Position, size_type>>
    int& at(Position position) {
        return at(position_for_at(position));
    }
    template <typename Position, typename = RequireOtherInteger<Position, size_type>>
    [[nodiscard]] const int& at(Position position) const {
        return at(position_for_at(position));
    }

    // The value is copied into the queue; `value` itself is never written.
    // The int& forms serve callers that pass a variable; the const forms take
    // constants, temporaries and the queue's own elements.
    void push_front(int& value);
    void push_back(int& value);
    void push_front(const int& value);
    void push_back(const int& value);

    // Push an element made from the arguments (none makes 0) and return it.
    template <typename... Arguments>
    int& emplace_front(Arguments&&... arguments) {
        push_front(make_element(std::forward<Arguments>(arguments)...));
        return front();
    }
    template <typename... Arguments>
    int& emplace_back(Arguments&&... arguments) {
        push_back(make_element(std::forward<Arguments>(arguments)...));
        return back();
    }

    // Remove an end element. The queue must not be empty.
    void pop_front();
    void pop_back();

    // Pushes copies of `value` (0 unless given) at the back, or pops the
    // back, until the queue holds `count` elements. A push that fails takes
    // back the ones made before it, so the queue is as it was.
    void resize(size_type count) { resize(count, 0); }
    void resize(size_type count, const int& value);
    // The same for a count of any other integer type, taken whole.
    template <typename Count, typename = RequireOtherInteger<Count, size_type>>
    void resize(Count count) {
        resize(checked_count(count), 0);
    }
    template <typename Count, typename = RequireOtherInteger<Count, size_type>>
    void resize(Count count, const int& value) {
        resize(checked_count(count), value);
    }

    // Releases every block: the queue is then exactly a new one.
    void clear() noexcept {
        blocks.clear();
        len = 0;
        nblocks = 0;
        head_pos = 0;
        tail_pos = BLOCK_SIZE - 1;
    }

    iterator begin() noexcept { return begin_of<iterator>(blocks); }
    iterator end() noexcept { return end_of<iterator>(blocks); }
    [[nodiscard]] const_iterator begin() const noexcept { return begin_of<const_iterator>(blocks); }
    [[nodiscard]] const_iterator end() const noexcept { return end_of<const_iterator>(blocks); }
    [[nodiscard]] const_iterator cbegin() const noexcept { return begin(); }
    [[nodiscard]] const_iterator cend() const noexcept { return end(); }
    reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    [[nodiscard]] const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    [[nodiscard]] const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }
    [[nodiscard]] const_reverse_iterator crbegin() const noexcept { return rbegin(); }
    [[nodiscard]] const_reverse_iterator crend() const noexcept { return rend(); }

    class BlockViews;
    // The blocks from first to last, each with the slots that hold elements:
    // the layout, read-only, for code that shows it.
    [[nodiscard]] BlockViews block_views() const noexcept;

    friend std::ostream& operator<<(std::ostream& out, const Deque& queue);

private:
    // A count or a position as the widest unsigned integer, and whether it
    // is negative: a negative one wraps to at least 2^127 (2^63 without
    // 128-bit integers), far above any size. A signed char is widened with
    // its sign on purpose, for the same end.
    template <typename Number>
    [[nodiscard]] static constexpr Widest widest(Number number) noexcept {
        return static_cast<Widest>(static_cast<Integer<Number>>(number));  // NOLINT(bugprone-signed-char-misuse)
    }
    template <typename Number>
    [[nodiscard]] static constexpr bool is_negative(Number number) noexcept {
        if constexpr (std::numeric_limits<Integer<Number>>::is_signed) {
            return static_cast<Integer<Number>>(number) < 0;
        } else {
            return false;
        }
    }

    template <typename Position>
    [[nodiscard]] int checked_position(Position position) const noexcept {
        const Widest num = widest(position);
        assert(num < len);
        return static_cast<int>(num);
    }

    // A count of any integer type as a size_type, or std::length_error, naming
    // the count as given, when it is negative or above max_size().
    template <typename Count>
    [[nodiscard]] static size_type checked_count(Count count) {
        const Widest whole = widest(count);
        if (is_negative(count)) {
            reject_negative_count(magnitude_of_negative(whole));
        }
        if (whole > max_size()) {
            reject_count_above_max_size(whole);
        }
        return static_cast<size_type>(whole);
    }

    // A position of any integer type, checked against the size before it is
    // narrowed: std::out_of_range, naming the position as given, when it is
    // negative or not below size().
    template <typename Position>
    [[nodiscard]] size_type position_for_at(Position position) const {
        const Widest whole = widest(position);
        if (is_negative(position)) {
            reject_position("-" + decimal(magnitude_of_negative(whole)));
        }
        if (whole >= len) {
            reject_position(decimal(whole));
        }
        return static_cast<size_type>(whole);
    }

    // The throws are marked cold and kept out of their callers, so that a
    // check costs one comparison and a message is built only when it is
    // thrown. They are defined here rather than in the library, which
    // exports its interface alone.
    [[noreturn, gnu::cold, gnu::noinline]] static void reject_negative_count(Widest magnitude) {
        throw std::length_error("Deque: a size of -" + decimal(magnitude) + " is negative");
    }
    [[noreturn, gnu::cold, gnu::noinline]] static void reject_count_above_max_size(Widest count) {
        throw std::length_error("Deque: a size of " + decimal(count) + " is above max_size() " + decimal(max_size()));
    }
    [[noreturn, gnu::cold, gnu::noinline]] void reject_position(const std::string& position) const {
        throw std::out_of_range("Deque::at: position " + position + " is not below the size " + decimal(len));
    }

    // The value of a negative number whose widest form is `wrapped`.
    [[nodiscard]] static constexpr Widest magnitude_of_negative(Widest wrapped) noexcept { return Widest{0} - wrapped; }

    // std::to_string has no 128-bit form.
    [[nodiscard]] static std::string decimal(Widest number) {
        std::string digits;
        do {
            digits.insert(digits.begin(), static_cast<char>('0' + number % 10));
            number /= 10;
        } while (number != 0);
        return digits;
    }

    static int make_element() noexcept { return 0; }
    template <typename Argument>
    static int make_element(Argument&& argument) {
        return static_cast<int>(std::forward<Argument>(argument));
    }

    // The front element, and the slot after the back element; an empty queue
    // has no slot, and its begin and end are equal.
    template <typename Iterator, typename List>
    [[nodiscard]] Iterator begin_of(List& list) const noexcept {
        const auto first = list.begin();
        const unsigned int first_slot = head_pos;
        return empty() ? Iterator{} : Iterator{&first->data[first_slot], first, &blocks};
    }
    //
    // end() is asked at every step of a loop written `it != queue.end()`:
    // its node and slot are read whether or not the queue is empty, so that
    // the compiler may read them once before the loop instead of at every
    // step behind the check for an empty queue. An empty list's end() steps
    // back onto itself in both standard libraries, and the value is not
    // used then; their checked modes, which refuse that step, take the
    // plain form.
    template <typename Iterator, typename List>
    [[nodiscard]] Iterator end_of(List& list) const noexcept {
#if defined(_GLIBCXX_DEBUG) || defined(_LIBCPP_DEBUG)
        return empty() ? Iterator{} : Iterator{&list.back().data[tail_pos] + 1, std::prev(list.end()), &blocks};
#else
        const auto last = std::prev(list.end());
        const unsigned int last_slot = tail_pos;
        return empty() ? Iterator{} : Iterator{&last->data[last_slot] + 1, last, &blocks};
#endif
    }

    // Positions, counted from the front, mapped to a block and a slot by
    // first_block_count and place_of above, applied to this queue's fields.
    // They are asked only while the queue holds elements.

    // Number of elements in the first block.
    [[nodiscard]] unsigned int len_in_head() const { return first_block_count(nblocks, head_pos, tail_pos); }

    [[nodiscard]] bool in_first_block(unsigned int num) const { return in_first_block(num, len_in_head()); }

    // 0-based number of the block holding the position.
    [[nodiscard]] unsigned int block_no(unsigned int num) const { return place_of(num, len_in_head(), head_pos).block; }

    // Slot of the position within its block.
    [[nodiscard]] unsigned int pos_in_block(unsigned int num) const {
        assert(num < len);
        return place_of(num, len_in_head(), head_pos).slot;
    }
};

// The range that Deque::block_views() returns. Each step yields a
// DequeBlockView; size() is the number of blocks.
class Deque::BlockViews {
public:
    class iterator {
    public:
        // Each step makes its view anew, so `reference` is a value: under
        // C++17's rules that is an input iterator, while C++20's concepts,
        // which allow it, see a forward iterator.
        using iterator_category = std::input_iterator_tag;
#if __cplusplus >= 202002L
        using iterator_concept = std::forward_iterator_tag;
#endif
        using value_type = DequeBlockView;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = DequeBlockView;

        iterator() = default;
        // cppcheck-suppress passedByValue ; an iterator is a value, passed as the standard library passes it
        iterator(const Deque* owner, std::list<DequeBlock>::const_iterator its_block, unsigned int its_index) noexcept
            : queue(owner), block(its_block), index(its_index) {}

        DequeBlockView operator*() const noexcept {
            const unsigned int first_slot = index == 0 ? queue->head_pos : 0;
            const unsigned int last_slot = index + 1 == queue->nblocks ? queue->tail_pos : BLOCK_SIZE - 1;
            return {*block, first_slot, last_slot};
        }
        iterator& operator++() noexcept {
            ++block;
            ++index;
            return *this;
        }
        iterator operator++(int) noexcept {
            iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const iterator& a, const iterator& b) noexcept { return a.block == b.block; }
        friend bool operator!=(const iterator& a, const iterator& b) noexcept { return !(a == b); }

    private:
        // The queue, for the slots of its end blocks.
        const Deque* queue = nullptr;
        // The block this step shows.
        std::list<DequeBlock>::const_iterator block{};
        // The block's number, 0 for the first.
        unsigned int index = 0;
    };

    explicit BlockViews(const Deque& owner) noexcept : queue(&owner) {}

    [[nodiscard]] iterator begin() const noexcept { return {queue, queue->blocks.begin(), 0}; }
    [[nodiscard]] iterator end() const noexcept { return {queue, queue->blocks.end(), queue->nblocks}; }
    [[nodiscard]] unsigned int size() const noexcept { return queue->nblocks; }
    [[nodiscard]] bool empty() const noexcept { return queue->nblocks == 0; }
    // The first and the last block, reached without a walk; only while the
    // queue holds elements.
    [[nodiscard]] DequeBlockView front() const noexcept {
        assert(!empty());
        return *begin();
    }
    [[nodiscard]] DequeBlockView back() const noexcept {
        assert(!empty());
        return *iterator{queue, std::prev(queue->blocks.end()), queue->nblocks - 1};
    }

private:
    // The queue whose blocks are shown.
    const Deque* queue;
};

inline Deque::BlockViews Deque::block_views() const noexcept { return BlockViews(*this); }

// Element by element: queues with the same elements are equal whatever
// their block layouts.
BLOCK_DEQUE_EXPORT bool operator==(const Deque& a, const Deque& b) noexcept;
inline bool operator!=(const Deque& a, const Deque& b) noexcept { return !(a == b); }

// Lexicographic, element by element, whatever the block layouts: queues can
// be sorted and used as keys of ordered containers.
inline bool operator<(const Deque& a, const Deque& b) noexcept {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}
inline bool operator>(const Deque& a, const Deque& b) noexcept { return b < a; }
inline bool operator<=(const Deque& a, const Deque& b) noexcept { return !(b < a); }
inline bool operator>=(const Deque& a, const Deque& b) noexcept { return !(a < b); }
#ifdef __cpp_lib_three_way_comparison
inline std::strong_ordering operator<=>(const Deque& a, const Deque& b) noexcept {
    return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
}
#endif

// Writes the queue one block per line, each element followed by two spaces
// and each line ended by std::endl; an empty queue writes "Q is empty\n".
BLOCK_DEQUE_EXPORT std::ostream& operator<<(std::ostream& out, const Deque& queue);

#pragma pop_macro("BLOCK_DEQUE_EXPORT")
#pragma pop_macro("BLOCK_SIZE")
#pragma pop_macro("NDEBUG")
// Hands assert back to the includer's NDEBUG.
#include <cassert>

#endif
