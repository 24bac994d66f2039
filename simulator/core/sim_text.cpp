/*
 * Formats numbers by hand into the caller's string and leaves only unusual reals to snprintf.
 * Digits are produced from scaled integers, so rounding happens once, before the number is split
 * into whole part and fraction. sim_append_real and sim_append_fixed both use sim_append_int for
 * the whole part, and the quantising functions only compute values.
 */
#include "core/sim_text.h"

#include <cmath>
#include <cstdio>

void sim_append_int(std::string& out, long value) {
    char buf[24];
    char* end = buf + sizeof buf;
    char* p = end;
    // Negating as unsigned keeps the most negative long from overflowing.
    unsigned long u =
        value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        *--p = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (value < 0)
        *--p = '-';
    out.append(p, end);
}

void sim_append_real(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "0";
        return;
    }
    // Fast path: values below 1000 with at most three decimals (every distance,
    // direction and change the sensors report) fit in six significant digits.
    const double scaled = value * 1000.0;
    const double whole = std::rint(scaled);
    // The tolerance absorbs binary rounding error. -2.05 gives -2050 and is written as a sign, 2
    // and the digits 050 less the last zero; 12.3456 gives 12345.6 and goes to "%g".
    if (std::fabs(value) < 1000.0 && std::fabs(scaled - whole) < 1e-6) {
        long milli = static_cast<long>(whole);
        // An integer has no negative zero, so the sign comes from the original value.
        if (milli == 0) {
            out += std::signbit(value) ? "-0" : "0";
            return;
        }
        if (milli < 0) {
            out += '-';
            milli = -milli;
        }
        sim_append_int(out, milli / 1000);
        long frac = milli % 1000;
        if (frac != 0) {
            char digits[4] = {static_cast<char>('0' + frac / 100),
                              static_cast<char>('0' + frac / 10 % 10),
                              static_cast<char>('0' + frac % 10), 0};
            int n = 3;
            // Stops without a bounds check because frac is not 0.
            while (digits[n - 1] == '0')
                --n;
            out += '.';
            out.append(digits, n);
        }
        return;
    }
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%g", value);
    if (n > 0)
        out.append(buf, static_cast<std::size_t>(n) < sizeof buf ? n : sizeof buf - 1);
}

double sim_quantize(double value, double q) {
    return q * std::rint(value / q);
}

double sim_quantize_distance(double d, double log_step) {
    // The small addend keeps the logarithm finite at d = 0. With a log step of 0.1, d = 50 has
    // logarithm 3.912, which becomes 3.9, then 49.402 and finally 49.4.
    return sim_quantize(std::exp(sim_quantize(std::log(d + 1e-10), log_step)), 0.1);
}

void sim_append_fixed(std::string& out, double value, int decimals) {
    static const double scale[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    if (decimals < 0)
        decimals = 0;
    if (decimals > 6)
        decimals = 6;
    // Up to 1e12, scaling by at most 1e6 still fits a long long.
    if (!std::isfinite(value) || std::fabs(value) > 1e12) {
        sim_append_real(out, std::isfinite(value) ? value : 0.0);
        return;
    }
    // Rounding the whole scaled value lets carries through: 2.99996 at four decimals becomes 30000
    // units and is written 3.
    long long units = std::llround(value * scale[decimals]);
    if (units < 0) {
        out += '-';
        units = -units;
    }
    const long long div = static_cast<long long>(scale[decimals]);
    sim_append_int(out, static_cast<long>(units / div));
    long long frac = units % div;
    if (frac == 0)
        return;
    char digits[8];
    // Filling from the right keeps leading zeros: 3.05 at four decimals has frac 500, stored as
    // 0500 and cut to 05.
    for (int i = decimals - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + frac % 10);
        frac /= 10;
    }
    int n = decimals;
    while (n > 0 && digits[n - 1] == '0')
        --n;
    out += '.';
    out.append(digits, n);
}
