// A deterministic test player that exercises the simulator over UDP.
#pragma once

#include "net/udp_socket.h"

#include <atomic>
#include <string>

// How a scripted client connects and how long it plays.
struct Scripted_Client_Options {
    std::string host = "127.0.0.1";
    int port = 6000;
    std::string team = "Scripted";
    bool goalie = false;
    double version = 7.08;
    int cycles = 100;       // sense_body messages to answer before saying goodbye
    int silence_ms = 5000;  // give up when the server says nothing this long
    int register_tries = 3; // init attempts, one second apart
};

// Registers as a player and then, for each body sensor message, sends at most
// one body command from a fixed plan (dashes, turns, the odd kick and move)
// plus neck turns and view changes; leaves with "(bye)" after the configured
// number of cycles, at time_up or when the server falls silent.
class Scripted_Client {
public:
    explicit Scripted_Client(const Scripted_Client_Options& options);

    // Sends the init message and waits for the answer; false with `error`.
    bool register_player(std::string& error);
    // Plays until done; returns 0.
    int run();
    // Ends run() soon; safe from another thread.
    void stop() { stop_ = true; }

    char side() const { return side_; }
    int unum() const { return unum_; }
    long sense_bodies() const { return sense_bodies_; }
    long body_commands() const { return body_commands_; }
    long messages() const { return messages_; }
    long errors() const { return errors_; } // "(error ...)" replies
    bool heard_time_up() const { return time_up_; }
    const std::string& play_mode() const { return play_mode_; }

    // The body command answering the k-th body sensor message (k from 1) of
    // player `unum`; empty when the plan leaves that cycle without one.
    static std::string body_command(long k, int unum);
    // Neck and view commands that go with it (possibly empty).
    static std::string extra_command(long k, int unum);

private:
    void handle(const std::string& text);
    void send(const std::string& text);

    Scripted_Client_Options options_;
    Udp_Socket socket_;
    sockaddr_in server_{};
    std::atomic<bool> stop_{false};
    char side_ = 0;
    int unum_ = 0;
    long sense_bodies_ = 0;
    long body_commands_ = 0;
    long messages_ = 0;
    long errors_ = 0;
    bool time_up_ = false;
    bool move_due_ = true; // a move is allowed and wanted (before kick-off, after a goal)
    std::string play_mode_;
};
