#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class Sim_Config;
class Sim_Command;
class Sim_Observer;

// One message for one client; the network layer appends the NUL byte.
struct Sim_Outgoing {
    int client;
    std::string text;
};

// One call of the referee as the players hear it: the word and when, in
// cycles and in steps since the clock last moved on (the stoppage).
struct Sim_Referee_Call {
    long cycle;
    long stoppage;
    std::string word;
};

// Placement of a player for hand-built scenes (absolute frame, degrees).
struct Sim_Player_Placement {
    double x = 0.0;
    double y = 0.0;
    double vx = 0.0;
    double vy = 0.0;
    double body = 0.0;
    double neck = 0.0;
};

// The whole match without sockets: registration, physics, referee, sensors
// and the ground-truth log, advanced in 10 ms ticks.
class Sim_Match {
public:
    explicit Sim_Match(const Sim_Config& config);
    ~Sim_Match();
    Sim_Match(const Sim_Match&) = delete;
    Sim_Match& operator=(const Sim_Match&) = delete;

    // Registers a client from an init or reconnect command.  Returns the new
    // client id (>= 0) with the answer and the parameter messages queued in
    // the outbox, or -1 with the refusal text in last_refusal().
    int connect(const Sim_Command& init_or_reconnect, bool coach_port);
    // Registers the trainer from its "(init ...)" text (the trainer port).
    // Returns the new client id with "(init ok)" and the parameter messages
    // queued, or -1 with the refusal in last_refusal() (another trainer is
    // registered, or the text is no registration).
    int connect_trainer(const std::string& init);
    const std::string& last_refusal() const;

    // Takes one message (a datagram) from a registered client (a player, a
    // coach or the trainer, each with its own commands): tells the
    // observers, then parses and applies every command in it.
    void receive(int client, const std::string& text);
    // Applies an already parsed command.
    void receive(int client, const Sim_Command& command);
    // Tells the observers that `text` arrived from a registered client (for
    // callers that apply its commands one by one).
    void note_received(int client, const std::string& text);

    // The client left ("bye" or vanished): its player leaves the field.
    void disconnect(int client);

    // Advances the simulated clock by 10 ms.
    void tick();

    std::vector<Sim_Outgoing> take_outbox();
    // Moves the outbox into `out` (cleared first) without allocating anew.
    void take_outbox(std::vector<Sim_Outgoing>& out);

    bool finished() const;
    int score(int side) const;             // side 0 = left, 1 = right
    std::string team_name(int side) const; // empty when no team
    long cycle() const;
    // Steps since the cycle number last changed: the clock stands still
    // before each half's kick-off and after a goal.
    long stoppage() const;
    long time_ms() const;          // simulated time since start
    std::string play_mode() const; // referee word, e.g. "play_on"
    // Every call of the referee so far, in order.
    const std::vector<Sim_Referee_Call>& referee_calls() const;

    // Writes one ground-truth line per cycle to `out` (nullptr stops it).
    void set_ground_truth(std::ostream* out);

    // Observers (logs, monitors) are told about messages, referee calls,
    // ball events and every step; they must outlive their registration.
    void add_observer(Sim_Observer* observer);
    void remove_observer(Sim_Observer* observer);

    // The referee's commands of a monitor.  Kicks off now when the match
    // waits for its (first or second half's) kick-off.
    void kick_off_now();
    // A foul against the other side: a free kick for `side` (0 left, 1 right)
    // at (x, y) in the absolute frame, brought onto the field.
    void call_foul(double x, double y, int side);
    // Sends a player off for the rest of the match: it leaves the field, its
    // commands are ignored and its place cannot be taken again.
    void send_off(int side, int unum);

    // Hand placement for tests and tools.
    void place_ball(double x, double y, double vx = 0.0, double vy = 0.0);
    void place_player(int client, const Sim_Player_Placement& placement);
    Sim_Player_Placement player_state(int client) const;
    double player_stamina(int client) const;
    // Body commands (kick, dash, turn, catch, move) the player has executed,
    // at most one a cycle; -1 when the client holds no player.
    int body_command_count(int client) const;
    void set_player_stamina(int client, double stamina, double effort, double recovery);
    double player_effort(int client) const;
    double player_recovery(int client) const;
    // The player's type id (-1 for a client without a player).
    int player_type(int client) const;
    void ball_state(double& x, double& y, double& vx, double& vy) const;
    // Switches off movement noise and the random omission of visual fields so
    // that hand-computed values can be compared exactly.
    void set_noise_free(bool noise_free);
    // Forces a play mode by its referee word, announced as the referee's
    // (the ball stays where it is).  False for a word that names no mode of
    // this simulator.
    bool set_play_mode(const std::string& mode);

    // Builds the visual message of `client` for the current state now.
    std::string see_message(int client);
    // Builds the body sensor message of `client` now.
    std::string sense_body_message(int client) const;

    // The match state; its definition is internal to the core library.
    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};
