// Pauses of the agent.
#pragma once

// Performs every pause of the agent other than the waits for messages.
class Adjust_Sleep {
public:
    // Suspends the calling thread for usec microseconds; a signal that
    // interrupts the pause does not shorten it.
    static void usleep(unsigned int usec);
};
