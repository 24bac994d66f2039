/*
 * Reports a failed assertion on stderr, then aborts, so it never returns.
 */
#include "internal_assert.h"

#include <cstdio>
#include <cstdlib>

void internal_assert_fail(const char* condition, const char* file, const char* function) {
    std::fprintf(stderr, "%s: %s: Assertion \"%s\" failed.\n", file, function, condition);
    std::fflush(stderr);
    std::abort();
}
