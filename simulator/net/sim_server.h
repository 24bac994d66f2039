// The simulator's network front end: UDP ports, clients, the paced clock.
#pragma once

#include "core/sim_config.h"
#include "core/sim_game_log.h"
#include "core/sim_match.h"
#include "core/sim_text_log.h"
#include "net/sim_monitor_channel.h"
#include "net/sim_network_faults.h"
#include "net/sim_recorder.h"
#include "net/sim_trainer_port.h"
#include "net/udp_socket.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Serves one match over UDP: registrations on the players' and coaches'
// ports, one dedicated socket per registered player or coach, the trainer on
// its own port, the 10 ms simulated clock paced by the configured speed, the
// final score at the end.
class Sim_Server {
public:
    explicit Sim_Server(const Sim_Config& config);
    ~Sim_Server();
    Sim_Server(const Sim_Server&) = delete;
    Sim_Server& operator=(const Sim_Server&) = delete;

    // Binds the ports and opens the logs; false with `error` on failure.  A
    // defaulted trainer's port that cannot be bound is skipped with a
    // warning on standard error.
    bool open(std::string& error);
    // The bound ports (useful when the configuration asked for port 0).
    int players_port() const { return players_.local_port(); }
    int coach_port() const { return coach_.local_port(); }
    // The trainer's port; 0 when the trainer channel is not served.
    int trainer_port() const { return trainer_.local_port(); }

    // Runs the match to its end (or until stop() is called), then writes the
    // final score line to `out` and keeps answering nothing for a short while.
    // Returns the process exit status (0).
    int run(std::ostream& out);
    // Asks run() to finish soon; safe from another thread or a signal handler.
    void stop() { stop_requested_ = true; }

    // One step of the clock without pacing: takes every waiting datagram,
    // then advances the match by 10 ms and sends what it produced.
    void step();
    // Takes and handles every waiting datagram without advancing the clock.
    void poll_network();

    Sim_Match& match() { return *match_; }
    // "Final score: NAME1 L - R NAME2".
    std::string final_score_line() const;
    // Number of clients with a dedicated socket.
    std::size_t client_count() const { return clients_.size(); }
    // Ends the game log with the result and flushes the logs (run() does
    // this at its end; later calls change nothing).
    void finish_logs();
    // Datagrams dropped as too long (for tests and diagnostics).
    long oversized_count() const { return oversized_; }
    // What the network faults (--loss, --duplicate, --delay, --reorder) did.
    const Sim_Network_Faults& network_faults() const { return faults_; }
    // One line of fault counts, then the players whose last message was lost
    // ("l3 r7"), for the end of a run with network faults.
    void report_network_faults(std::ostream& out) const;

private:
    struct Client {
        Udp_Socket socket;
        sockaddr_in peer{};
        bool answered = false; // the registration answer went out (unharmed)
    };

    bool open_trainer_port(std::string& error);
    void handle_registration(const std::string& text, const sockaddr_in& from, bool coach_port);
    void handle_client_message(int id, const std::string& text);
    void flush_outbox();
    // Sends one message to a client now, past the network faults.
    void send_now(int id, const std::string& text);
    // Delivers what the faulty network holds and is due; with `inbound`
    // false only the messages to clients.
    void deliver_due(bool inbound = true);
    // Simulated milliseconds, running on between ticks (not held within one).
    long sim_clock_ms() const;
    void drop_client(int id);
    void maybe_record(int id, const Sim_Command& command, const std::string& init_text);
    Sim_Recorder* recorder_of(int id) const;
    long now_ms() const;
    void report_progress();
    // "l3 5870": each registered player's executed body commands.
    void write_command_counts() const;

    Sim_Config config_;
    std::unique_ptr<Sim_Match> match_;
    Udp_Socket players_;
    Udp_Socket coach_;
    Sim_Trainer_Port trainer_;
    std::map<int, Client> clients_;
    std::vector<Sim_Outgoing> outbox_;
    std::ofstream ground_truth_;
    Sim_Monitor_Channel monitors_;
    std::ofstream game_log_file_;
    std::ofstream text_log_file_;
    std::unique_ptr<Sim_Game_Log> game_log_;
    std::unique_ptr<Sim_Text_Log> text_log_;
    std::atomic<bool> stop_requested_{false};
    long oversized_ = 0;
    // One per recorded player, in the order of the configuration; opened
    // with the logs, written from the player's registration on.
    std::vector<std::unique_ptr<Sim_Recorder>> recorders_;
    std::map<int, Sim_Recorder*> recorded_clients_; // client id -> its recorder
    long last_reported_cycle_ = -1;
    int last_reported_goals_ = 0;
    std::chrono::steady_clock::time_point tick_wall_;
    Sim_Network_Faults faults_;
    std::vector<Sim_Datagram> due_;           // reused by deliver_due()
    std::map<int, std::string> client_names_; // "l3", "r7", "l_coach" from the registration answers
};
