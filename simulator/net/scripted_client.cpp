/*
 * Plays a fixed script as one player against a running server. register_player must succeed first:
 * it opens the socket and learns the side, the number and the address that later commands go to.
 * run then receives messages and passes them to handle, where each body-sense message triggers the
 * next commands, so the server sets the pace. The commands depend only on the count of those
 * messages and the uniform number, except after a restart, when a move goes first.
 */
#include "net/scripted_client.h"

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

bool starts_with(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// Waits up to `ms` for a datagram on `socket`.
bool wait_readable(const Udp_Socket& socket, int ms) {
    pollfd p{socket.fd(), POLLIN, 0};
    // A timeout (0) and a failed or interrupted poll (-1) both count as nothing to read; the
    // callers simply loop again.
    return ::poll(&p, 1, ms) > 0;
}

} // namespace

Scripted_Client::Scripted_Client(const Scripted_Client_Options& options) : options_(options) {}

void Scripted_Client::send(const std::string& text) {
    socket_.send_raw(server_, text);
}

bool Scripted_Client::register_player(std::string& error) {
    if (!socket_.open("0.0.0.0", 0, error))
        return false;
    sockaddr_in registration;
    if (!Udp_Socket::resolve(options_.host, options_.port, registration)) {
        error = "cannot resolve " + options_.host;
        return false;
    }
    char version[32];
    std::snprintf(version, sizeof version, "%.2f", options_.version);
    const std::string init = "(init " + options_.team + " (version " + version + ")" +
                             (options_.goalie ? " (goalie)" : "") + ")";
    // Each try sends the request once and listens for up to a second, in slices of 50 ms so that
    // stop_ is noticed quickly.
    for (int attempt = 0; attempt < options_.register_tries && !stop_; ++attempt) {
        socket_.send_raw(registration, init);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < deadline && !stop_) {
            if (!wait_readable(socket_, 50))
                continue;
            std::string text;
            sockaddr_in from{};
            if (socket_.receive(text, from) != Udp_Socket::Receive_Status::Message)
                continue;
            // Cuts the text at its first NUL; if there is none, find gives npos and the whole text
            // stays.
            text = text.substr(0, text.find('\0'));
            char side = 0;
            int unum = 0;
            char mode[64] = {0};
            // An answer like "(init l 7 before_kick_off" fills all three fields. The width 63
            // leaves room for the terminating NUL in mode.
            if (std::sscanf(text.c_str(), "(init %c %d %63[a-z_0-9]", &side, &unum, mode) == 3 &&
                (side == 'l' || side == 'r')) {
                side_ = side;
                unum_ = unum;
                play_mode_ = mode;
                server_ = from; // the dedicated port serves us from now on
                return true;
            }
            // Any other answer ends the registration at once; only silence leads to another try.
            error = "registration refused: " + text;
            return false;
        }
    }
    error = "no answer from " + options_.host + ":" + std::to_string(options_.port);
    return false;
}

// The order of the tests matters, as the first match wins: k = 20 fits the first two and turns by
// 180. For number 7, k = 10 turns by 30, k = 3 kicks at angle 0, k = 6 sends nothing and k = 1
// dashes with 60.
std::string Scripted_Client::body_command(long k, int unum) {
    if (k % 40 == 20)
        return "(turn 180)";
    if (k % 10 == 0)
        return "(turn " + std::to_string(15 + 5 * (unum % 4)) + ")";
    if (k % 7 == 3)
        return "(kick 30 " + std::to_string(10 * (unum % 3) - 10) + ")";
    if (k % 13 == 6)
        return ""; // a cycle without a body command
    if (k % 9 == 4)
        return "(dash -30)";
    return "(dash " + std::to_string(40 + 10 * (unum % 5)) + ")";
}

std::string Scripted_Client::extra_command(long k, int unum) {
    // The neck turns alternate, which keeps the neck from drifting to one side: number 7 sends -30
    // at k = 5 and 30 at k = 16.
    if (k % 11 == 5)
        return (unum + k / 11) % 2 == 0 ? "(turn_neck 30)" : "(turn_neck -30)";
    if (k % 30 == 15) {
        static const char* const views[] = {"(change_view narrow high)", "(change_view wide low)",
                                            "(change_view normal high)"};
        // k = 15, 45 and 75 pick the views 0, 1 and 2, then the cycle repeats.
        return views[(k / 30) % 3];
    }
    if (k % 17 == 8)
        return "(say hi" + std::to_string(unum) + ")";
    return "";
}

void Scripted_Client::handle(const std::string& raw) {
    const std::string text = raw.substr(0, raw.find('\0'));
    ++messages_;
    if (starts_with(text, "(error ")) {
        ++errors_;
        return;
    }
    if (starts_with(text, "(hear ")) {
        char mode[64] = {0};
        long time = 0;
        // Two conversions succeed only if the literal "referee" matches, so messages heard from
        // other senders are ignored.
        if (std::sscanf(text.c_str(), "(hear %ld referee %63[a-z_0-9]", &time, mode) == 2) {
            play_mode_ = mode;
            if (play_mode_ == "time_up")
                time_up_ = true;
            // Only marks the move; it is sent with the next body-sense message, in place of that
            // cycle's scripted body command.
            if (starts_with(play_mode_, "goal_") || play_mode_ == "half_time" ||
                play_mode_ == "before_kick_off")
                move_due_ = true;
        }
        return;
    }
    if (!starts_with(text, "(sense_body "))
        return;
    ++sense_bodies_;
    std::string body;
    if (move_due_) {
        // Own half, spread by uniform number; the frame is the player's own,
        // so the same numbers serve either side.
        const int row = (unum_ - 1) % 4;
        // Rows of four: number 7 gets row 2 and column 1, hence "(move -18 5)".
        const int column = (unum_ - 1) / 4;
        body = "(move " + std::to_string(-8 - 10 * column) + " " + std::to_string(-15 + 10 * row) +
               ")";
        move_due_ = false;
    } else {
        body = body_command(sense_bodies_, unum_);
    }
    if (!body.empty()) {
        send(body);
        ++body_commands_;
    }
    // Sent in addition to the body command, and not included in body_commands_.
    const std::string extra = extra_command(sense_bodies_, unum_);
    if (!extra.empty())
        send(extra);
}

int Scripted_Client::run() {
    auto last_heard = std::chrono::steady_clock::now();
    while (!stop_ && !time_up_ && sense_bodies_ < options_.cycles) {
        if (!wait_readable(socket_, 20)) {
            // Only messages from the server's own address renew last_heard, so stray datagrams
            // cannot hide a silent server.
            if (std::chrono::steady_clock::now() - last_heard >
                std::chrono::milliseconds(options_.silence_ms))
                break;
            continue;
        }
        std::string text;
        sockaddr_in from{};
        // Empties the socket before the loop conditions are tested again, so a burst may carry
        // sense_bodies_ past options_.cycles.
        while (socket_.receive(text, from) == Udp_Socket::Receive_Status::Message) {
            if (!same_peer(from, server_))
                continue;
            last_heard = std::chrono::steady_clock::now();
            handle(text);
        }
    }
    // Sent whichever way the loop ended, silence included; the result is 0 in all cases.
    send("(bye)");
    return 0;
}
