#pragma once

// Internal state of Sim_Match, shared by its sources (registration, commands
// and sensors in sim_match.cpp, the referee in sim_referee.cpp).

#include "core/sim_command.h"
#include "core/sim_config.h"
#include "core/sim_match.h"
#include "core/sim_offside.h"
#include "core/sim_physics.h"
#include "core/sim_random.h"
#include "core/sim_rules.h"
#include "core/sim_trainer_command.h"
#include "core/sim_vision.h"
#include "core/sim_world.h"

#include <ostream>
#include <string>
#include <vector>

// Play modes of the referee; each has a side where the referee word has one.
enum class Sim_Mode {
    before_kick_off,
    play_on,
    kick_off,
    kick_in,
    free_kick,
    corner_kick,
    goal_kick,
    goal,
    half_time,
    time_up,
    named, // a play-mode word the referee has no rules for, set by the trainer
};

// One registered connection: a player, a team's online coach or the trainer.
struct Sim_Client {
    bool alive = false;
    bool coach = false;
    bool trainer = false;
    int side = 0;
    int slot = -1; // player slot for players
    bool eye_on = false;
    bool ear_on = false; // the trainer hears the referee and the players
};

// A say waiting for delivery at the next cycle.
struct Sim_Pending_Say {
    int slot;       // speaker (-1: a coach)
    int coach_side; // side of a speaking coach
    std::string text;
};

struct Sim_Match::Impl {
    explicit Impl(const Sim_Config& config);

    Sim_Config config;
    Sim_Rules rules;
    Sim_Random random;
    Sim_Physics physics;
    Sim_Vision vision;
    Sim_World world;

    std::vector<Sim_Client> clients;
    std::string team_names[2];
    int coach_client[2] = {-1, -1};
    int trainer_client = -1;
    int substitutions[2] = {0, 0}; // player type changes since the kick-off
    std::string refusal;

    long time_ms = 0;
    long cycle = 0;
    long step_count = 0;
    bool finished = false;

    Sim_Mode mode = Sim_Mode::before_kick_off;
    int mode_side = 0;
    std::string named_mode;   // the word of Sim_Mode::named
    long mode_since_step = 0; // step at which the mode began
    int score[2] = {0, 0};
    int half = 1;
    int first_kick_off_side = 0;
    int last_touch_side = -1;
    long waiting_since_step = -1; // first player's arrival before kick-off
    Sim_Vec set_piece_spot;
    int catching_goalie = -1; // slot of the goalkeeper holding the ball
    Sim_Offside offside;
    int set_piece_taker = -1; // slot whose restart kick was judged on arrival this cycle

    std::vector<Sim_Pending_Say> says;
    std::vector<Sim_Pending_Say> says_now;
    std::vector<Sim_Outgoing> outbox;
    std::ostream* ground_truth = nullptr;
    std::string scratch;

    // --- registration and commands (sim_match.cpp)
    int register_player(const Sim_Command& c);
    int register_coach(const Sim_Command& c);
    int reconnect(const Sim_Command& c);
    int new_client(bool coach, int side, int slot);
    void send_parameters(int client);
    void apply(int client, const Sim_Command& c);
    void apply_player(Sim_Client& cl, int client, const Sim_Command& c);
    void apply_coach(Sim_Client& cl, int client, const Sim_Command& c);
    bool move_allowed(const Sim_Player& p) const;
    std::string team_names_answer() const;
    std::string check_ball_answer() const;
    void send(int client, const std::string& text) { outbox.push_back({client, text}); }

    // --- the cycle (sim_match.cpp)
    void tick();
    void step();
    void execute_commands();
    void deliver_says();
    void send_sense_bodies();
    void send_full_states();
    void send_see_globals();
    void send_visuals();
    std::string sense_body(const Sim_Player& p) const;
    std::string global_view(const char* head) const;
    void write_ground_truth();
    int see_period_halfms(const Sim_Player& p) const;

    // --- the trainer (sim_trainer.cpp)
    int register_trainer(const Sim_Trainer_Command& c);
    void apply_trainer(int client, const Sim_Trainer_Command& c);
    void trainer_change_mode(const std::string& word);
    void move_player_by_trainer(const Sim_Trainer_Command& c);
    // What the trainer hears, when its ear is on.
    void trainer_hears(const std::string& text);
    // In coach mode the trainer alone changes the play mode: the referee
    // neither kicks off nor calls anything.
    bool referee_active() const { return config.coach_mode == 0; }

    // --- referee (sim_referee.cpp)
    std::string mode_word() const;
    bool clock_runs() const;
    void change_mode(Sim_Mode m, int side);
    void announce(const std::string& word);
    void referee_before_move();
    void referee_after_move();
    void start_kick_off(int side);
    void place_for_kick_off(int side);
    void clear_opponents(int taker_side, const Sim_Vec& spot, double radius);
    bool may_kick(const Sim_Player& p) const;
    void kicked_by(const Sim_Player& p);
    void call_offside(int slot);
    bool try_catch(Sim_Player& p, double direction);
    int players_on(int side) const;
    bool set_mode_by_word(const std::string& word);
};
