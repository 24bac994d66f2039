// The trainer's channel of Sim_Match: the offline coach that sets scenes.
// It registers with "(init (version 7))" on a port of its own, places the
// ball and the players, sets the play mode, looks at the whole field and
// speaks to every player.

#include "core/sim_match_impl.h"
#include "core/sim_pitch.h"
#include "core/sim_text.h"

#include <algorithm>
#include <cmath>

namespace {

// The answers that end in a line feed are written so by the public server.
const char* const RECOVER_ANSWER = "(ok recover)\n";

// Keeps a placed object within reach of the simulation: the area players
// are kept in, and at most the given speed.
Sim_Vec clamp_position(const Sim_Rules& rules, double x, double y) {
    const double hx = rules.field_half_length + SIM_PITCH_MARGIN;
    const double hy = rules.field_half_width + SIM_PITCH_MARGIN;
    return Sim_Vec(std::max(-hx, std::min(hx, x)), std::max(-hy, std::min(hy, y)));
}

Sim_Vec clamp_speed(double vx, double vy, double speed_max) {
    Sim_Vec v(vx, vy);
    const double length = v.length();
    if (length > speed_max && length > 0.0)
        v = v * (speed_max / length);
    return v;
}

} // namespace

int Sim_Match::Impl::register_trainer(const Sim_Trainer_Command& c) {
    if (c.kind != Sim_Trainer_Command_Kind::Init) {
        refusal = c.valid() ? "(error unknown_command)" : c.error_text();
        return -1;
    }
    // One trainer at a time; another one is refused until the first says bye.
    refusal = "(error no_more_trainer)";
    if (finished || trainer_client >= 0)
        return -1;
    const int client = new_client(false, 0, -1);
    clients[client].trainer = true;
    trainer_client = client;
    send(client, "(init ok)");
    send_parameters(client);
    return client;
}

void Sim_Match::Impl::trainer_hears(const std::string& text) {
    if (trainer_client >= 0 && clients[trainer_client].alive && clients[trainer_client].ear_on)
        send(trainer_client, text);
}

void Sim_Match::Impl::trainer_change_mode(const std::string& word) {
    Sim_Mode m = Sim_Mode::named;
    int side = 0;
    if (!sim_mode_from_word(word, m, side)) {
        m = Sim_Mode::named;
        side = 0;
        named_mode = word;
    }
    // A set piece starts where the ball lies.
    set_piece_spot = world.ball.pos;
    if (referee_active() && m == Sim_Mode::kick_off)
        start_kick_off(side);
    else
        change_mode(m, side);
}

void Sim_Match::Impl::move_player_by_trainer(const Sim_Trainer_Command& c) {
    int side = -1;
    for (int s = 0; s < 2; ++s)
        if (!team_names[s].empty() && team_names[s] == c.team)
            side = s;
    // A team or a number not on the field: nothing moves, as on the public server.
    if (side < 0 || c.unum < 1 || c.unum > 11)
        return;
    Sim_Player& p = world.players[Sim_World::slot(side, c.unum)];
    if (!p.active)
        return;
    p.pos = clamp_position(rules, c.x, c.y);
    if (c.has_direction)
        p.body = sim_normalize_deg(c.direction);
    // The public server places a player standing, whatever velocity is given.
    p.vel = Sim_Vec();
    p.accel = Sim_Vec();
}

void Sim_Match::Impl::apply_trainer(int client, const Sim_Trainer_Command& c) {
    if (client < 0 || client >= static_cast<int>(clients.size()) || !clients[client].alive ||
        !clients[client].trainer)
        return;
    Sim_Client& cl = clients[client];
    if (!c.valid()) {
        send(client, c.error_text());
        return;
    }
    if (c.kind == Sim_Trainer_Command_Kind::Bye) {
        cl.alive = false;
        trainer_client = -1;
        return;
    }
    if (finished)
        return;
    switch (c.kind) {
    case Sim_Trainer_Command_Kind::Init:
        // A repeated registration (its answer may have been lost).
        send(client, "(init ok)");
        send_parameters(client);
        return;
    case Sim_Trainer_Command_Kind::Look:
        send(client, global_view("(ok look "));
        return;
    case Sim_Trainer_Command_Kind::Eye:
        cl.eye_on = c.on;
        send(client, c.on ? "(ok eye on)" : "(ok eye off)");
        return;
    case Sim_Trainer_Command_Kind::Ear:
        cl.ear_on = c.on;
        send(client, c.on ? "(ok ear on)" : "(ok ear off)");
        return;
    case Sim_Trainer_Command_Kind::Move_Ball: {
        Sim_Ball& b = world.ball;
        b.pos = clamp_position(rules, c.x, c.y);
        b.vel = c.has_velocity ? clamp_speed(c.vx, c.vy, rules.ball_speed_max) : Sim_Vec();
        b.accel = Sim_Vec();
        set_piece_spot = b.pos;
        send(client, "(ok move)");
        return;
    }
    case Sim_Trainer_Command_Kind::Move_Player:
        move_player_by_trainer(c);
        send(client, "(ok move)");
        return;
    case Sim_Trainer_Command_Kind::Change_Mode:
        trainer_change_mode(c.mode);
        send(client, "(ok change_mode)");
        return;
    case Sim_Trainer_Command_Kind::Check_Ball:
        send(client, check_ball_answer());
        return;
    case Sim_Trainer_Command_Kind::Recover:
        for (Sim_Player& p : world.players) {
            if (!p.active)
                continue;
            p.stamina = rules.stamina_max;
            p.effort = p.type.effort_max;
            p.recovery = rules.recover_init;
        }
        send(client, RECOVER_ANSWER);
        return;
    case Sim_Trainer_Command_Kind::Start:
        // Kicks off a match that has not started, as the referee would (the
        // players get their types); otherwise changes nothing.
        if (mode == Sim_Mode::before_kick_off) {
            assign_player_types();
            start_kick_off(first_kick_off_side);
        }
        send(client, "(ok start)");
        return;
    case Sim_Trainer_Command_Kind::Say: {
        std::string t = "(hear ";
        sim_append_int(t, cycle);
        const std::string quoted = " \"" + c.message + "\")";
        trainer_hears(t + " referee" + quoted);
        for (const Sim_Player& p : world.players)
            if (p.active && p.client >= 0)
                send(p.client, t + " coach" + quoted);
        send(client, "(ok say)");
        return;
    }
    case Sim_Trainer_Command_Kind::Team_Names:
        send(client, team_names_answer());
        return;
    default:
        send(client, "(error unknown_command)");
        return;
    }
}
