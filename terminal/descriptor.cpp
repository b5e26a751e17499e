/*
 * Reads bytes from a file descriptor for the explorer. read_some waits, through poll or through
 * TypingSignals, when a non-blocking descriptor has nothing yet, retries reads cut short by a
 * signal, and throws on any other error. DescriptorInput::underflow refills its buffer through
 * read_some and, on its first call only, drops a leading UTF-8 byte-order mark.
 */
#include "terminal/descriptor.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>

namespace explore {

namespace {

// Waits until a descriptor in non-blocking mode has bytes, its end or an
// error to read.
void wait_for_input(int descriptor) {
    pollfd ready{descriptor, POLLIN, 0};
    // A timeout of -1 waits with no limit; a wait cut short by a signal is simply started again.
    while (poll(&ready, 1, -1) < 0) {
        if (errno != EINTR) {
            throw std::system_error(errno, std::generic_category());
        }
    }
}

}  // namespace

std::size_t read_some(int descriptor, char* into, std::size_t size, TypingSignals* typing) {
    if (typing != nullptr) {
        typing->wait_for_key(descriptor);
    }
    while (true) {
        const ssize_t count = read(descriptor, into, size);
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        // A non-blocking descriptor with nothing yet is not at its end, so this waits for input
        // and reads again instead of returning 0.
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            typing != nullptr ? typing->wait_for_key(descriptor) : wait_for_input(descriptor);
        } else if (errno != EINTR) {
            throw std::system_error(errno, std::generic_category());
        }
    }
}

DescriptorInput::DescriptorInput(int descriptor, bool skip_byte_order_mark, TypingSignals* typing)
    : descriptor_(descriptor), at_marked_start_(skip_byte_order_mark), typing_(typing) {}

DescriptorInput::int_type DescriptorInput::underflow() {
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    std::size_t filled = 0;
    // At the start, enough bytes to tell whether they begin with the mark.
    do {
        // A read that returns only part of the mark, such as its first byte from a pipe, leads to
        // another read. Reading stops once three bytes are in, a byte differs from the mark, or
        // the input ends.
        const std::size_t count = read_some(descriptor_, buffer_ + filled, sizeof buffer_ - filled, typing_);
        if (count == 0) {
            break;
        }
        filled += count;
    } while (at_marked_start_ && filled < byte_order_mark.size() &&
             byte_order_mark.substr(0, filled) == std::string_view(buffer_, filled));
    std::size_t start = 0;
    if (at_marked_start_) {
        at_marked_start_ = false;
        // start is 3 only when the whole mark leads the buffer. An input shorter than the mark, or
        // one that only begins like it, is kept as it stands.
        start = std::string_view(buffer_, filled).substr(0, byte_order_mark.size()) == byte_order_mark
                    ? byte_order_mark.size()
                    : 0;
    }
    setg(buffer_, buffer_ + start, buffer_ + filled);
    if (filled == 0) {
        return traits_type::eof();
    }
    // When the buffer held nothing but the mark (a file of exactly those three bytes), this reads
    // again for what follows. at_marked_start_ is already false, so the call goes at most one
    // level deeper.
    return start == filled ? underflow() : traits_type::to_int_type(*gptr());
}

}  // namespace explore
