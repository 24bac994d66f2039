#include "debugstream.h"

#include <cstdarg>
#include <cstdio>

namespace Debug_Stream {

debugstream dbg;

debugstream::debugstream() : std::iostream(nullptr) {
    rdbuf(&null_buffer);
}

void debugstream::inhibit(bool flag) {
    rdbuf(flag ? static_cast<std::streambuf*>(&null_buffer) : std::cout.rdbuf());
    clear();
}

int debugstream::printf(const char* fmt, ...) {
    if (inhibited()) {
        return 0;
    }
    // Text already in the C++ buffer goes out first so that traces keep
    // their order.
    flush();
    va_list args;
    va_start(args, fmt);
    const int n = std::vfprintf(stdout, fmt, args);
    va_end(args);
    std::fflush(stdout);
    return n;
}

} // namespace Debug_Stream
