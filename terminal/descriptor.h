// Reading a file descriptor for the explorer: a script, a pipe or the keys
// typed at a terminal. Unlike the standard streams it tells a read error
// from the end of the input, and it waits for a descriptor in non-blocking
// mode instead of taking "nothing yet" for the end.
#ifndef TERMINAL_DESCRIPTOR_H
#define TERMINAL_DESCRIPTOR_H

#include <cstddef>
#include <streambuf>

#include "terminal/signals.h"

namespace explore {

// Reads what the descriptor has, up to `size` bytes; 0 at its end. A failed
// read throws std::system_error. With `typing`, it first waits for a key
// there, which answers Ctrl-C (LineInterrupted), Ctrl-Z and resizes.
std::size_t read_some(int descriptor, char* into, std::size_t size, TypingSignals* typing = nullptr);

// The bytes of a file descriptor, for an std::istream: a script, or
// standard input whatever it is. A failed read throws std::system_error.
// The descriptor stays open.
class DescriptorInput : public std::streambuf {
public:
    // With skip_byte_order_mark, a UTF-8 byte-order mark at the very start
    // is dropped, as the mark of the file's encoding and not a character of
    // its first line. With `typing`, each read waits as read_some does.
    explicit DescriptorInput(int descriptor, bool skip_byte_order_mark = false, TypingSignals* typing = nullptr);

protected:
    int_type underflow() override;

private:
    // The descriptor read.
    int descriptor_;
    // Whether nothing has been read yet and a byte-order mark is to be
    // dropped.
    bool at_marked_start_;
    // The signals to answer while a read waits for a key; null for input
    // that is not typed, which is read without them.
    TypingSignals* typing_;
    // The bytes read and not yet taken.
    char buffer_[4096] = {};
};

}  // namespace explore

#endif
