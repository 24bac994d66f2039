// Runs a program and records the CPU seconds it used, from its own
// accounting as the kernel reports it to the parent (wait4's resource
// usage), so that a script can compare the processes of a match.
//
//   cpu_time FILE LABEL... -- PROGRAM [ARGUMENT ...]
//
// When PROGRAM ends, one line "LABEL... USER_SECONDS SYSTEM_SECONDS" is
// appended to FILE (one write, so that several runs may share the file).
// SIGHUP, SIGINT, SIGQUIT and SIGTERM are passed on to PROGRAM.  The exit
// status is PROGRAM's, or 128 + the signal that ended it; 127 when it could
// not be started, 2 for a wrong command line.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

volatile sig_atomic_t child_pid = 0;

void pass_on(int sig) {
    if (child_pid > 0) {
        kill(static_cast<pid_t>(child_pid), sig);
    }
}

const int FORWARDED[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    int separator = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            separator = i;
            break;
        }
    }
    if (separator < 3 || separator + 1 >= argc) {
        std::fprintf(stderr, "Usage: %s FILE LABEL... -- PROGRAM [ARGUMENT ...]\n", argv[0]);
        return 2;
    }
    std::string label;
    for (int i = 2; i < separator; ++i) {
        label += argv[i];
        label += ' ';
    }

    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sa.sa_handler = pass_on;
    sa.sa_flags = SA_RESTART;
    for (int sig : FORWARDED) {
        sigaction(sig, &sa, nullptr);
    }

    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        return 127;
    }
    if (pid == 0) {
        struct sigaction dfl;
        std::memset(&dfl, 0, sizeof(dfl));
        dfl.sa_handler = SIG_DFL;
        for (int sig : FORWARDED) {
            sigaction(sig, &dfl, nullptr);
        }
        execvp(argv[separator + 1], argv + separator + 1);
        std::fprintf(stderr, "%s: cannot run %s: %s\n", argv[0], argv[separator + 1],
                     std::strerror(errno));
        _exit(127);
    }
    child_pid = pid;

    int status = 0;
    rusage usage;
    std::memset(&usage, 0, sizeof(usage));
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::perror("wait4");
            return 127;
        }
    }
    child_pid = 0;

    char line[512];
    const int n = std::snprintf(line, sizeof(line), "%s%.3f %.3f\n", label.c_str(),
                                seconds(usage.ru_utime), seconds(usage.ru_stime));
    const int fd = open(argv[1], O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0 || n <= 0 || write(fd, line, static_cast<size_t>(n)) != n) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[1], std::strerror(errno));
    }
    if (fd >= 0) {
        close(fd);
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 1;
}
