/*
 * Passes ostream output straight to the C stream without buffering of its own: single bytes go
 * through fputc, runs through fwrite, and flushes through fflush.
 */
#include "terminal/c_stream.h"

namespace explore {

CStreamOutput::int_type CStreamOutput::overflow(int_type byte) {
    if (traits_type::eq_int_type(byte, traits_type::eof())) {
        // EOF carries no byte to write, so it reports success without writing anything.
        return traits_type::not_eof(byte);
    }
    return std::fputc(byte, file_) == EOF ? traits_type::eof() : byte;
}

std::streamsize CStreamOutput::xsputn(const char* bytes, std::streamsize count) {
    return static_cast<std::streamsize>(std::fwrite(bytes, 1, static_cast<std::size_t>(count), file_));
}

int CStreamOutput::sync() { return std::fflush(file_) == 0 ? 0 : -1; }

}  // namespace explore
