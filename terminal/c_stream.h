// A C stream (std::FILE*) as the buffer of an std::ostream, for the
// terminal that a line editor writes to through that C stream.
#ifndef TERMINAL_C_STREAM_H
#define TERMINAL_C_STREAM_H

#include <cstdio>
#include <streambuf>

namespace explore {

// Writes an std::ostream through a C stream, so that what the explorer
// writes to the terminal and what the line editor writes there through the
// same C stream keep their order. The C stream stays open.
class CStreamOutput : public std::streambuf {
public:
    explicit CStreamOutput(std::FILE* file) : file_(file) {}

protected:
    int_type overflow(int_type byte) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;

private:
    std::FILE* file_;
};

}  // namespace explore

#endif
