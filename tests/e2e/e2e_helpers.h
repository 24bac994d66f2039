// Small helpers shared by the end-to-end tests: free ports, counting in
// captured output, and the port a debug receiver listens on.
#pragma once

#include <cstddef>
#include <string>

#include "process_runner.h"

// A loopback UDP port that was free a moment ago.
int free_udp_port();

// How often `what` occurs in `text`, overlapping occurrences included.
std::size_t count_of(const std::string& text, const std::string& what);

// The port a started debug receiver reports on its standard error
// ("listening on PORT"), waiting up to two seconds; 0 when it reports none.
int debug_receiver_port(const Child_Process& debug_receiver);
