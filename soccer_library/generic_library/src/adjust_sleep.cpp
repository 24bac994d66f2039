/*
 * Sleeps for the given number of microseconds, resuming with the time left after each signal.
 */
#include "adjust_sleep.h"

#include <cerrno>
#include <ctime>

void Adjust_Sleep::usleep(unsigned int usec) {
    timespec remaining;
    remaining.tv_sec = usec / 1000000;
    remaining.tv_nsec = static_cast<long>(usec % 1000000) * 1000;
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}
