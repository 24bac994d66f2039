/*
 * Runs a match over UDP in scaled real time. A registration on the players' or coaches' port gets
 * an id from the match and a socket of its own; the client's later datagrams pass, through the
 * fault model when it is active, to handle_client_message() and into the match. Answers gather in
 * the match's outbox, and flush_outbox() routes them by id to the trainer, the client's socket or
 * the fault model. open() must succeed before run(), which polls the sockets until a tick is due
 * and then calls step().
 */
#include "net/sim_server.h"

#include "core/sim_command.h"

#include <poll.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>

namespace {

// Datagrams taken from one socket in one pass, so that a flooding peer
// cannot hold up the clock.
const int MAX_DATAGRAMS_PER_PASS = 256;

// Reads the side letter and uniform number from "(init l 3 ...)" or the
// side from "(reconnect l MODE)" and from an online coach's "(init l ok)"
// (number 0).
bool registration_answer(const std::string& reply, char& side, int& unum) {
    char s = 0;
    int n = 0;
    // For "(init l ok)" the %d fails and the result is 1, so the coach's form below gets its turn.
    if (std::sscanf(reply.c_str(), "(init %c %d", &s, &n) == 2 && (s == 'l' || s == 'r')) {
        side = s;
        unum = n;
        return true;
    }
    // An online coach's answer, "(init l ok)", names his side only.
    char close = 0;
    // The second %c demands a character right after "ok", which must be the closing parenthesis.
    if (std::sscanf(reply.c_str(), "(init %c ok%c", &s, &close) == 2 && (s == 'l' || s == 'r') &&
        close == ')') {
        side = s;
        unum = 0;
        return true;
    }
    // `unum` is left untouched, since this answer has no number; maybe_record() relies on that.
    if (std::sscanf(reply.c_str(), "(reconnect %c", &s) == 1 && (s == 'l' || s == 'r')) {
        side = s;
        return true;
    }
    return false;
}

} // namespace

Sim_Server::Sim_Server(const Sim_Config& config)
    : config_(config), match_(new Sim_Match(config_)), monitors_(*match_, config_),
      faults_(config_.network_faults, config_.seed) {
    match_->add_observer(&monitors_);
}

// The match holds pointers to the logs, the monitors and the ground truth stream, so they are
// unhooked here, before the members are destroyed.
Sim_Server::~Sim_Server() {
    finish_logs();
    match_->set_ground_truth(nullptr);
    match_->remove_observer(&monitors_);
    match_->remove_observer(game_log_.get());
    match_->remove_observer(text_log_.get());
}

// Stops at the first failure with the reason in `error`; what earlier steps opened is not undone
// here.
bool Sim_Server::open(std::string& error) {
    if (!players_.open(config_.address, config_.players_port, error))
        return false;
    if (!coach_.open(config_.address, config_.coach_port, error))
        return false;
    if (!open_trainer_port(error))
        return false;
    // The parameters announced from now on name the ports as bound (the
    // trainer's 0 when it is not served).
    config_.players_port = players_.local_port();
    config_.coach_port = coach_.local_port();
    config_.trainer_port = trainer_.local_port();
    if (!config_.ground_truth_file.empty()) {
        ground_truth_.open(config_.ground_truth_file);
        if (!ground_truth_) {
            error = "cannot write " + config_.ground_truth_file;
            return false;
        }
        match_->set_ground_truth(&ground_truth_);
    }
    if (!config_.game_log_file.empty()) {
        game_log_file_.open(config_.game_log_file);
        if (!game_log_file_) {
            error = "cannot write " + config_.game_log_file;
            return false;
        }
        // Created only after the bound ports were written back, because the log is given config_.
        game_log_.reset(new Sim_Game_Log(game_log_file_, config_, Sim_Game_Log::stamp_now()));
        match_->add_observer(game_log_.get());
    }
    if (!config_.text_log_file.empty()) {
        text_log_file_.open(config_.text_log_file);
        if (!text_log_file_) {
            error = "cannot write " + config_.text_log_file;
            return false;
        }
        text_log_.reset(new Sim_Text_Log(text_log_file_));
        match_->add_observer(text_log_.get());
    }
    for (const Sim_Config::Recording& r : config_.recordings) {
        // recorders_ runs parallel to config_.recordings; maybe_record() pairs the two by index,
        // so neither may be reordered alone.
        recorders_.emplace_back(new Sim_Recorder);
        if (!recorders_.back()->open(r.file)) {
            error = "cannot write " + r.file;
            return false;
        }
    }
    // Both clocks below measure from this stamp, so it needs a value before the first tick.
    tick_wall_ = std::chrono::steady_clock::now();
    return true;
}

bool Sim_Server::open_trainer_port(std::string& error) {
    const int port = config_.effective_trainer_port();
    std::string why;
    // The comparison uses the ports as bound. Port 0 leaves the choice to the system and cannot
    // clash.
    if (port != 0 && (port == players_.local_port() || port == coach_.local_port()))
        why = "port " + std::to_string(port) + " is taken by the players or the coaches";
    else if (trainer_.open(config_.address, port, why))
        return true;
    // A trainer port set in the configuration must work or open() fails. A defaulted one is
    // optional: its failure is only reported, and the match runs without a trainer.
    if (!config_.trainer_port_defaulted()) {
        error = why;
        return false;
    }
    std::fprintf(stderr, "soccer_sim: no trainer channel on port %d: %s\n", port, why.c_str());
    return true;
}

long Sim_Server::now_ms() const {
    // Simulated time of the last tick plus the wall time since, scaled by the
    // speed and kept within the current tick.
    const double since =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tick_wall_)
            .count() *
        config_.speed;
    const long within = std::lround(since);
    // The cap keeps a stamp from running into the next tick: with recv_step 10 and a match time of
    // 500, 14 scaled milliseconds after the tick still give 509.
    return match_->time_ms() + (within < 0                    ? 0
                                : within >= config_.recv_step ? config_.recv_step - 1
                                                              : within);
}

void Sim_Server::poll_network() {
    std::string text;
    sockaddr_in from{};
    for (Udp_Socket* port : {&players_, &coach_}) {
        for (int n = 0; n < MAX_DATAGRAMS_PER_PASS; ++n) {
            const Udp_Socket::Receive_Status got = port->receive(text, from);
            if (got == Udp_Socket::Receive_Status::Nothing ||
                got == Udp_Socket::Receive_Status::Error)
                break;
            if (got == Udp_Socket::Receive_Status::Oversized) {
                // Counted and skipped rather than ending the pass, as further datagrams may wait
                // behind it.
                ++oversized_;
                continue;
            }
            handle_registration(text, from, port == &coach_);
        }
    }
    trainer_.poll(*match_, MAX_DATAGRAMS_PER_PASS, oversized_);
    monitors_.poll();
    flush_outbox(); // what a monitor's referee command announced
    // Collect the ids first: handling a message may remove its client.
    std::vector<int> ids;
    ids.reserve(clients_.size());
    for (const auto& entry : clients_)
        ids.push_back(entry.first);
    for (int id : ids) {
        for (int n = 0; n < MAX_DATAGRAMS_PER_PASS; ++n) {
            // Looked up afresh for each datagram, because a "(bye)" in the previous one may have
            // removed the client together with its socket.
            auto it = clients_.find(id);
            if (it == clients_.end())
                break;
            const Udp_Socket::Receive_Status got = it->second.socket.receive(text, from);
            if (got == Udp_Socket::Receive_Status::Nothing ||
                got == Udp_Socket::Receive_Status::Error)
                break;
            if (got == Udp_Socket::Receive_Status::Oversized) {
                ++oversized_;
                continue;
            }
            // Only the registered client speaks for itself on its port.
            if (!same_peer(from, it->second.peer))
                continue;
            // With faults active the text only goes into flight here; deliver_due() passes it on
            // when its time comes.
            if (faults_.active())
                faults_.submit(sim_clock_ms(), Sim_Datagram{id, false, text});
            else
                handle_client_message(id, text);
        }
    }
    // Runs after the reading so that datagrams submitted just now without a delay are handled in
    // the same pass.
    deliver_due();
}

// Unlike now_ms() this clock is not capped at the end of the tick: in the example there it gives
// 514. Datagrams in flight therefore still fall due when a tick is late.
long Sim_Server::sim_clock_ms() const {
    const double since =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tick_wall_)
            .count() *
        config_.speed;
    return match_->time_ms() + std::max(0L, std::lround(since));
}

// With `inbound` false, as in the linger at the end of run(), datagrams to clients are still sent,
// while those from clients are taken out of flight and discarded.
void Sim_Server::deliver_due(bool inbound) {
    if (!faults_.active())
        return;
    // take_due() appends, so the last round's datagrams have to go first.
    due_.clear();
    faults_.take_due(sim_clock_ms(), due_);
    // An earlier datagram in due_ may be a client's "(bye)". faults_.forget() cannot reach what is
    // already in due_, so both branches check that the client is still there.
    for (Sim_Datagram& d : due_) {
        if (d.to_client)
            send_now(d.client, d.text);
        else if (inbound && clients_.count(d.client))
            handle_client_message(d.client, d.text);
    }
}

void Sim_Server::send_now(int id, const std::string& text) {
    auto it = clients_.find(id);
    if (it != clients_.end())
        it->second.socket.send_to(it->second.peer, text);
}

void Sim_Server::write_command_counts() const {
    std::ofstream out(config_.command_counts_file);
    for (const auto& entry : client_names_) {
        const int count = match_->body_command_count(entry.first);
        // A negative count leaves the client out of the file.
        if (count >= 0)
            out << entry.second << ' ' << count << '\n';
    }
    // A failed open leaves the stream in a failed state, so this test reports that as well.
    if (!out)
        std::fprintf(stderr, "soccer_sim: cannot write %s\n", config_.command_counts_file.c_str());
}

void Sim_Server::report_network_faults(std::ostream& out) const {
    const Sim_Network_Faults::Counts& c = faults_.counts();
    out << "network faults: " << c.submitted << " datagrams, " << c.lost << " lost, "
        << c.duplicated << " duplicated, " << c.reordered << " held back\n";
    std::string missed;
    for (const auto& entry : client_names_)
        if (faults_.last_lost(entry.first, true))
            missed += " " + entry.second;
    if (!missed.empty())
        out << "last message lost to:" << missed << "\n";
}

void Sim_Server::handle_registration(const std::string& text, const sockaddr_in& from,
                                     bool coach_port) {
    const Udp_Socket& port = coach_port ? coach_ : players_;
    // Monitors are recognised on the players' port only, and before parsing, since their words are
    // not player commands.
    if (!coach_port && monitors_.claims(text, from)) {
        monitors_.handle(text, from, port);
        flush_outbox();
        return;
    }
    const Sim_Command command = Sim_Command::parse(text);
    if (command.kind != Sim_Command_Kind::Init && command.kind != Sim_Command_Kind::Reconnect) {
        // Nothing but a registration is understood from an unknown address.
        port.send_to(from, command.valid() ? "(error unknown_command)" : command.error_text());
        return;
    }
    const int id = match_->connect(command, coach_port);
    if (id < 0) {
        port.send_to(from, match_->last_refusal());
        return;
    }
    Client client;
    std::string error;
    if (!client.socket.open(config_.address, 0, error)) {
        std::fprintf(stderr, "soccer_sim: %s\n", error.c_str());
        // The match has already accepted the client, but without a socket it cannot be served, so
        // the registration is taken back. Its messages find no client at the next flush and are
        // dropped.
        match_->disconnect(id);
        match_->take_outbox(outbox_);
        return;
    }
    client.peer = from;
    // The entry must exist before maybe_record(), which reads its port, and before flush_outbox(),
    // which sends the answer from the new socket.
    clients_[id] = std::move(client);
    match_->note_received(id, text);
    maybe_record(id, command, text);
    flush_outbox();
}

// Null means that the client is not recorded; otherwise the pointer is borrowed from recorders_,
// which owns the recorder.
Sim_Recorder* Sim_Server::recorder_of(int id) const {
    const auto it = recorded_clients_.find(id);
    return it == recorded_clients_.end() ? nullptr : it->second;
}

// Ties a new client to the recordings that name its side and number. The side is known only from
// the match's answer, so the outbox is searched before anything is sent.
void Sim_Server::maybe_record(int id, const Sim_Command& command, const std::string& init_text) {
    if (recorders_.empty())
        return;
    // The answer is the first message queued for the new client.
    const std::vector<Sim_Outgoing> queued = match_->take_outbox();
    for (const Sim_Outgoing& o : queued) {
        if (o.client != id)
            continue;
        char side = 0;
        // Preset from the command for a reconnect, whose answer has no number; the two init forms
        // overwrite it.
        int unum = command.unum;
        if (!registration_answer(o.text, side, unum))
            break;
        for (std::size_t i = 0; i < recorders_.size(); ++i) {
            const Sim_Config::Recording& r = config_.recordings[i];
            if (r.side != side || r.unum != unum)
                continue;
            Sim_Recorder* recorder = recorders_[i].get();
            recorded_clients_[id] = recorder;
            // These lines are written before flush_outbox() records the answer, so the log begins
            // with the client's own init.
            const long ms = now_ms();
            recorder->sent_by_client(ms, init_text);
            recorder->info(ms, "dedicated server port " +
                                   std::to_string(clients_[id].socket.local_port()));
        }
        break;
    }
    // Put the messages back in order for flush_outbox().
    outbox_.insert(outbox_.end(), queued.begin(), queued.end());
}

void Sim_Server::handle_client_message(int id, const std::string& text) {
    if (Sim_Recorder* recorder = recorder_of(id))
        recorder->sent_by_client(now_ms(), text);
    match_->note_received(id, text);
    // One datagram may hold several commands; they are carried out in order, and their answers
    // leave together at the end.
    for (const std::string& piece : Sim_Command::split(text)) {
        const Sim_Command command = Sim_Command::parse(piece);
        if (command.kind == Sim_Command_Kind::Bye) {
            // Answers to the commands before the goodbye must leave while the client still has a
            // socket. The second flush, after the client is dropped, serves the others; pieces
            // behind the "(bye)" are ignored.
            flush_outbox();
            match_->disconnect(id);
            drop_client(id);
            match_->take_outbox(outbox_);
            flush_outbox();
            return;
        }
        match_->receive(id, command);
    }
    flush_outbox();
}

void Sim_Server::flush_outbox() {
    // Messages queued earlier (by maybe_record) go first, then the match's.
    std::vector<Sim_Outgoing> fresh = match_->take_outbox();
    outbox_.insert(outbox_.end(), fresh.begin(), fresh.end());
    // -1 means not read yet: the clock is read only if a recorder needs it, and all lines of one
    // flush share that stamp.
    long ms = -1;
    for (const Sim_Outgoing& o : outbox_) {
        // The trainer has no entry in clients_, so his channel is offered the message first.
        if (trainer_.deliver(o))
            continue;
        auto it = clients_.find(o.client);
        // A message for a client that has left is dropped.
        if (it == clients_.end())
            continue;
        Client& client = it->second;
        if (!client.answered) {
            // The registration answer passes unharmed; it names the player.
            client.answered = true;
            char side = 0;
            int unum = 0;
            // The name is for the reports at the end: "(init l 3 ...)" gives "l3", and a coach's
            // "(init r ok)" gives "r_coach".
            if (registration_answer(o.text, side, unum))
                client_names_[o.client] =
                    std::string(1, side) + (unum >= 1 ? std::to_string(unum) : "_coach");
            client.socket.send_to(client.peer, o.text);
        } else if (faults_.active()) {
            faults_.submit(sim_clock_ms(), Sim_Datagram{o.client, true, o.text});
        } else {
            client.socket.send_to(client.peer, o.text);
        }
        // Recorded when the message is handed over, whatever loss or delay the fault model then
        // applies.
        if (Sim_Recorder* recorder = recorder_of(o.client)) {
            if (ms < 0)
                ms = now_ms();
            recorder->received_by_client(ms, o.text);
        }
    }
    outbox_.clear();
}

// An id must leave all three places together, or datagrams in flight and a recorder would outlive
// the client. client_names_ keeps it on purpose of the final reports, which also cover clients
// that left.
void Sim_Server::drop_client(int id) {
    clients_.erase(id);
    faults_.forget(id);
    recorded_clients_.erase(id);
}

void Sim_Server::step() {
    // Reads the sockets once more so that commands already waiting count in this tick.
    poll_network();
    match_->tick();
    // The match time has just moved on, and the clocks add the wall time since this stamp to it.
    // It must be renewed before the flush and delivery below, which read them.
    tick_wall_ = std::chrono::steady_clock::now();
    // A step's ground truth is on disk before its messages leave, so that
    // a scene can follow the match while it runs.
    if (ground_truth_.is_open())
        ground_truth_.flush();
    flush_outbox();
    deliver_due();
    report_progress();
}

void Sim_Server::report_progress() {
    if (!config_.progress)
        return;
    const long cycle = match_->cycle();
    const int goals = match_->score(0) + match_->score(1);
    // Prints at each hundredth cycle, after a change in the goals and at the end. Comparing with
    // the last reported cycle prevents repeats when several ticks fall in one cycle.
    if (cycle == last_reported_cycle_ ||
        (cycle % 100 != 0 && goals == last_reported_goals_ && !match_->finished()))
        return;
    last_reported_cycle_ = cycle;
    last_reported_goals_ = goals;
    std::fprintf(stderr, "cycle %ld score %d - %d %s\n", cycle, match_->score(0), match_->score(1),
                 match_->play_mode().c_str());
}

// Called at the end of run() and again by the destructor, so the logs are also finished when run()
// was not reached.
void Sim_Server::finish_logs() {
    if (game_log_)
        game_log_->finish();
    if (text_log_)
        text_log_->flush();
}

std::string Sim_Server::final_score_line() const {
    auto name = [this](int side) {
        const std::string n = match_->team_name(side);
        return n.empty() ? std::string("(none)") : n;
    };
    return "Final score: " + name(0) + " " + std::to_string(match_->score(0)) + " - " +
           std::to_string(match_->score(1)) + " " + name(1);
}

namespace {

// Waits at most `wait` for a datagram on any of `fds`.
void wait_readable(std::vector<pollfd>& fds, std::chrono::steady_clock::duration wait) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
    // ppoll rejects a negative timeout, and a deadline that has passed needs no wait.
    if (ns <= 0)
        return;
    timespec timeout;
    timeout.tv_sec = static_cast<time_t>(ns / 1000000000);
    timeout.tv_nsec = static_cast<long>(ns % 1000000000);
    // The result is not needed: whether data, the timeout or a signal ended the wait, the caller
    // goes on to try the sockets itself.
    ppoll(fds.data(), fds.size(), &timeout, nullptr);
}

} // namespace

int Sim_Server::run(std::ostream& out) {
    using clock = std::chrono::steady_clock;
    // Wall time per tick: a recv_step of 10 ms at speed 2 gives 5 ms.
    const auto period = std::chrono::duration_cast<clock::duration>(
        std::chrono::duration<double>(config_.recv_step / 1000.0 / config_.speed));
    std::vector<pollfd> fds;
    // Built anew before each wait, because clients and monitors come and go with the messages
    // handled in between.
    auto rebuild_fds = [&] {
        fds.clear();
        fds.push_back({players_.fd(), POLLIN, 0});
        fds.push_back({coach_.fd(), POLLIN, 0});
        if (trainer_.is_open())
            fds.push_back({trainer_.fd(), POLLIN, 0});
        for (const auto& entry : clients_)
            fds.push_back({entry.second.socket.fd(), POLLIN, 0});
        monitors_.append_poll_fds(fds);
    };
    // Wall time at which the faulty network next has a datagram due.
    auto next_delivery = [&] {
        const long due = faults_.next_due_ms();
        // With nothing in flight the farthest time point lets std::min pick the other deadline.
        if (due < 0)
            return clock::time_point::max();
        // Reverses sim_clock_ms(): a datagram due at 1030 with the match at 1020 and speed 2 is
        // due 5 ms of wall time after the last tick.
        return tick_wall_ + std::chrono::duration_cast<clock::duration>(
                                std::chrono::duration<double, std::milli>(
                                    std::max(0L, due - match_->time_ms()) / config_.speed));
    };
    auto next = clock::now() + period;
    // Time may have passed since open(), so the stamp is renewed as the loop starts.
    tick_wall_ = clock::now();
    while (!stop_requested_ && !match_->finished()) {
        // Between ticks, answer datagrams as they arrive (registrations and
        // sense_body requests are answered at once).
        for (;;) {
            const auto now = clock::now();
            if (now >= next || stop_requested_)
                break;
            rebuild_fds();
            wait_readable(fds, std::min(next, next_delivery()) - now);
            poll_network();
        }
        step();
        // Counted from the planned time, not from now: a tick that came late shortens the next
        // wait, and the average rate holds.
        next += period;
        const auto now = clock::now();
        if (now > next + std::chrono::seconds(1))
            next = now; // far behind (the machine stalled): do not race to catch up
    }
    flush_outbox();
    if (!config_.command_counts_file.empty())
        write_command_counts();
    // std::endl flushes, so a reader of `out` has the score before the linger starts.
    out << final_score_line() << std::endl;
    // Linger briefly so that the last messages leave and goodbyes arrive.
    const auto linger_end =
        clock::now() + std::chrono::duration_cast<clock::duration>(
                           std::chrono::duration<double>(std::max(0.02, 0.5 / config_.speed)));
    // The linger shrinks with the speed but not below 20 ms: 0.5 s at speed 1, and at speed 100
    // the floor of 0.02 s instead of 0.005.
    while (!stop_requested_ && clock::now() < linger_end) {
        rebuild_fds();
        wait_readable(fds, std::min(linger_end, next_delivery()) - clock::now());
        deliver_due(false);
        std::string text;
        sockaddr_in from{};
        // The match is over, so datagrams arriving on these ports are read and thrown away. Left
        // unread, they would make each following wait return at once.
        for (Udp_Socket* s : {&players_, &coach_})
            while (s->receive(text, from) == Udp_Socket::Receive_Status::Message) {
            }
        trainer_.drain();
        for (auto& entry : clients_)
            while (entry.second.socket.receive(text, from) == Udp_Socket::Receive_Status::Message) {
            }
    }
    if (faults_.active())
        report_network_faults(std::cerr);
    finish_logs();
    if (ground_truth_.is_open())
        ground_truth_.flush();
    // Flushed last, when nothing more can be recorded.
    for (const auto& recorder : recorders_)
        recorder->flush();
    return 0;
}
