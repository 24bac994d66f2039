#include "quick_scan.h"

#include <cstdlib>
#include <cstring>

namespace {

// White space as sscanf's blank directive and its conversions skip it (the
// C locale's isspace).
bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// Where a plain number may end without sscanf reading further into it.
bool ends_number(char c) {
    return c == '\0' || blank(c) || c == ')' || c == '(';
}

void skip_blanks(const char** p) {
    while (blank(**p)) {
        ++*p;
    }
}

// Most decimal digits an int and a long surely hold.
const int INT_DIGITS = 9;
const int LONG_DIGITS = 18;

// A plain integer at *p: an optional sign and at most max_digits digits.
// False when the text holds something sscanf might read otherwise.
bool read_integer(const char** p, int max_digits, long* value) {
    const char* q = *p;
    const bool negative = *q == '-';
    if (*q == '-' || *q == '+') {
        ++q;
    }
    long v = 0;
    int n = 0;
    while (digit(*q)) {
        if (++n > max_digits) {
            return false;
        }
        v = v * 10 + (*q - '0');
        ++q;
    }
    if (n == 0) {
        return false;
    }
    *value = negative ? -v : v;
    *p = q;
    return true;
}

// Powers of ten a double holds exactly.
const double EXACT_POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
const int MAX_EXACT_POWER = 22;
// Decimal digits whose integer a double holds exactly (below 2^53).
const int EXACT_DIGITS = 15;

// A plain real number at *p: an optional sign, digits and at most one
// point, followed by a blank, a parenthesis or the end.  strtod reads such a
// text exactly as sscanf's %lf does; a short one is computed directly: an
// exact integer divided by an exact power of ten is the correctly rounded
// value, strtod's own.
bool read_real(const char** p, double* value) {
    const char* q = *p;
    const bool negative = *q == '-';
    if (*q == '-' || *q == '+') {
        ++q;
    }
    int digits = 0;
    int fraction_digits = 0;
    bool point = false;
    long long mantissa = 0;
    for (;; ++q) {
        if (digit(*q)) {
            ++digits;
            if (digits <= EXACT_DIGITS) {
                mantissa = mantissa * 10 + (*q - '0');
            }
            if (point) {
                ++fraction_digits;
            }
        } else if (*q == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0 || !ends_number(*q)) {
        return false;
    }
    if (digits <= EXACT_DIGITS && fraction_digits <= MAX_EXACT_POWER) {
        const double v =
            static_cast<double>(mantissa) / EXACT_POWERS_OF_TEN[fraction_digits];
        *value = negative ? -v : v;
        *p = q;
        return true;
    }
    char* end = nullptr;
    *value = std::strtod(*p, &end);
    if (end != q) {
        return false;
    }
    *p = q;
    return true;
}

} // namespace

int quick_scan(const char* text, const char* format, void* const* out) {
    const char* p = text;
    int assigned = 0;
    // sscanf answers EOF when the text ends before the first conversion;
    // that and every doubtful case are left to sscanf.
    auto text_ended = [&assigned]() { return assigned == 0 ? QUICK_SCAN_UNSURE : assigned; };

    for (const char* f = format; *f != '\0'; ++f) {
        if (blank(*f)) {
            skip_blanks(&p);
            continue;
        }
        if (*f != '%') {
            if (*p == '\0') {
                return text_ended();
            }
            if (*p != *f) {
                return assigned;
            }
            ++p;
            continue;
        }

        ++f;
        int width = 0;
        while (digit(*f)) {
            width = width * 10 + (*f - '0');
            ++f;
        }
        const bool long_form = *f == 'l';
        if (long_form) {
            ++f;
        }
        const char conversion = *f;
        if (conversion == 'c' && width == 0 && !long_form) {
            if (*p == '\0') {
                return text_ended();
            }
            *static_cast<char*>(out[assigned++]) = *p++;
            continue;
        }
        if (!(conversion == 'd' || (conversion == 'f' && long_form) ||
              (conversion == 's' && width > 0 && !long_form)) ||
            (conversion != 's' && width != 0)) {
            return QUICK_SCAN_UNSURE;
        }
        skip_blanks(&p);
        if (*p == '\0') {
            return text_ended();
        }
        if (conversion == 'd') {
            long v;
            if (!read_integer(&p, long_form ? LONG_DIGITS : INT_DIGITS, &v)) {
                return QUICK_SCAN_UNSURE;
            }
            if (long_form) {
                *static_cast<long*>(out[assigned++]) = v;
            } else {
                *static_cast<int*>(out[assigned++]) = static_cast<int>(v);
            }
        } else if (conversion == 'f') {
            double v;
            if (!read_real(&p, &v)) {
                return QUICK_SCAN_UNSURE;
            }
            *static_cast<double*>(out[assigned++]) = v;
        } else {
            const char* start = p;
            while (*p != '\0' && !blank(*p)) {
                ++p;
            }
            const size_t n = static_cast<size_t>(p - start);
            if (n > static_cast<size_t>(width)) {
                return QUICK_SCAN_UNSURE;
            }
            char* word = static_cast<char*>(out[assigned++]);
            std::memcpy(word, start, n);
            word[n] = '\0';
        }
    }
    return assigned;
}
