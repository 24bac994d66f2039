#pragma once

// Internal state of Sim_Match, shared by its sources (registration, commands
// and sensors in sim_match.cpp, the referee in sim_referee.cpp).

#include "core/sim_command.h"
#include "core/sim_config.h"
#include "core/sim_match.h"
#include "core/sim_observer.h"
#include "core/sim_offside.h"
#include "core/sim_physics.h"
#include "core/sim_play_mode.h"
#include "core/sim_random.h"
#include "core/sim_rules.h"
#include "core/sim_trainer_command.h"
#include "core/sim_vision.h"
#include "core/sim_world.h"

#include <ostream>
#include <string>
#include <vector>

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
    bool types_assigned = false;   // the first kick-off's types were given
    std::string refusal;

    long time_ms = 0;
    long cycle = 0;
    long step_count = 0;
    bool finished = false;

    long stoppage = 0; // steps since the clock last moved on
    std::vector<Sim_Referee_Call> calls;

    Sim_Mode mode = Sim_Mode::before_kick_off;
    int mode_side = 0;
    std::string named_mode; // the word of Sim_Mode::named
    long mode_moves = 0;    // movements of the ball and players since the mode began
    int score[2] = {0, 0};
    int half = 1;
    int first_kick_off_side = 0;
    int last_touch_side = -1;
    long waiting_since_step = -1; // first player's arrival before kick-off
    Sim_Vec set_piece_spot;
    int catching_goalie = -1; // slot of the goalkeeper holding the ball
    Sim_Offside offside;
    int set_piece_taker = -1; // slot whose restart kick was judged on arrival this cycle
    int restart_taker = -1;   // slot that took the last set piece, until another plays the ball
    int last_kicker = -1;     // slot that kicked the ball last since the last stoppage

    std::vector<Sim_Pending_Say> says;
    std::vector<Sim_Pending_Say> says_now;
    std::vector<Sim_Outgoing> outbox;
    std::ostream* ground_truth = nullptr;
    std::string scratch;

    std::vector<Sim_Observer*> observers;
    int capacity_half = 1; // the half whose stamina capacity the players use

    // --- registration and commands (sim_match.cpp)
    int register_player(const Sim_Command& c);
    int register_coach(const Sim_Command& c);
    int reconnect(const Sim_Command& c);
    int new_client(bool coach, int side, int slot);
    void send_parameters(int client);
    void apply(int client, const Sim_Command& c);
    void apply_player(Sim_Client& cl, int client, const Sim_Command& c);
    void apply_coach(Sim_Client& cl, int client, const Sim_Command& c);
    // A coach's "(change_player_type UNUM TYPE)" for its team on `side`,
    // answered to `client`: refused or carried out and announced.
    void change_player_type(int side, int client, int unum, int type);
    bool move_allowed(const Sim_Player& p) const;
    std::string team_names_answer() const;
    std::string check_ball_answer() const;
    void send(int client, const std::string& text) { outbox.push_back({client, text}); }

    // --- player types (sim_match.cpp)
    // Gives a player a type (it comes on fresh) and tells everybody.
    void give_type(Sim_Player& p, int type);
    // The types of the first kick-off, once.
    void assign_player_types();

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

    // --- observers (sim_match.cpp)
    Sim_Time now() const;
    std::string sender_name(int client) const;
    void note_received(int client, const std::string& text);
    void notify_step();
    void report_ball_event(const Sim_Player& p, Sim_Ball_Event_Kind kind,
                           Sim_Ball_Event_Result result, double power, double direction,
                           const Sim_Vec& ball_vel);

    // --- referee (sim_referee.cpp)
    std::string mode_word() const;
    bool clock_runs() const;
    // Moves the clock on, or counts the stoppage while it stands still.
    void advance_clock();
    void change_mode(Sim_Mode m, int side);
    void announce(const std::string& word);
    void referee_before_move();
    void referee_after_move();
    bool ready_for_first_kick_off() const;
    void start_kick_off(int side);
    void call_half_time();
    void call_time_up();
    void judge_ball();
    void hold_ball();
    void keep_opponents_away();
    void restart_at(Sim_Mode m, int side, const Sim_Vec& spot);
    bool may_kick(const Sim_Player& p) const;
    void kicked_by(const Sim_Player& p);
    void call_offside(int slot);
    void call_free_kick_fault(const Sim_Player& taker);
    void call_back_pass(const Sim_Player& keeper);
    bool try_catch(Sim_Player& p, double direction);
    int players_on(int side) const;
    bool set_mode_by_word(const std::string& word);
};
