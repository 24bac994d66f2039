/*
 * Runs a child program through fork and exec, and gathers its two output streams on a thread of
 * its own. start() makes the pipes, learns through a third pipe whether exec worked and then
 * launches read_output(), which appends to out and err under lock. wait() polls for the child's
 * end, kills it at the deadline, raises stop_reading and joins the reader before copying the text.
 * The value of child drives the rest: above 0 there is a process to signal or reap, and -1 means
 * there is none.
 */
#include "process_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

// Closes a descriptor if it is open and marks it closed.
static void close_fd(int* fd) {
    if (*fd >= 0) {
        ::close(*fd);
        *fd = -1;
    }
}

// After wait() both steps are skipped. Otherwise the join is essential, since destroying a
// joinable std::thread ends the program and the reader still uses this object's members.
Child_Process::~Child_Process() {
    if (running()) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        child = -1;
    }
    stop_reading = true;
    if (reader.joinable()) {
        reader.join();
    }
}

bool Child_Process::start(const std::string& program, const std::vector<std::string>& args) {
    // Assigning a new thread to a joinable reader would terminate the program, so that case is
    // refused along with a running child.
    if (running() || reader.joinable()) {
        std::fprintf(stderr, "Child_Process: already used for %s\n", program.c_str());
        return false;
    }
    // The -1 values let the failure path call close_fd on pipes that were never created.
    int out_pipe[2] = {-1, -1};
    int err_pipe[2] = {-1, -1};
    int exec_pipe[2] = {-1, -1};
    // Close-on-exec drops the original descriptors in the new program, while the dup2 copies on 0,
    // 1 and 2 stay open.
    const int null_fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (null_fd < 0 || ::pipe2(out_pipe, O_CLOEXEC) != 0 || ::pipe2(err_pipe, O_CLOEXEC) != 0 ||
        ::pipe2(exec_pipe, O_CLOEXEC) != 0) {
        std::perror("Child_Process: pipe");
        for (int* fd : {&out_pipe[0], &out_pipe[1], &err_pipe[0], &err_pipe[1], &exec_pipe[0],
                        &exec_pipe[1]}) {
            close_fd(fd);
        }
        if (null_fd >= 0) {
            ::close(null_fd);
        }
        return false;
    }

    // Everything the child needs is prepared before fork: only
    // async-signal-safe calls are allowed between fork and exec.
    std::vector<std::string> arg_copy;
    arg_copy.push_back(program);
    arg_copy.insert(arg_copy.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // Pointers are taken only once arg_copy is complete, because later growth could move the
    // strings.
    for (std::string& a : arg_copy) {
        argv.push_back(&a[0]);
    }
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(null_fd, STDIN_FILENO);
        ::dup2(out_pipe[1], STDOUT_FILENO);
        ::dup2(err_pipe[1], STDERR_FILENO);
        ::execv(program.c_str(), argv.data());
        // Saved at once, before write can change errno.
        const int error = errno;
        ssize_t written = ::write(exec_pipe[1], &error, sizeof error);
        (void)written;
        ::_exit(127);
    }
    ::close(null_fd);
    // The parent must drop its write ends, or its reads would never see end of file and the exec
    // check below would block forever.
    close_fd(&out_pipe[1]);
    close_fd(&err_pipe[1]);
    close_fd(&exec_pipe[1]);
    if (pid < 0) {
        std::perror("Child_Process: fork");
        close_fd(&out_pipe[0]);
        close_fd(&err_pipe[0]);
        close_fd(&exec_pipe[0]);
        return false;
    }

    // The exec pipe closes without data when exec succeeded.
    int error = 0;
    ssize_t got;
    do {
        got = ::read(exec_pipe[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close_fd(&exec_pipe[0]);
    // A full int means exec failed and carries its errno; 0 bytes means the pipe closed on a
    // successful exec.
    if (got == static_cast<ssize_t>(sizeof error)) {
        ::waitpid(pid, nullptr, 0);
        std::fprintf(stderr, "Child_Process: cannot run %s: %s\n", program.c_str(),
                     std::strerror(error));
        close_fd(&out_pipe[0]);
        close_fd(&err_pipe[0]);
        return false;
    }

    child = pid;
    stop_reading = false;
    reader = std::thread(&Child_Process::read_output, this, out_pipe[0], err_pipe[0]);
    return true;
}

void Child_Process::read_output(int out_fd, int err_fd) {
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    std::string* sinks[2] = {&out, &err};
    char buf[4096];
    int open_count = 2;
    while (open_count > 0) {
        // The 50 ms timeout makes the loop look at stop_reading even when the child is silent.
        const int ready = ::poll(fds, 2, 50);
        if (ready < 0 && errno != EINTR) {
            break;
        }
        if (ready == 0 && stop_reading) {
            // The child is gone and nothing more is pending; a grandchild
            // that kept the pipes open must not hold the test up.
            break;
        }
        for (int k = 0; k < 2 && ready > 0; ++k) {
            // A hang-up also sets revents, and the read below then returns 0, which closes that
            // stream.
            if (fds[k].fd < 0 || fds[k].revents == 0) {
                continue;
            }
            const ssize_t n = ::read(fds[k].fd, buf, sizeof buf);
            if (n > 0) {
                std::lock_guard<std::mutex> guard(lock);
                sinks[k]->append(buf, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[k].fd);
                fds[k].fd = -1; // poll ignores negative descriptors
                --open_count;
            }
        }
    }
    for (pollfd& p : fds) {
        close_fd(&p.fd);
    }
}

bool Child_Process::send_signal(int sig) {
    // The running() test must come first: kill with -1 would signal every process the user may
    // signal.
    return running() && ::kill(child, sig) == 0;
}

Process_Result Child_Process::wait(std::chrono::milliseconds limit) {
    Process_Result result;
    if (!running()) {
        return result;
    }
    result.started = true;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        // With WNOHANG the call returns 0 while the child still runs. It comes before the deadline
        // test, so even a limit of 0 checks once for a child that has already ended.
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) {
            break;
        }
        if (done < 0 && errno != EINTR) {
            std::perror("Child_Process: waitpid");
            status = -1;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            result.timed_out = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The reader is told to stop only after the child is reaped, and joined before out and err are
    // copied, so output still in the pipes is collected first.
    child = -1;
    stop_reading = true;
    if (reader.joinable()) {
        reader.join();
    }
    // For example, "exit 3" gives exit_status 3 and term_signal 0, while a SIGKILL leaves
    // exit_status at -1 and sets term_signal to 9.
    if (status != -1 && WIFEXITED(status)) {
        result.exit_status = WEXITSTATUS(status);
    } else if (status != -1 && WIFSIGNALED(status)) {
        result.term_signal = WTERMSIG(status);
    }
    std::lock_guard<std::mutex> guard(lock);
    result.out = out;
    result.err = err;
    return result;
}

std::string Child_Process::output_so_far() const {
    // The reader may be appending at this moment, so a copy is made under the lock; it can end in
    // the middle of a line.
    std::lock_guard<std::mutex> guard(lock);
    return out;
}

std::string Child_Process::errors_so_far() const {
    std::lock_guard<std::mutex> guard(lock);
    return err;
}

Process_Result run_process(const std::string& program, const std::vector<std::string>& args,
                           std::chrono::milliseconds limit) {
    Child_Process process;
    if (!process.start(program, args)) {
        return Process_Result();
    }
    return process.wait(limit);
}
