// sscanf's reading of a text for the few directives of the server's plainer
// messages, at a fraction of sscanf's cost.
#pragma once

#include <cstdio>

// quick_scan's answer when a plain reading might differ from sscanf's.
const int QUICK_SCAN_UNSURE = -2;

// Reads `text` against `format` as std::sscanf would, for formats made of
// blanks (any run of white space, none included), other literal characters
// and the conversions %d (int*), %ld (long*), %lf (double*), %Ns (char*, N
// the width) and %c (char*); `out` holds one pointer per conversion, in
// order.  Returns the number of conversions assigned, or QUICK_SCAN_UNSURE
// where sscanf could read otherwise: a number in another form than plain
// decimal digits with an optional sign and point, an integer that might not
// fit, a word longer than its width, a text ending before the first
// conversion, any other directive.  Conversions before that point have been
// assigned as sscanf assigns them.
int quick_scan(const char* text, const char* format, void* const* out);

// The same reading with sscanf for the texts quick_scan is unsure of.
template <class... Out>
int scan_text(const char* text, const char* format, Out*... out) {
    void* const pointers[] = {static_cast<void*>(out)...};
    const int n = quick_scan(text, format, pointers);
    return n != QUICK_SCAN_UNSURE ? n : std::sscanf(text, format, out...);
}
