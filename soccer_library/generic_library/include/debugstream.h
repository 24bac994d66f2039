// The process-wide trace stream.
#pragma once

#include <iostream>
#include <streambuf>

namespace Debug_Stream {

// A stream buffer that accepts no characters: every write through it fails
// and the text is dropped.
class nullbuf : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char_type*, std::streamsize) override { return 0; }
};

// A trace stream that either discards everything (inhibited) or writes to
// the standard output.  It starts inhibited.  Writers test the stream's state
// before formatting a trace: once a discarded write has failed the stream is
// no longer good, so later traces cost nothing.
class debugstream : public std::iostream {
protected:
    nullbuf null_buffer;

public:
    debugstream();
    ~debugstream() override = default;

    // true: discard everything; false: write to the standard output.  Either
    // way the error state is cleared.
    virtual void inhibit(bool flag);
    // Formats like printf onto the standard output and flushes it; returns the
    // number of characters written, or 0 (writing nothing) while inhibited.
    virtual int printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    bool inhibited() const { return rdbuf() == &null_buffer; }
};

// The one trace stream of the process.
extern debugstream dbg;

} // namespace Debug_Stream
