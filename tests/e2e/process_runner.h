// Runs a program as a child process for end-to-end tests, capturing its output.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// How a child process ended and what it wrote.
struct Process_Result {
    bool started = false;   // false when the program could not be executed
    bool timed_out = false; // killed because it outlived its time limit
    int exit_status = -1;   // exit status, or -1 when it did not exit normally
    int term_signal = 0;    // the signal that ended it, or 0
    std::string out;        // everything written to standard output
    std::string err;        // everything written to standard error
};

// A child process with standard input from /dev/null and both output streams
// collected by a reader thread, so a chatty child never blocks on a full pipe
// while the test does something else (such as running a second process).
class Child_Process {
public:
    Child_Process() = default;
    Child_Process(const Child_Process&) = delete;
    Child_Process& operator=(const Child_Process&) = delete;
    // Kills and reaps a child that is still running.
    ~Child_Process();

    // Starts program with args (argv[0] is the program path).  False when it
    // could not be started; the reason is on standard error.
    bool start(const std::string& program, const std::vector<std::string>& args);

    pid_t pid() const { return child; }
    bool running() const { return child > 0; }

    // Sends a signal to a running child; false when there is none.
    bool send_signal(int sig);

    // Waits until the child ends, killing it once limit has passed, and
    // returns how it ended with all its output.
    Process_Result wait(std::chrono::milliseconds limit);

    // Output collected so far (for waiting on a line a server prints).
    std::string output_so_far() const;
    std::string errors_so_far() const;

private:
    void read_output(int out_fd, int err_fd);

    pid_t child = -1;
    std::atomic<bool> stop_reading{false};
    std::thread reader;
    mutable std::mutex lock;
    std::string out;
    std::string err;
};

// Runs program with args to the end (at most limit) and returns the result.
Process_Result run_process(const std::string& program, const std::vector<std::string>& args,
                           std::chrono::milliseconds limit = std::chrono::seconds(10));
