/*
 * Turns monitors' text into referee calls on the match and sends each monitor one show message per
 * step. A greeting on the players' port goes through handle() to greet(), which opens a socket for
 * that peer. From then on poll() reads that socket and feeds the same handle(), which passes
 * everything but greetings to act(). The peer address is a monitor's identity: find() maps it to
 * an index in monitors_, good only until a monitor is erased. on_step() sends the show and renews
 * the one decision a monitor has per step.
 */
#include "net/sim_monitor_channel.h"

#include "core/sim_named_params.h"
#include "core/sim_show.h"
#include "core/sim_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The words of one command "(WORD ARG ...)"; false when it is not one
// parenthesised list of plain words.
bool words_of(const std::string& text, std::vector<std::string>& words) {
    // A datagram may carry a terminating NUL; the command ends at the first one, so text behind it
    // is not looked at.
    std::size_t end = text.find('\0');
    if (end == std::string::npos)
        end = text.size();
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r' || text[end - 1] == ' '))
        --end;
    // The length test must come first: with `end` at 0, text[end - 1] would index far outside the
    // string.
    if (end < 2 || text[0] != '(' || text[end - 1] != ')')
        return false;
    words.clear();
    std::string word;
    for (std::size_t i = 1; i + 1 < end; ++i) {
        const char c = text[i];
        // A single inner parenthesis rejects the whole command, as in "(dispinit (version 5))".
        if (c == '(' || c == ')')
            return false;
        if (c == ' ') {
            // Runs of spaces leave `word` empty here and so add no empty words.
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(word);
    return !words.empty();
}

// Succeeds only if strtod consumes the whole text: "3.5" passes, while "3.5m", "nan" and the
// overflowing "1e999" fail and leave `value` as it was.
bool parse_real(const std::string& text, double& value) {
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// Applies the same whole-text rule to a decimal integer; the limit of a million either way keeps
// the narrowing from long to int lossless.
bool parse_int(const std::string& text, int& value) {
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || errno != 0 || end != text.c_str() + text.size() || v < -1000000 ||
        v > 1000000)
        return false;
    value = static_cast<int>(v);
    return true;
}

// The match's side for a monitor's side number: 1 left, -1 right.
int match_side(int monitor_side) {
    // Any number but 1 gives side 1, so 0 must be ruled out before the call: parse() does that for
    // discards, act() for fouls.
    return monitor_side == 1 ? 0 : 1;
}

} // namespace

Sim_Monitor_Command Sim_Monitor_Command::parse(const std::string& text) {
    Sim_Monitor_Command c;
    std::vector<std::string> w;
    if (!words_of(text, w))
        return c;
    const std::size_t n = w.size();
    if (w[0] == "dispinit") {
        if (n == 1) {
            c.version = 1;
            c.kind = Kind::Init;
        } else if (n == 3 && w[1] == "version" && parse_int(w[2], c.version)) {
            c.kind = Kind::Init;
        }
    } else if (w[0] == "dispstart" && n == 1) {
        c.kind = Kind::Start;
    } else if (w[0] == "dispbye" && n == 1) {
        c.kind = Kind::Bye;
    } else if (w[0] == "dispfoul" && n == 4) {
        if (parse_real(w[1], c.x) && parse_real(w[2], c.y) && parse_int(w[3], c.side) &&
            c.side >= -1 && c.side <= 1)
            c.kind = Kind::Foul;
    } else if (w[0] == "dispdiscard" && n == 3) {
        if (parse_int(w[1], c.side) && (c.side == 1 || c.side == -1) && parse_int(w[2], c.unum) &&
            c.unum >= 1 && c.unum <= 11)
            c.kind = Kind::Discard;
    }
    // A failed check can leave fields half filled: "(dispfoul 1 2 9)" has set x, y and side before
    // the side proves out of range. The caller gets a blank Invalid command instead.
    if (c.kind == Kind::Invalid)
        c = Sim_Monitor_Command();
    return c;
}

Sim_Monitor_Channel::Sim_Monitor_Channel(Sim_Match& match, const Sim_Config& config)
    : match_(match), config_(config) {
    show_.reserve(4096);
}

int Sim_Monitor_Channel::find(const sockaddr_in& peer) const {
    for (std::size_t i = 0; i < monitors_.size(); ++i)
        if (same_peer(monitors_[i].peer, peer))
            return static_cast<int>(i);
    return -1;
}

bool Sim_Monitor_Channel::claims(const std::string& text, const sockaddr_in& from) const {
    if (find(from) >= 0)
        return true;
    // The prefix is enough, so a malformed greeting such as "(dispinit 5)" is claimed too;
    // handle() then drops it silently and it is not tried as a player's registration.
    return text.compare(0, 9, "(dispinit") == 0;
}

void Sim_Monitor_Channel::handle(const std::string& text, const sockaddr_in& from,
                                 const Udp_Socket& port) {
    const Sim_Monitor_Command c = Sim_Monitor_Command::parse(text);
    // Greetings are handled before the lookup, because a new monitor is not in monitors_ yet.
    if (c.kind == Sim_Monitor_Command::Kind::Init) {
        greet(c, from, port);
        return;
    }
    const int index = find(from);
    if (index >= 0)
        act(index, c);
}

void Sim_Monitor_Channel::greet(const Sim_Monitor_Command& c, const sockaddr_in& from,
                                const Udp_Socket& port) {
    // A bare "(dispinit)" counts as version 1 and is refused here. A version above VERSION is
    // accepted and gets the same format.
    if (c.version < VERSION) {
        port.send_to(from, "(error illegal_command_form)");
        return;
    }
    int index = find(from);
    if (index < 0) {
        // The limit applies to new peers only; a known monitor may greet again when the channel is
        // full.
        if (static_cast<int>(monitors_.size()) >= config_.max_monitors) {
            port.send_to(from, "(error too_many_monitors)");
            return;
        }
        Monitor m;
        std::string error;
        if (!m.socket.open(config_.address, 0, error)) {
            std::fprintf(stderr, "soccer_sim: %s\n", error.c_str());
            return;
        }
        m.peer = from;
        monitors_.push_back(std::move(m));
        // An index is kept rather than a reference, since push_back may move the elements.
        index = static_cast<int>(monitors_.size()) - 1;
    }
    // A monitor that greets again gets the parameters again.
    const Monitor& m = monitors_[index];
    for (const std::string& message : sim_named_parameter_messages(config_))
        m.socket.send_to(m.peer, message);
}

void Sim_Monitor_Channel::act(int index, const Sim_Monitor_Command& c) {
    using Kind = Sim_Monitor_Command::Kind;
    // Leaving is no referee decision, so it works even when this step's decision is used up.
    if (c.kind == Kind::Bye) {
        monitors_.erase(monitors_.begin() + index);
        return;
    }
    if (c.kind == Kind::Invalid)
        return;
    Monitor& m = monitors_[index];
    if (m.acted)
        return; // one referee decision per monitor and step
    switch (c.kind) {
    case Kind::Start:
        match_.kick_off_now();
        break;
    case Kind::Foul:
        // A foul for nobody returns before `acted` is set and so does not cost the monitor its
        // decision.
        if (c.side == 0)
            return;
        match_.call_foul(c.x, c.y, match_side(c.side));
        break;
    case Kind::Discard:
        match_.send_off(match_side(c.side), c.unum);
        break;
    default:
        return;
    }
    m.acted = true;
}

void Sim_Monitor_Channel::poll() {
    std::string text;
    sockaddr_in from{};
    // Walk by index: a "(dispbye)" removes its monitor.
    for (std::size_t i = 0; i < monitors_.size();) {
        // A goodbye erases monitors_[i] and moves the later ones down. The changed size ends the
        // inner loop before the index is used again, and `i` then stays put: if monitor 0 of three
        // leaves, the former monitor 1 is read next at index 0.
        const std::size_t before = monitors_.size();
        for (int n = 0; n < MAX_DATAGRAMS_PER_PASS && monitors_.size() == before; ++n) {
            const Udp_Socket::Receive_Status got = monitors_[i].socket.receive(text, from);
            if (got == Udp_Socket::Receive_Status::Nothing ||
                got == Udp_Socket::Receive_Status::Error)
                break;
            // Skipped datagrams, oversized or from another address, still count against the limit
            // of the pass.
            if (got != Udp_Socket::Receive_Status::Message || !same_peer(from, monitors_[i].peer))
                continue;
            handle(text, from, monitors_[i].socket);
        }
        if (monitors_.size() == before)
            ++i;
    }
}

void Sim_Monitor_Channel::append_poll_fds(std::vector<pollfd>& fds) const {
    for (const Monitor& m : monitors_)
        fds.push_back({m.socket.fd(), POLLIN, 0});
}

void Sim_Monitor_Channel::on_step(const Sim_Snapshot& s) {
    if (monitors_.empty())
        return;
    show_.clear();
    show_ += "(show ";
    sim_append_int(show_, s.time.cycle);
    show_ += " (pm ";
    sim_append_int(show_, sim_play_mode_number(s.play_mode));
    show_ += ") (tm ";
    sim_append_teams(show_, s);
    show_ += ") ";
    sim_append_show_entries(show_, s);
    show_ += ')';
    for (Monitor& m : monitors_) {
        m.socket.send_to(m.peer, show_);
        m.acted = false;
    }
}
