// A Deque and an iterator of the same names and fields as the library's,
// whose list of blocks is laid out as neither libstdc++'s nor libc++'s
// std::list: the debugger scripts must say that they cannot read the list,
// not that the queue or the iterator is invalid.
namespace {

struct Node {
    Node* forward = nullptr;
    Node* backward = nullptr;
};

struct OtherList {
    Node root;
};

struct OtherListIterator {
    Node* node = nullptr;
};

}  // namespace

struct DequeBlock {
    int data[10];
};

struct Deque {
    OtherList blocks;
    unsigned int len = 0;
    unsigned int nblocks = 0;
    unsigned int head_pos = 0;
    unsigned int tail_pos = 9;
};

template <bool IsConst>
struct DequeIterator {
    int* element = nullptr;
    int* slots_begin = nullptr;
    int* slots_end = nullptr;
    OtherListIterator block;
    const OtherList* blocks = nullptr;
};

// The breakpoint.
[[gnu::noinline]] void stop_for_debugger() { asm volatile("" ::: "memory"); }

int main() {
    [[maybe_unused]] Deque queue;
    [[maybe_unused]] DequeIterator<false> it;
    stop_for_debugger();
    return 0;
}
