// Wall-clock instants and their differences.
#pragma once

#include <ctime>

struct timeval;

// A wall-clock instant with microsecond resolution.  Raw values given to the
// constructor may be out of range; they are normalised lazily on reading.
class Time_Stamp {
protected:
    mutable time_t second;
    mutable long u_second;

    // Carries whole seconds out of u_second so that it lies in 0..999999.
    const Time_Stamp& normalize() const;

public:
    // The difference of two instants; u_second is not kept in range and only
    // second * 1000000 + u_second counts.
    class Time_Diff {
    protected:
        time_t second;
        long u_second;

    public:
        Time_Diff(long sec = 0, long usec = 0) : second(sec), u_second(usec) {}
        void set(long sec, long usec) {
            second = sec;
            u_second = usec;
        }

        long usec() const;
        long msec() const;
        time_t sec() const;

        double sec_real() const;
        double msec_real() const;
        double usec_real() const;
        operator double() const { return sec_real(); }

        Time_Diff operator+(const Time_Diff& d) const;
        Time_Diff operator-(const Time_Diff& d) const;
    };

    Time_Stamp() : second(0), u_second(0) {}
    Time_Stamp(long sec, long usec) : second(sec), u_second(usec) {}
    explicit Time_Stamp(const timeval& tv);

    // Reads the system clock; returns 0, or -1 (and holds 0 s) on failure.
    int set_current_time();

    time_t sec() const { return normalize().second; }
    long usec() const { return normalize().u_second; }

    Time_Stamp forward_sec(long n) const;
    Time_Stamp forward_msec(long n) const;
    Time_Stamp forward_usec(long n) const;
    Time_Stamp backward_sec(long n) const;
    Time_Stamp backward_msec(long n) const;
    Time_Stamp backward_usec(long n) const;

    bool operator==(const Time_Stamp& t) const;
    bool operator!=(const Time_Stamp& t) const;
    bool operator<(const Time_Stamp& t) const;
    bool operator>(const Time_Stamp& t) const;

    // This instant minus t.
    Time_Diff operator-(const Time_Stamp& t) const;
};
