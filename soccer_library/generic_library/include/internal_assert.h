// Consistency checks that stay active in every build type.
#pragma once

// Writes the failed condition with its source file and function to the
// standard error stream and aborts the program.
[[noreturn]] void internal_assert_fail(const char* condition, const char* file,
                                       const char* function);

// Stops the program when an internal consistency condition does not hold.
// Unlike assert() it is not removed by NDEBUG.
#define INTERNAL_ASSERT(condition)                                                                 \
    ((condition) ? static_cast<void>(0) : internal_assert_fail(#condition, __FILE__, __func__))
