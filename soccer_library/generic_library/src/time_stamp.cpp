/*
 * Does arithmetic and comparison on times held as seconds plus microseconds. Shifted stamps are
 * formed from the raw fields and then brought to 0 to 999999 microseconds, and comparisons
 * normalise both sides first. Const methods may do this because it changes the representation, not
 * the time. Subtracting two stamps gives a signed Time_Diff, whose accessors combine both fields
 * into one total.
 */
#include "time_stamp.h"

#include <cstdio>
#include <sys/time.h>

namespace {
constexpr long USEC_PER_SEC = 1000000;

Time_Stamp shifted(time_t sec, long usec, long d_sec, long d_usec) {
    // The sum may leave the microsecond range for a moment: 900000 plus 200000 gives 1100000,
    // which becomes one more second and 100000.
    Time_Stamp t(sec + d_sec, usec + d_usec);
    t.sec(); // normalises the copy
    return t;
}
} // namespace

Time_Stamp::Time_Stamp(const timeval& tv) : second(tv.tv_sec), u_second(tv.tv_usec) {}

const Time_Stamp& Time_Stamp::normalize() const {
    if (u_second > USEC_PER_SEC - 1 || u_second < 0) {
        // Whole seconds at once rather than one per loop turn, so that a
        // large raw value does not cost a long loop.
        second += u_second / USEC_PER_SEC;
        u_second %= USEC_PER_SEC;
        // Division truncates towards zero, so a negative value leaves a negative remainder and
        // needs a borrow: -1500000 gives -1 and -500000, then -2 and 500000.
        if (u_second < 0) {
            u_second += USEC_PER_SEC;
            second -= 1;
        }
    }
    return *this;
}

// On failure the stamp is set to zero, not left at its old value, and -1 is returned.
int Time_Stamp::set_current_time() {
    timeval tv;
    if (gettimeofday(&tv, nullptr) != 0) {
        std::perror("gettimeofday");
        second = 0;
        u_second = 0;
        return -1;
    }
    second = tv.tv_sec;
    u_second = tv.tv_usec;
    return 0;
}

Time_Stamp Time_Stamp::forward_sec(long n) const {
    return shifted(second, u_second, n, 0);
}
Time_Stamp Time_Stamp::forward_msec(long n) const {
    return shifted(second, u_second, 0, n * 1000);
}
Time_Stamp Time_Stamp::forward_usec(long n) const {
    return shifted(second, u_second, 0, n);
}
Time_Stamp Time_Stamp::backward_sec(long n) const {
    return shifted(second, u_second, -n, 0);
}
Time_Stamp Time_Stamp::backward_msec(long n) const {
    return shifted(second, u_second, 0, -n * 1000);
}
Time_Stamp Time_Stamp::backward_usec(long n) const {
    return shifted(second, u_second, 0, -n);
}

bool Time_Stamp::operator==(const Time_Stamp& t) const {
    // One instant can have several raw forms, such as 1 s + 1000000 us and 2 s + 0 us, which must
    // compare equal.
    normalize();
    t.normalize();
    return second == t.second && u_second == t.u_second;
}

bool Time_Stamp::operator!=(const Time_Stamp& t) const {
    return !(*this == t);
}

bool Time_Stamp::operator<(const Time_Stamp& t) const {
    normalize();
    t.normalize();
    if (second != t.second) {
        return second < t.second;
    }
    return u_second < t.u_second;
}

bool Time_Stamp::operator>(const Time_Stamp& t) const {
    return t < *this;
}

// The microsecond difference may be negative: 2 s 100000 us minus 1 s 900000 us gives 1 and
// -800000, which usec() totals to 200000.
Time_Stamp::Time_Diff Time_Stamp::operator-(const Time_Stamp& t) const {
    return Time_Diff(static_cast<long>(second - t.second), u_second - t.u_second);
}

// The integer accessors form the total in 64 bits so that long intervals do
// not overflow where long is 32 bits wide.
long Time_Stamp::Time_Diff::usec() const {
    return static_cast<long>(static_cast<long long>(second) * USEC_PER_SEC + u_second);
}

// The division truncates towards zero, so -1500 microseconds give -1.
long Time_Stamp::Time_Diff::msec() const {
    return static_cast<long>((static_cast<long long>(second) * USEC_PER_SEC + u_second) / 1000);
}

time_t Time_Stamp::Time_Diff::sec() const {
    return static_cast<time_t>((static_cast<long long>(second) * USEC_PER_SEC + u_second) /
                               USEC_PER_SEC);
}

double Time_Stamp::Time_Diff::sec_real() const {
    return static_cast<double>(second) + u_second / 1000000.0;
}

double Time_Stamp::Time_Diff::msec_real() const {
    return sec_real() * 1000.0;
}

double Time_Stamp::Time_Diff::usec_real() const {
    return sec_real() * 1000000.0;
}

Time_Stamp::Time_Diff Time_Stamp::Time_Diff::operator+(const Time_Diff& d) const {
    const long s = u_second + d.u_second;
    // The carry goes into the seconds: 700000 + 600000 gives one second and 300000.
    return Time_Diff(static_cast<long>(second + d.second) + s / USEC_PER_SEC, s % USEC_PER_SEC);
}

Time_Stamp::Time_Diff Time_Stamp::Time_Diff::operator-(const Time_Diff& d) const {
    const long u = u_second - d.u_second;
    const long s = static_cast<long>(second - d.second);
    // Borrows one second: 3 s 200000 us minus 1 s 500000 us has u = -300000 and s = 2, giving 1 s
    // 700000 us.
    if (u < 0) {
        return Time_Diff(s - 1, u + USEC_PER_SEC);
    }
    return Time_Diff(s, u);
}
