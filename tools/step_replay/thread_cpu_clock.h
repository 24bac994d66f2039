// The calling thread's CPU time, for timing pieces of work in-process.
#pragma once

#include <ctime>

// Reads the calling thread's consumed CPU time in nanoseconds.  Unlike the
// wall clock it does not advance while the thread waits for a processor,
// so figures stay comparable on a loaded machine.
class Thread_Cpu_Clock {
public:
    static long long now_ns() {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
    }

    // The CPU time one reading adds to an interval (the median of many
    // back-to-back readings), to be taken off measured intervals.
    static long long reading_cost_ns();
};
