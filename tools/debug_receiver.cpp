// A minimal debug server: listens on a UDP port and writes every datagram it
// receives, one per line, to a file or to the standard output.  A datagram is
// written up to its first NUL byte; a line feed or carriage return inside it
// is written \n or \r and any other control character \xHH, so that one
// datagram is always one line.
//
//   debug_receiver PORT [FILE]
//
// PORT 0 picks a free port.  Once bound it writes "listening on PORT" to the
// standard error stream.  It runs until it is interrupted or terminated.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

static volatile sig_atomic_t stop_requested = 0;

static void request_stop(int) {
    stop_requested = 1;
}

// Writes one datagram as one line.
static void write_line(const char* data, size_t size, FILE* out) {
    for (size_t i = 0; i < size && data[i] != '\0'; ++i) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        if (c == '\n') {
            std::fputs("\\n", out);
        } else if (c == '\r') {
            std::fputs("\\r", out);
        } else if (c < 0x20 || c == 0x7f) {
            std::fprintf(out, "\\x%02X", c);
        } else {
            std::fputc(c, out);
        }
    }
    std::fputc('\n', out);
}

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "Usage: %s PORT [FILE]\n", argv[0]);
        return 1;
    }
    char* end = nullptr;
    long port = std::strtol(argv[1], &end, 10);
    if (*argv[1] == '\0' || *end != '\0' || port < 0 || port > 65535) {
        std::fprintf(stderr, "bad port [%s]\n", argv[1]);
        return 1;
    }
    FILE* out = stdout;
    if (argc == 3) {
        out = std::fopen(argv[2], "w");
        if (out == nullptr) {
            std::perror("fopen");
            return 1;
        }
    }

    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) {
        std::perror("socket");
        return 1;
    }
    sockaddr_in addr;
    std::memset(&addr, 0, sizeof(addr));
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    addr.sin_port = htons(static_cast<unsigned short>(port));
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) < 0) {
        std::perror("bind");
        return 1;
    }
    socklen_t len = sizeof(addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    std::fprintf(stderr, "listening on %d\n", ntohs(addr.sin_port));
    std::fflush(stderr);

    // Without SA_RESTART a signal interrupts the blocking receive.
    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sa.sa_handler = request_stop;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);

    std::vector<char> buf(65536);
    while (!stop_requested) {
        ssize_t n = recvfrom(fd, buf.data(), buf.size(), 0, nullptr, nullptr);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            std::perror("recvfrom");
            break;
        }
        write_line(buf.data(), static_cast<size_t>(n), out);
        std::fflush(out);
    }
    close(fd);
    if (out != stdout) {
        std::fclose(out);
    }
    return 0;
}
