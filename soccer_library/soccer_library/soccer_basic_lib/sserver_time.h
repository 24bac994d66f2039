// A simulation time: the server cycle and the agent's steps within it.
#pragma once

#include <cstdint>

// A server cycle number with a count of decision steps taken while the
// server clock stood still at that cycle.
class SServer_Time {
public:
    SServer_Time() : main_step_count(-1), sub_step_count(0) {}
    SServer_Time(int32_t main) : main_step_count(main), sub_step_count(0) {}

    void set(int32_t main, int32_t sub) {
        main_step_count = main;
        sub_step_count = sub;
    }
    int32_t main_step() const { return main_step_count; }
    int32_t sub_step() const { return sub_step_count; }

    bool operator==(const SServer_Time& other) const {
        return main_step_count == other.main_step_count && sub_step_count == other.sub_step_count;
    }
    bool operator!=(const SServer_Time& other) const { return !(*this == other); }

protected:
    int32_t main_step_count;
    int32_t sub_step_count;
};
