// A simulator served over UDP inside a test, and a plain UDP peer that
// talks to it.
#pragma once

#include "core/sim_config.h"
#include "net/sim_server.h"
#include "net/udp_socket.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

// Upper bound for waiting on one expected message; only reached on failure.
const int PATIENCE_MS = 5000;

// A message as it arrived: its text (up to the NUL) and where it came from.
struct Arrival {
    std::string text;
    std::string raw;
    int port = 0;
};

// A plain UDP peer standing in for an agent.
class Test_Peer {
public:
    Test_Peer() {
        std::string error;
        EXPECT_TRUE(socket_.open("127.0.0.1", 0, error)) << error;
    }
    void send(int port, const std::string& text) {
        sockaddr_in to;
        Udp_Socket::resolve("127.0.0.1", port, to);
        socket_.send_raw(to, text);
    }
    // Waits for the next message whose text starts with `prefix` (and that
    // comes from `port` unless it is 0), dropping others; false when none came.
    bool expect(const std::string& prefix, Arrival& out, int port = 0) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(PATIENCE_MS);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{socket_.fd(), POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            std::string raw;
            sockaddr_in from{};
            if (socket_.receive(raw, from) != Udp_Socket::Receive_Status::Message)
                continue;
            Arrival a;
            a.raw = raw;
            a.text = raw.substr(0, raw.find('\0'));
            a.port = ntohs(from.sin_port);
            if (a.text.compare(0, prefix.size(), prefix) == 0 && (port == 0 || a.port == port)) {
                out = a;
                return true;
            }
        }
        return false;
    }
    // True when no message arrives for `ms` milliseconds.
    bool quiet_for(int ms) {
        pollfd p{socket_.fd(), POLLIN, 0};
        return ::poll(&p, 1, ms) == 0;
    }
    // Drops every message waiting now.
    void drain() {
        std::string raw;
        sockaddr_in from{};
        for (;;) {
            const Udp_Socket::Receive_Status got = socket_.receive(raw, from);
            if (got == Udp_Socket::Receive_Status::Nothing ||
                got == Udp_Socket::Receive_Status::Error)
                return;
        }
    }
    int fd() const { return socket_.fd(); }
    void close() { socket_.close(); }

private:
    Udp_Socket socket_;
};

// A simulator running on free ports in a thread of the test.
class Running_Server {
public:
    explicit Running_Server(Sim_Config config) : server_(adjust(config)) {
        std::string error;
        opened_ = server_.open(error);
        EXPECT_TRUE(opened_) << error;
        if (opened_)
            thread_ = std::thread([this] { status_ = server_.run(out_); });
    }
    ~Running_Server() { finish(); }
    // Stops the server (if still running) and waits for it.
    void finish() {
        if (!thread_.joinable())
            return;
        server_.stop();
        thread_.join();
    }
    // Waits for the match to end by itself.
    void join() {
        if (thread_.joinable())
            thread_.join();
    }
    int port() const { return server_.players_port(); }
    int coach_port() const { return server_.coach_port(); }
    int trainer_port() const { return server_.trainer_port(); }
    Sim_Server& server() { return server_; }
    std::string output() const { return out_.str(); }
    int status() const { return status_; }

private:
    static Sim_Config adjust(Sim_Config c) {
        c.players_port = 0;
        c.coach_port = 0;
        c.trainer_port = 0;
        return c;
    }
    Sim_Server server_;
    bool opened_ = false;
    std::ostringstream out_;
    int status_ = -1;
    std::thread thread_;
};
