// An allocator that counts what a standard container asks of it, so that
// the explorer can say what a std::deque<int> allocates without reading
// the library's private members. A std::deque<int> asks for two kinds of
// memory, told apart by the type allocated: its blocks, arrays of int, and
// its map, an array of pointers to blocks (int*). Every other type (a
// std::list's nodes) is counted as a node.
//
// Every copy and rebind of an allocator shares one tally, so that a
// container and the allocators it rebinds count into the same place; a
// container given an allocator with a tally of its own counts apart.
#ifndef EXPLORE_COUNTING_ALLOCATOR_H
#define EXPLORE_COUNTING_ALLOCATOR_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <type_traits>

namespace explore {

// What an allocation was for.
enum class AllocationKind { block, map, node };

// The counts of one kind of allocation since the tally began.
struct AllocationCounts {
    // Allocations made, and released.
    std::uint64_t allocations = 0;
    std::uint64_t releases = 0;
    // Bytes held now.
    std::uint64_t live_bytes = 0;
};

class AllocationTally {
    AllocationCounts blocks_;
    AllocationCounts maps_;
    AllocationCounts nodes_;
    // Every block held now: its address, and the ints it has room for. A
    // block's free slots are found from here, and the blocks that hold no
    // element.
    std::map<std::uintptr_t, std::size_t> live_blocks_;
    // The ints of the last block allocated, and the bytes of the last node.
    std::size_t last_block_ints_ = 0;
    std::size_t last_node_bytes_ = 0;

    AllocationCounts& counts(AllocationKind kind) {
        return kind == AllocationKind::block ? blocks_ : kind == AllocationKind::map ? maps_ : nodes_;
    }

public:
    void allocated(AllocationKind kind, const void* address, std::size_t count, std::size_t bytes) {
        if (kind == AllocationKind::block) {
            // Recorded first: when there is no memory to record it, the
            // caller releases the allocation and nothing is counted.
            live_blocks_.emplace(reinterpret_cast<std::uintptr_t>(address), count);
            last_block_ints_ = count;
        } else if (kind == AllocationKind::node) {
            last_node_bytes_ = bytes;
        }
        AllocationCounts& kind_counts = counts(kind);
        ++kind_counts.allocations;
        kind_counts.live_bytes += bytes;
    }

    void released(AllocationKind kind, const void* address, std::size_t bytes) {
        if (kind == AllocationKind::block) {
            live_blocks_.erase(reinterpret_cast<std::uintptr_t>(address));
        }
        AllocationCounts& kind_counts = counts(kind);
        ++kind_counts.releases;
        kind_counts.live_bytes -= bytes;
    }

    [[nodiscard]] const AllocationCounts& blocks() const { return blocks_; }
    [[nodiscard]] const AllocationCounts& maps() const { return maps_; }
    [[nodiscard]] const AllocationCounts& nodes() const { return nodes_; }
    [[nodiscard]] const std::map<std::uintptr_t, std::size_t>& live_blocks() const { return live_blocks_; }
    [[nodiscard]] std::size_t last_block_ints() const { return last_block_ints_; }
    [[nodiscard]] std::size_t last_node_bytes() const { return last_node_bytes_; }
};

template <typename T>
class CountingAllocator {
    template <typename U>
    friend class CountingAllocator;

    std::shared_ptr<AllocationTally> tally_;

    static constexpr AllocationKind kind = std::is_same_v<T, int>    ? AllocationKind::block
                                           : std::is_same_v<T, int*> ? AllocationKind::map
                                                                     : AllocationKind::node;

public:
    using value_type = T;
    // A container's copy gets an allocator of its own only when asked:
    // copying a container copies its allocator, and so its tally.
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    explicit CountingAllocator(std::shared_ptr<AllocationTally> tally) : tally_(std::move(tally)) {}
    // A move copies: a container moved from keeps counting into its tally,
    // libstdc++'s even allocating a new empty block for itself.
    CountingAllocator(const CountingAllocator& other) noexcept = default;
    CountingAllocator& operator=(const CountingAllocator& other) noexcept = default;
    ~CountingAllocator() = default;
    template <typename U>
    // A rebind converts implicitly, as the standard's allocators do.
    // NOLINTBEGIN(google-explicit-constructor)
    // cppcheck-suppress noExplicitConstructor
    CountingAllocator(const CountingAllocator<U>& other) : tally_(other.tally_) {}
    // NOLINTEND(google-explicit-constructor)

    T* allocate(std::size_t count) {
        auto* const memory = std::allocator<T>().allocate(count);
        try {
            tally_->allocated(kind, memory, count, count * sizeof(T));
        } catch (...) {
            std::allocator<T>().deallocate(memory, count);
            throw;
        }
        return memory;
    }

    void deallocate(T* memory, std::size_t count) noexcept {
        tally_->released(kind, memory, count * sizeof(T));
        std::allocator<T>().deallocate(memory, count);
    }

    [[nodiscard]] const AllocationTally& tally() const { return *tally_; }

    template <typename U>
    bool operator==(const CountingAllocator<U>& other) const {
        return tally_ == other.tally_;
    }
    template <typename U>
    bool operator!=(const CountingAllocator<U>& other) const {
        return tally_ != other.tally_;
    }
};

}  // namespace explore
#endif
