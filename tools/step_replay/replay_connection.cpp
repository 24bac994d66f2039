/*
 * Plays a recorded transcript back through the interface of a player connection. The constructor
 * sets next behind the registration answer, and from then on next either rests on a received line
 * or is past the end, because skip_sent_lines follows each move. recv_info parses the line at next
 * and moves on, while send only counts the text and folds it into the digest. What the agent sends
 * therefore does not change what it is given next.
 */
#include "replay_connection.h"

#include "sserver_message_translator.h"
#include "thread_cpu_clock.h"

namespace {

// The socket the base class opens: any local address will do, as nothing is
// ever sent through it.
const char* const UNUSED_HOST = "127.0.0.1";
const int UNUSED_PORT = 9;
const long RESPONSE_LIMIT_USEC = 5000000;

// 64-bit FNV-1a.
const unsigned long long DIGEST_BASIS = 14695981039346656037ULL;
const unsigned long long DIGEST_PRIME = 1099511628211ULL;

} // namespace

// The transcript is kept by reference, so it must outlive the connection.
Replay_Connection::Replay_Connection(const SServer_Param& param, const Transcript& transcript)
    : SServer_Player_Connection(param, UNUSED_HOST, UNUSED_PORT, RESPONSE_LIMIT_USEC, -1,
                                SServer_Player_Connection::Fast_Parse),
      transcript(transcript), next(0), digest(DIGEST_BASIS) {
    our_side = transcript.side() == 'l' ? S_Side_LR::Left_Side : S_Side_LR::Right_Side;
    team_name = transcript.team();
    self_player_number = transcript.unum();
    // Registration is over before the agent's first step: everything up to
    // and including the server's answer is left out.
    const auto& lines = transcript.lines();
    // Without an init answer next stays 0, and the replay starts at the first received line.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].received && lines[i].text.compare(0, 6, "(init ") == 0) {
            next = i + 1;
            break;
        }
    }
    skip_sent_lines();
}

void Replay_Connection::skip_sent_lines() {
    const auto& lines = transcript.lines();
    while (next < lines.size() && !lines[next].received) {
        ++next;
    }
}

bool Replay_Connection::responsive() const {
    return next < transcript.lines().size();
}

int Replay_Connection::send(const std::string& mes) {
    ++sent;
    for (const char c : mes) {
        digest = (digest ^ static_cast<unsigned char>(c)) * DIGEST_PRIME;
    }
    // Closes each text with a byte that UTF-8 never contains, so "ab" then "c" gives a different
    // digest input from "a" then "bc".
    digest = (digest ^ 0xffU) * DIGEST_PRIME;
    return static_cast<int>(mes.size());
}

bool Replay_Connection::recv_info(Server_Raw_Info* info, bool block) {
    // A non-blocking call leaves next where it is, so the message is still there for the next
    // blocking one.
    if (!block || !responsive()) {
        info->set_no_info();
        return false;
    }
    const long long start = timed ? Thread_Cpu_Clock::now_ns() : 0;
    SServer_Message_Translator::parse_message(
        info, ref_count_ptr<const std::string>(new std::string(transcript.lines()[next].text)),
        our_side, team_name, self_player_number, parse_policy == Fast_Parse);
    if (timed) {
        parse_time += Thread_Cpu_Clock::now_ns() - start;
    }
    const long ms = transcript.lines()[next].ms;
    // Splits milliseconds into seconds and microseconds: 12345 becomes 12 and 345000.
    arrival = Time_Stamp(ms / 1000, (ms % 1000) * 1000);
    ++next;
    skip_sent_lines();
    ++received;
    if (info->type() == Server_Raw_Info::Type_Unknown) {
        ++unknown;
    }
    return !info->no_info();
}

// A non-zero wait counts as blocking, but its length is ignored: the next message is handed out at
// once.
bool Replay_Connection::recv_info(Server_Raw_Info* info, long usec) {
    return recv_info(info, usec != 0);
}
