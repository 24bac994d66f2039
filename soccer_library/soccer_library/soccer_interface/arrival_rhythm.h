// The rhythm in which the server's body senses arrive: the usual interval
// between two of them and how much that interval varies.
#pragma once

#include <deque>

#include "time_stamp.h"

// Keeps the intervals between the last arrivals of a periodic message (the
// body sense, one per server cycle) and judges from them the length of a
// cycle on the local clock and whether the network delivers on time.  Both
// are medians, so a lost message (one interval of two cycles) or a single
// late one moves neither.
class Arrival_Rhythm {
public:
    Arrival_Rhythm();

    // One arrival of the message at `stamp` (local time, not before the
    // previous one).
    void add(const Time_Stamp& stamp);

    // Enough intervals are in to judge the rhythm.
    bool known() const { return intervals.size() >= MIN_INTERVALS; }
    // The median of the recent intervals; DEFAULT_INTERVAL_USEC until known.
    long usual_interval_usec() const;
    // The median change from one interval to the next; 0 until known.  On a
    // quiet network it stays within the scheduling noise of the two
    // processes; delivery delays that vary show in it at once.
    long variation_usec() const;
    // The arrivals are too irregular to time anything by them: the variation
    // exceeded MAX_STEADY_VARIATION_USEC and has not yet fallen back to
    // STEADY_AGAIN_VARIATION_USEC.  The gap between the two keeps a few
    // chance runs of similar delays on a bad network from passing for a
    // quiet one.
    bool irregular() const { return unsteady; }

    // Intervals kept (the most recent ones).
    static const unsigned WINDOW = 9;
    // Intervals needed before the rhythm counts as known.
    static const unsigned MIN_INTERVALS = 3;
    // The server's cycle of 100 ms, assumed until the arrivals tell.
    static const long DEFAULT_INTERVAL_USEC = 100000;
    // The variation up to which arrivals count as regular: the width of the
    // narrowest band of arrival delays that the view steering tells apart.
    static const long MAX_STEADY_VARIATION_USEC = 5000;
    // Once irregular, the variation down to which arrivals count as regular
    // again.
    static const long STEADY_AGAIN_VARIATION_USEC = 2500;

private:
    bool have_last;
    Time_Stamp last;
    std::deque<long> intervals;
    bool unsteady;
};
