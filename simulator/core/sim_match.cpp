/*
 * Runs a match: registers clients, applies their commands, advances the simulated time and
 * produces the messages for clients, logs and observers. Sim_Match forwards to its Impl. receive()
 * splits a text into commands, and apply() mostly just records body and neck actions in the
 * player; tick() advances 10 ms and at each full cycle calls step(), which executes the recorded
 * actions, moves the objects, consults the referee and sends the results. Clients are known by
 * their index in clients, players by a fixed slot per side and number. The caller collects the
 * waiting messages with take_outbox().
 */
#include "core/sim_match.h"

#include "core/sim_full_state.h"
#include "core/sim_ground_truth.h"
#include "core/sim_match_impl.h"
#include "core/sim_pitch.h"
#include "core/sim_show.h"
#include "core/sim_text.h"

#include <algorithm>
#include <cmath>

namespace {

const char* side_letter(int side) {
    return side == 0 ? "l" : "r";
}

// The side a team plays on: the side already named after it, else the first
// side still without a name; -1 when both sides belong to other teams.
int side_for_team(const std::string (&team_names)[2], const std::string& team) {
    // The search for the name comes before the search for a free side: with names "" and "B", team
    // "B" gets side 1 and not the free side 0. The name must not be empty, since it would match an
    // unnamed side; the registration methods check this first.
    for (int s = 0; s < 2; ++s)
        if (team_names[s] == team)
            return s;
    for (int s = 0; s < 2; ++s)
        if (team_names[s].empty())
            return s;
    return -1;
}

// Longest say text passed on; longer texts are cut.
constexpr std::size_t MAX_SAY_LENGTH = 512;

} // namespace

Sim_Match::Impl::Impl(const Sim_Config& c)
    : config(c), rules(c), random(c.seed), physics(rules, random), vision(rules, random) {
    for (int s = 0; s < 2; ++s)
        for (int n = 1; n <= 11; ++n) {
            // The slots exist for the whole match, and each carries its side and number even
            // before a client takes it.
            Sim_Player& p = world.players[Sim_World::slot(s, n)];
            p.side = s;
            p.unum = n;
        }
    outbox.reserve(64);
    scratch.reserve(4096);
    if (!config.noise) {
        physics.set_noise_free(true);
        vision.set_noise_free(true);
    }
}

// ---------------------------------------------------------------- player types

void Sim_Match::Impl::give_type(Sim_Player& p, int type) {
    // The new player comes on fresh.
    p.type_id = type;
    // The type must be set before the effort below, which starts at the type's own maximum.
    // Registration uses rules.effort_init instead.
    p.type = rules.type(type);
    p.stamina = rules.stamina_max;
    p.effort = p.type.effort_max;
    p.recovery = rules.recover_init;
    p.capacity = rules.stamina_capacity;
    const std::string own =
        "(change_player_type " + std::to_string(p.unum) + " " + std::to_string(type) + ")";
    const std::string other = "(change_player_type " + std::to_string(p.unum) + ")";
    // The team (its coach included) learns the new type, the opponents only
    // that the player changed.
    for (const Sim_Player& q : world.players)
        if (q.active && q.client >= 0)
            send(q.client, q.side == p.side ? own : other);
    // The coaches are told separately because they occupy no player slot.
    for (int side = 0; side < 2; ++side)
        if (coach_client[side] >= 0)
            send(coach_client[side], side == p.side ? own : other);
}

void Sim_Match::Impl::assign_player_types() {
    if (types_assigned)
        return;
    // Set before the setting is looked at, so the decision is made once whichever way it falls.
    types_assigned = true;
    if (!config.assign_types)
        return;
    // The goalkeeper, or number 1 in a team without one, keeps the default
    // type; the others get types 1, 2, 3, ... in uniform-number order, the
    // left team first.
    for (int side = 0; side < 2; ++side) {
        // If no active goalkeeper is found, number 1 stays the keeper, whether or not that player
        // is present.
        int keeper = 1;
        for (int n = 1; n <= 11; ++n) {
            const Sim_Player& p = world.players[Sim_World::slot(side, n)];
            if (p.active && p.goalie)
                keeper = n;
        }
        // The count restarts for each team, so both get the same sequence. With goalkeeper 1 and
        // ten others, number 2 gets type 1 and number 11 gets type 10. Absent players use up no
        // type, and when the table runs out the remaining players keep the type they have.
        int next = 1;
        for (int n = 1; n <= 11 && next < static_cast<int>(rules.types.size()); ++n) {
            Sim_Player& p = world.players[Sim_World::slot(side, n)];
            if (!p.active || n == keeper)
                continue;
            give_type(p, next++);
        }
    }
}

// ---------------------------------------------------------------- registration

int Sim_Match::Impl::new_client(bool coach, int side, int slot) {
    Sim_Client cl;
    cl.alive = true;
    cl.coach = coach;
    cl.side = side;
    cl.slot = slot;
    clients.push_back(cl);
    // The index serves as the client's id in players, coach_client and the caller. A leaving
    // client is only marked as not alive, because erasing its entry would shift the ids after it.
    return static_cast<int>(clients.size()) - 1;
}

void Sim_Match::Impl::send_parameters(int client) {
    for (const std::string& m : config.parameter_messages())
        send(client, m);
}

int Sim_Match::Impl::register_player(const Sim_Command& c) {
    // Stored before the checks, so that last_refusal() has an answer for each early return below.
    refusal = "(error no_more_team_or_player_or_goalie)";
    if (c.team.empty() || finished)
        return -1;
    const int side = side_for_team(team_names, c.team);
    if (side < 0)
        return -1;
    int unum = 0;
    bool has_goalie = false;
    for (int n = 1; n <= 11; ++n) {
        const Sim_Player& p = world.players[Sim_World::slot(side, n)];
        if (p.client >= 0 && p.goalie)
            has_goalie = true;
        // Takes the lowest free number. A number whose player said bye can be given out again, but
        // that of a player sent off stays blocked.
        if (unum == 0 && p.client < 0 && !p.active && !p.sent_off)
            unum = n;
    }
    if (unum == 0 || (c.goalie && has_goalie))
        return -1;

    // The name is claimed only after all checks have passed, so a refused registration does not
    // occupy a side.
    team_names[side] = c.team;
    const int slot = Sim_World::slot(side, unum);
    Sim_Player& p = world.players[slot];
    const int client = new_client(false, side, slot);
    // Wipes everything a former holder of this slot left behind, such as counters, view mode and
    // pending commands. Side and number are wiped too and must be set again below.
    p = Sim_Player();
    p.active = true;
    p.used = true;
    p.side = side;
    p.unum = unum;
    p.goalie = c.goalie;
    p.client = client;
    p.type_id = 0;
    p.type = rules.type(0);
    // Players wait in a row beyond the top touch line: number 3 stands at (-9, -37) on the left
    // side and at (9, -37) on the right.
    p.pos = Sim_Vec(side == 0 ? -3.0 * unum : 3.0 * unum, -37.0);
    p.stamina = rules.stamina_max;
    p.effort = rules.effort_init;
    p.recovery = rules.recover_init;
    p.capacity = rules.stamina_capacity;
    // The first registration starts the wait for the kick-off; later ones find the step already
    // set and do not prolong it.
    if (waiting_since_step < 0)
        waiting_since_step = step_count;

    std::string answer = "(init ";
    answer += side_letter(side);
    answer += ' ';
    answer += std::to_string(unum);
    answer += ' ';
    answer += mode_word();
    answer += ')';
    // The answer, for example "(init l 7 before_kick_off)", goes out before the parameter
    // messages.
    send(client, answer);
    send_parameters(client);
    return client;
}

int Sim_Match::Impl::register_coach(const Sim_Command& c) {
    refusal = "(error no_more_team_or_player_or_goalie)";
    if (c.team.empty() || finished)
        return -1;
    const int side = side_for_team(team_names, c.team);
    // One coach per side: the place becomes free again when the coach says bye. A coach may come
    // before its players and then claims the side for the team.
    if (side < 0 || coach_client[side] >= 0)
        return -1;
    team_names[side] = c.team;
    // A coach controls no player, hence slot -1; code that indexes world.players must check for a
    // coach first.
    const int client = new_client(true, side, -1);
    coach_client[side] = client;
    send(client, std::string("(init ") + side_letter(side) + " ok)");
    send_parameters(client);
    return client;
}

int Sim_Match::Impl::reconnect(const Sim_Command& c) {
    refusal = "(error no_more_team_or_player_or_goalie)";
    if (finished || c.unum < 1 || c.unum > 11)
        return -1;
    int side = -1;
    // Unlike a first registration, a reconnection must name a team already known and claims no
    // free side.
    for (int s = 0; s < 2; ++s)
        if (!team_names[s].empty() && team_names[s] == c.team)
            side = s;
    if (side < 0)
        return -1;
    const int slot = Sim_World::slot(side, c.unum);
    Sim_Player& p = world.players[slot];
    // A number that was never registered has no player to return to, and a player sent off may not
    // come back this way.
    if (!p.used || p.sent_off)
        return -1;
    // The new connection takes the player over; an old one is cut off.
    if (p.client >= 0 && p.client < static_cast<int>(clients.size()))
        clients[p.client].alive = false;
    const int client = new_client(false, side, slot);
    p.client = client;
    // A player that said bye becomes active again. Its position, stamina, type and counters are
    // kept, because the slot is not reset as in register_player().
    p.active = true;
    send(client, std::string("(reconnect ") + side_letter(side) + " " + mode_word() + ")");
    send_parameters(client);
    return client;
}

// ---------------------------------------------------------------- commands

bool Sim_Match::Impl::move_allowed(const Sim_Player& p) const {
    switch (mode) {
    case Sim_Mode::before_kick_off:
    case Sim_Mode::goal:
        return true;
    case Sim_Mode::kick_off:
        return true;
    case Sim_Mode::free_kick:
        // In a free kick only the goalkeeper that caught the ball may move, and only while it has
        // moves left; apply_player() counts them down.
        return p.goalie && catching_goalie == Sim_World::slot(p.side, p.unum) &&
               p.goalie_moves_left > 0;
    default:
        return false;
    }
}

void Sim_Match::Impl::apply(int client, const Sim_Command& c) {
    if (client < 0 || client >= static_cast<int>(clients.size()) || !clients[client].alive)
        return;
    Sim_Client& cl = clients[client];
    // An invalid command is answered even after the end of the match, whereas valid ones are then
    // silently ignored.
    if (!c.valid()) {
        send(client, c.error_text());
        return;
    }
    if (finished)
        return;
    if (c.kind == Sim_Command_Kind::Bye) {
        cl.alive = false;
        if (cl.coach) {
            // The place is given up only if it still belongs to this client. The same comparison
            // below protects a player from the bye of a client that no longer controls it.
            if (coach_client[cl.side] == client)
                coach_client[cl.side] = -1;
        } else if (cl.slot >= 0 && world.players[cl.slot].client == client) {
            world.players[cl.slot].active = false;
            world.players[cl.slot].client = -1;
        }
        return;
    }
    // A connected client cannot register again over its connection; registration goes through
    // Sim_Match::connect().
    if (c.kind == Sim_Command_Kind::Init || c.kind == Sim_Command_Kind::Reconnect) {
        send(client, "(error illegal_command_form)");
        return;
    }
    if (cl.coach)
        apply_coach(cl, client, c);
    else
        apply_player(cl, client, c);
}

void Sim_Match::Impl::apply_player(Sim_Client& cl, int client, const Sim_Command& c) {
    Sim_Player& p = world.players[cl.slot];
    if (!p.active)
        return; // sent off: nothing it asks for happens any more
    // Commands built in-process bypass the parser's checks: refuse numbers
    // that would poison the physics.
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.power) ||
        !std::isfinite(c.direction) || !std::isfinite(c.moment)) {
        send(client, "(error illegal_command_form)");
        return;
    }
    // Records the body action for execute_commands(), which clears it at the next step. If a dash
    // and then a kick arrive in one cycle, the kick is dropped without an answer and its counter
    // stays unchanged, because callers count only on true.
    auto take_body = [&p](Sim_Body_Kind kind, double a1, double a2) {
        if (p.body_kind != Sim_Body_Kind::none)
            return false; // the first body command of a cycle counts
        p.body_kind = kind;
        p.body_arg1 = a1;
        p.body_arg2 = a2;
        return true;
    };
    switch (c.kind) {
    case Sim_Command_Kind::Move: {
        if (!move_allowed(p) || p.body_kind != Sim_Body_Kind::none)
            return;
        // The move is carried out right here; the mark only uses up the cycle's body action, and
        // execute_commands() merely clears it.
        p.body_kind = Sim_Body_Kind::move;
        const double max_x = rules.field_half_length + SIM_PITCH_MARGIN;
        const double max_y = rules.field_half_width + SIM_PITCH_MARGIN;
        const double x = std::max(-max_x, std::min(max_x, c.x));
        const double y = std::max(-max_y, std::min(max_y, c.y));
        // Clients give coordinates as seen from their own side, so they are mirrored for the right
        // team: (-10, 5) becomes (10, -5). The limits are symmetric, so clamping before mirroring
        // gives the same result.
        Sim_Vec target = p.side == 0 ? Sim_Vec(x, y) : Sim_Vec(-x, -y);
        // A goalkeeper holding the ball stays inside its penalty area.
        if (mode == Sim_Mode::free_kick && catching_goalie == cl.slot)
            target = sim_clamp_to_penalty_area(rules, p.side, target);
        // Taken before the position is overwritten, because the held ball must be carried along by
        // the same distance. A goalkeeper going from (-45, 0) to (-40, 5) shifts the ball by (5,
        // 5), and the set piece spot follows it.
        const Sim_Vec shift = target - p.pos;
        p.pos = target;
        p.vel = Sim_Vec();
        p.accel = Sim_Vec();
        ++p.counters[c_move];
        if (mode == Sim_Mode::free_kick && catching_goalie == cl.slot) {
            --p.goalie_moves_left;
            world.ball.pos += shift;
            set_piece_spot = world.ball.pos;
        }
        return;
    }
    case Sim_Command_Kind::Dash:
        if (take_body(Sim_Body_Kind::dash, c.power, 0))
            ++p.counters[c_dash];
        return;
    case Sim_Command_Kind::Turn:
        if (take_body(Sim_Body_Kind::turn, c.moment, 0))
            ++p.counters[c_turn];
        return;
    case Sim_Command_Kind::Kick:
        if (take_body(Sim_Body_Kind::kick, c.power, c.direction)) {
            ++p.counters[c_kick];
            // The referee restarts play as soon as the taker of a set piece
            // kicks; the ball itself moves at the next cycle step.
            if (mode != Sim_Mode::play_on && referee_active() && may_kick(p) &&
                physics.kickable(p, world.ball))
                kicked_by(p);
        }
        return;
    case Sim_Command_Kind::Catch:
        if (!p.goalie) {
            send(client, "(error illegal_command_form)");
            return;
        }
        if (take_body(Sim_Body_Kind::catch_ball, c.direction, 0))
            ++p.counters[c_catch];
        return;
    case Sim_Command_Kind::Turn_Neck:
        // The neck has its own pending flag, so one neck turn can accompany a body action in the
        // same cycle. Further ones are dropped uncounted.
        if (p.neck_pending)
            return;
        p.neck_pending = true;
        p.neck_moment = c.moment;
        ++p.counters[c_turn_neck];
        return;
    case Sim_Command_Kind::Say: {
        // The speaker hears its own text at once, while everybody else gets it at the next step
        // through deliver_says(). The text is moved into the queue last, after the echo has copied
        // it.
        std::string text = c.message.substr(0, MAX_SAY_LENGTH);
        ++p.counters[c_say];
        std::string hear = "(hear ";
        sim_append_int(hear, cycle);
        hear += " self \"";
        hear += text;
        hear += "\")";
        send(client, hear);
        says.push_back({cl.slot, -1, std::move(text)});
        return;
    }
    case Sim_Command_Kind::Change_View: {
        // The width is checked first, so an unknown one is refused before the quality changes. A
        // quality that is neither low nor high leaves the previous one in force.
        if (c.view_width == "narrow")
            p.view_width = Sim_View_Width::narrow;
        else if (c.view_width == "wide")
            p.view_width = Sim_View_Width::wide;
        else if (c.view_width == "normal")
            p.view_width = Sim_View_Width::normal;
        else {
            send(client, "(error illegal_command_form)");
            return;
        }
        if (c.view_quality == "low")
            p.view_quality = Sim_View_Quality::low;
        else if (c.view_quality == "high")
            p.view_quality = Sim_View_Quality::high;
        ++p.counters[c_change_view];
        return;
    }
    case Sim_Command_Kind::Sense_Body:
        send(client, sense_body(p));
        return;
    default:
        send(client, "(error unknown_command)");
        return;
    }
}

std::string Sim_Match::Impl::team_names_answer() const {
    std::string t = "(ok team_names";
    for (int s = 0; s < 2; ++s)
        if (!team_names[s].empty())
            t += std::string(" (team ") + side_letter(s) + " " + team_names[s] + ")";
    t += ")\n"; // the public server ends this answer with a line feed
    return t;
}

std::string Sim_Match::Impl::check_ball_answer() const {
    std::string t = "(ok check_ball ";
    sim_append_int(t, cycle);
    const Sim_Vec& b = world.ball.pos;
    // A goal needs the ball beyond the goal line and between the posts. With a half length of 52.5
    // and a goal width of 14.02, (53, 3) gives goal_r, (53, 10) gives out_of_field, and a ball
    // exactly on the line at (52.5, 0) is still in_field.
    if (std::fabs(b.x) > rules.field_half_length && std::fabs(b.y) < rules.goal_width / 2.0)
        t += b.x < 0.0 ? " goal_l)" : " goal_r)";
    else if (std::fabs(b.x) > rules.field_half_length || std::fabs(b.y) > rules.field_half_width)
        t += " out_of_field)";
    else
        t += " in_field)";
    return t;
}

void Sim_Match::Impl::apply_coach(Sim_Client& cl, int client, const Sim_Command& c) {
    switch (c.kind) {
    case Sim_Command_Kind::Eye:
        // Switches the global view that send_see_globals() sends after each step; Look gives a
        // single one on request.
        cl.eye_on = c.eye_on;
        send(client, c.eye_on ? "(ok eye on)" : "(ok eye off)");
        return;
    case Sim_Command_Kind::Look:
        send(client, global_view("(ok look "));
        return;
    case Sim_Command_Kind::Team_Names:
        send(client, team_names_answer());
        return;
    case Sim_Command_Kind::Check_Ball:
        send(client, check_ball_answer());
        return;
    case Sim_Command_Kind::Say:
        if (mode == Sim_Mode::play_on) {
            send(client, "(error cannot_say_freeform_while_playon)");
            return;
        }
        send(client, "(ok say)");
        // Slot -1 marks the text as a coach's, so deliver_says() uses the side instead of a
        // speaking player.
        says.push_back({-1, cl.side, c.message.substr(0, MAX_SAY_LENGTH)});
        return;
    case Sim_Command_Kind::Change_Player_Type:
        change_player_type(cl.side, client, c.unum, c.player_type);
        return;
    default:
        send(client, "(error unknown_command)");
        return;
    }
}

void Sim_Match::Impl::change_player_type(int side, int client, int unum, int type) {
    // Both numbers are used as indices further on, so the ranges are checked before anything else.
    if (unum < 1 || unum > 11 || type < 0 || type >= static_cast<int>(rules.types.size())) {
        send(client, "(error illegal_command_form)");
        return;
    }
    if (mode == Sim_Mode::play_on) {
        send(client, "(error cannot_sub_while_playon)");
        return;
    }
    Sim_Player& p = world.players[Sim_World::slot(side, unum)];
    if (!p.active) {
        send(client, "(warning no_such_player)");
        return;
    }
    // Before the kick-off a team may change types freely; afterwards at
    // most subs_max times.  No more than pt_max players of one
    // heterogeneous type (type 0 is unlimited).
    const bool counted = mode != Sim_Mode::before_kick_off;
    if (counted && substitutions[side] >= config.subs_max) {
        send(client, "(warning no_subs_left)");
        return;
    }
    if (type != 0) {
        int same = 0;
        for (int n = 1; n <= 11; ++n) {
            const Sim_Player& q = world.players[Sim_World::slot(side, n)];
            // The player itself is left out, so giving it the type it already has is not blocked
            // by its own entry. With pt_max 1, number 5 is refused type 3 while an active number 7
            // has it.
            if (n != unum && q.active && q.type_id == type)
                ++same;
        }
        if (same >= config.pt_max) {
            send(client, "(warning max_of_that_type_on_field)");
            return;
        }
    }
    // Counted only once all checks have passed, so a refused request costs no substitution.
    if (counted)
        ++substitutions[side];
    give_type(p, type);
    // The coach's answer comes after the announcement.
    send(client,
         "(ok change_player_type " + std::to_string(unum) + " " + std::to_string(type) + ")");
}

// ---------------------------------------------------------------- the cycle

void Sim_Match::Impl::tick() {
    if (finished)
        return;
    // With a simulator_step of 100, every tenth tick is a cycle step. Visual messages follow the
    // step of the same tick and so already show the new state.
    time_ms += 10;
    if (time_ms % rules.simulator_step == 0)
        step();
    if (!finished)
        send_visuals();
}

// The order within a step matters: clock and referee first, then the recorded commands, the
// movement, the referee's judgement of the result, the stamina and finally the messages, which
// therefore describe the state after the cycle.
void Sim_Match::Impl::step() {
    ++step_count;
    // Without an active referee only the clock advances, and play mode changes are left to others.
    if (referee_active())
        referee_before_move();
    else
        advance_clock();
    if (half != capacity_half) {
        // Every player starts the second half with its full capacity.
        capacity_half = half;
        for (Sim_Player& p : world.players)
            p.capacity = rules.stamina_capacity;
    }
    if (finished) {
        notify_step(); // the last state for the logs; the clients hear no more
        return;
    }
    // Commands come before the movement, so a dash or kick received during the last cycle takes
    // effect in this one.
    execute_commands();
    // With an active referee objects move even before the kick-off; without one they move in every
    // mode except before_kick_off.
    if (referee_active() || mode != Sim_Mode::before_kick_off) {
        physics.move_objects(world);
        sim_keep_players_on_pitch(world, rules);
    } else {
        // Coach mode before the kick-off: nothing moves, and the ball keeps
        // the velocity the trainer gave it, as on the public server.
        world.ball.accel = Sim_Vec();
        // Accelerations from the commands just executed are discarded, so they cannot build up and
        // be released once play starts. Touch marks are cleared so that none is reported below.
        for (Sim_Player& p : world.players) {
            p.accel = Sim_Vec();
            p.touched_ball = false;
        }
    }
    if (!observers.empty())
        for (const Sim_Player& p : world.players)
            if (p.active && p.touched_ball)
                report_ball_event(p, Sim_Ball_Event_Kind::touch, Sim_Ball_Event_Result::none, 0.0,
                                  0.0, world.ball.vel);
    if (referee_active())
        referee_after_move();
    // Stamina is updated after the commands have used it, so the body messages below show the
    // recovered value.
    for (Sim_Player& p : world.players)
        if (p.active)
            physics.update_stamina(p);
    if (finished)
        return;
    deliver_says();
    send_sense_bodies();
    send_full_states();
    send_see_globals();
    write_ground_truth();
    notify_step();
}

void Sim_Match::Impl::execute_commands() {
    for (Sim_Player& p : world.players) {
        if (!p.active) {
            // Commands left over from a player that has gone are dropped, so they cannot be
            // executed later when the slot becomes active again.
            p.body_kind = Sim_Body_Kind::none;
            p.neck_pending = false;
            continue;
        }
        switch (p.body_kind) {
        case Sim_Body_Kind::dash:
            physics.dash(p, p.body_arg1);
            break;
        case Sim_Body_Kind::turn:
            physics.turn(p, p.body_arg1);
            break;
        case Sim_Body_Kind::kick: {
            // The right to kick is checked before the physics, so a forbidden kick never reaches
            // the ball. It is kept separately to tell observers not_allowed from out_of_reach.
            const bool allowed = may_kick(p);
            const bool kicked = allowed && physics.kick(p, world.ball, p.body_arg1, p.body_arg2);
            // The ball has not moved yet, so its velocity after the kick is reported as the
            // current velocity plus the acceleration gathered so far, including that from players
            // handled earlier in this loop.
            if (!observers.empty())
                report_ball_event(p, Sim_Ball_Event_Kind::kick,
                                  kicked    ? Sim_Ball_Event_Result::kicked
                                  : allowed ? Sim_Ball_Event_Result::out_of_reach
                                            : Sim_Ball_Event_Result::not_allowed,
                                  p.body_arg1, p.body_arg2, world.ball.vel + world.ball.accel);
            if (kicked && referee_active())
                kicked_by(p);
            break;
        }
        case Sim_Body_Kind::catch_ball: {
            const bool caught = try_catch(p, p.body_arg1);
            if (!observers.empty())
                report_ball_event(p, Sim_Ball_Event_Kind::catch_ball,
                                  caught ? Sim_Ball_Event_Result::caught
                                         : Sim_Ball_Event_Result::missed,
                                  0.0, p.body_arg1, world.ball.vel);
            break;
        }
        default:
            break;
        }
        p.body_kind = Sim_Body_Kind::none;
        // The neck turns after the player's body action and regardless of whether that succeeded.
        if (p.neck_pending)
            physics.turn_neck(p, p.neck_moment);
        p.neck_pending = false;
    }
}

void Sim_Match::Impl::deliver_says() {
    if (says.empty())
        return;
    // The swap empties the queue before delivery and lets the two vectors exchange their storage
    // instead of allocating anew each cycle.
    says_now.swap(says);
    says.clear();
    // Distances are compared squared, which saves a square root per pair of players. With the
    // default of 50, the limit is 2500, and a listener exactly at that distance still hears.
    const double cut2 = rules.audio_cut_dist * rules.audio_cut_dist;
    // A listener hears at most one player of each team per cycle.
    bool heard[22][2] = {};
    for (const Sim_Pending_Say& s : says_now) {
        // A coach's text is not passed on: active players of both teams are told only that a coach
        // spoke. These messages ignore distance and do not use up a listener's one message per
        // team.
        if (s.slot < 0) {
            const std::string text =
                std::string("(hear ") + std::to_string(cycle) +
                (s.coach_side == 0 ? " online_coach_left" : " online_coach_right") +
                " (unsupported_clang))";
            for (const Sim_Player& q : world.players)
                if (q.active)
                    send(q.client, text);
            continue;
        }
        const Sim_Player& speaker = world.players[s.slot];
        for (int i = 0; i < 22; ++i) {
            const Sim_Player& q = world.players[i];
            if (!q.active || i == s.slot || heard[i][speaker.side])
                continue;
            const Sim_Vec rel = speaker.pos - q.pos;
            if (rel.length2() > cut2)
                continue;
            // Set only once the speaker is in range, so a distant teammate speaking first does not
            // use up the listener's turn. Among those in range, the first in the queue is heard.
            heard[i][speaker.side] = true;
            std::string t = "(hear ";
            sim_append_int(t, cycle);
            t += ' ';
            // The direction is relative to where the listener faces and is normalised before
            // rounding. A speaker at 170 degrees, heard by a player facing -170, differs by 340
            // and is announced as -20.
            sim_append_int(
                t, static_cast<long>(std::rint(sim_normalize_deg(rel.direction_deg() - q.face()))));
            t += " \"";
            t += s.text;
            t += "\")";
            send(q.client, t);
        }
        // Coaches and the trainer hear each player's text whatever the distance, with the
        // speaker's team and number in place of a direction.
        std::string t = "(hear ";
        sim_append_int(t, cycle);
        t += " (p \"" + team_names[speaker.side] + "\" " + std::to_string(speaker.unum) +
             (speaker.goalie ? " goalie" : "") + ") \"" + s.text + "\")";
        for (int side = 0; side < 2; ++side)
            if (coach_client[side] >= 0)
                send(coach_client[side], t);
        trainer_hears(t);
    }
    says_now.clear();
}

std::string Sim_Match::Impl::sense_body(const Sim_Player& p) const {
    std::string t;
    t.reserve(200);
    t += "(sense_body ";
    sim_append_int(t, cycle);
    t += " (view_mode ";
    t += p.view_quality == Sim_View_Quality::high ? "high " : "low ";
    t += p.view_width == Sim_View_Width::narrow ? "narrow"
         : p.view_width == Sim_View_Width::wide ? "wide"
                                                : "normal";
    t += ") (stamina ";
    // Rounded to two decimals: 7945.678 is sent as 7945.68.
    sim_append_real(t, std::round(p.stamina * 100.0) / 100.0);
    t += ' ';
    sim_append_real(t, p.effort);
    t += ") (speed ";
    sim_append_real(t, sim_quantize(p.vel.length(), 0.01));
    t += ' ';
    // The public server cuts both directions of the body sense toward zero
    // (the visual messages round theirs).
    sim_append_int(
        t, static_cast<long>(std::trunc(sim_normalize_deg(p.vel.direction_deg() - p.face()))));
    t += ") (head_angle ";
    sim_append_int(t, static_cast<long>(std::trunc(p.neck)));
    // The names are paired with the counters by index, so their order must follow the c_
    // constants. A new counter needs its name at the same position.
    static const char* names[c_count] = {"kick",      "dash",  "turn", "say",
                                         "turn_neck", "catch", "move", "change_view"};
    for (int i = 0; i < c_count; ++i) {
        // Each round closes the previous group and opens its own, starting with head_angle; the
        // two parentheses after the loop close the last group and the message.
        t += ") (";
        t += names[i];
        t += ' ';
        sim_append_int(t, p.counters[i]);
    }
    t += "))";
    return t;
}

void Sim_Match::Impl::send_sense_bodies() {
    for (const Sim_Player& p : world.players)
        if (p.active)
            send(p.client, sense_body(p));
}

void Sim_Match::Impl::send_full_states() {
    if (!config.full_state[0] && !config.full_state[1])
        return;
    // Only the view mode differs between recipients.
    std::string head, rest;
    // Head and rest are built once per step and shared, which avoids formatting all players again
    // for each recipient.
    sim_append_full_state_head(head, cycle, mode_word());
    sim_append_full_state_rest(rest, score, world);
    for (const Sim_Player& p : world.players) {
        if (!p.active || !config.full_state[p.side])
            continue;
        scratch = head;
        sim_append_full_state_view(scratch, p);
        scratch += rest;
        send(p.client, scratch);
    }
}

// The head brings the opening parenthesis and the message's name, so the same body serves the
// answer to a look and the periodic see_global. Coordinates are absolute for both sides, and body
// and neck angles are rounded to whole degrees.
std::string Sim_Match::Impl::global_view(const char* head) const {
    std::string t = head;
    sim_append_int(t, cycle);
    t += " ((g r) 52.5 0) ((g l) -52.5 0) ((b) ";
    const Sim_Ball& b = world.ball;
    sim_append_real(t, b.pos.x);
    t += ' ';
    sim_append_real(t, b.pos.y);
    t += ' ';
    sim_append_real(t, b.vel.x);
    t += ' ';
    sim_append_real(t, b.vel.y);
    t += ')';
    for (const Sim_Player& p : world.players) {
        if (!p.active)
            continue;
        t += " ((p \"" + team_names[p.side] + "\" ";
        sim_append_int(t, p.unum);
        if (p.goalie)
            t += " goalie";
        t += ") ";
        sim_append_real(t, p.pos.x);
        t += ' ';
        sim_append_real(t, p.pos.y);
        t += ' ';
        sim_append_real(t, p.vel.x);
        t += ' ';
        sim_append_real(t, p.vel.y);
        t += ' ';
        sim_append_int(t, static_cast<long>(std::rint(p.body)));
        t += ' ';
        sim_append_int(t, static_cast<long>(std::rint(p.neck)));
        t += ')';
    }
    t += ')';
    return t;
}

void Sim_Match::Impl::send_see_globals() {
    const int watchers[] = {coach_client[0], coach_client[1], trainer_client};
    // An index of -1 means that nobody holds the place, so it must be tested before clients is
    // indexed.
    for (int c : watchers)
        if (c >= 0 && clients[c].alive && clients[c].eye_on)
            send(c, global_view("(see_global "));
}

int Sim_Match::Impl::see_period_halfms(const Sim_Player& p) const {
    // Half milliseconds keep the divisions exact. With a send_step of 150, normal and high gives
    // 300 (150 ms), wide and high 600, and narrow and low 75, which is 37.5 ms.
    int period = rules.send_step * 2; // in half milliseconds
    if (p.view_width == Sim_View_Width::narrow)
        period /= 2;
    else if (p.view_width == Sim_View_Width::wide)
        period *= 2;
    if (p.view_quality == Sim_View_Quality::low)
        period /= 2;
    // Each tick adds 20 half milliseconds and sends at most one message per player, so a shorter
    // period could not be kept.
    return std::max(period, 20);
}

void Sim_Match::Impl::send_visuals() {
    for (int i = 0; i < 22; ++i) {
        Sim_Player& p = world.players[i];
        if (!p.active)
            continue;
        p.see_elapsed_ms += 20; // half milliseconds
        const int period = see_period_halfms(p);
        if (p.see_elapsed_ms < period)
            continue;
        // The remainder is carried over so that the average rate is right. With a period of 75 the
        // sum reaches 80 after four ticks, a message goes out and 5 stays; over 15 ticks this
        // gives exactly four messages.
        p.see_elapsed_ms -= period;
        // After a change to a shorter period, a large remainder could trigger messages in several
        // successive ticks. With 600 reached and a new period of 75, 525 would remain, so it is
        // dropped.
        if (p.see_elapsed_ms >= period)
            p.see_elapsed_ms = 0;
        vision.build(world, i, cycle, team_names, scratch);
        send(p.client, scratch);
    }
}

void Sim_Match::Impl::write_ground_truth() {
    if (ground_truth == nullptr)
        return;
    scratch.clear();
    sim_append_ground_truth(scratch, cycle, step_count, mode_word(), score, world);
    ground_truth->write(scratch.data(), static_cast<std::streamsize>(scratch.size()));
}

// ---------------------------------------------------------------- observers

Sim_Time Sim_Match::Impl::now() const {
    Sim_Time t;
    t.cycle = cycle;
    t.stoppage = stoppage;
    return t;
}

// Gives "Trainer", or the team name with "_Coach" or the number, as in "TeamA_7". The client index
// must be valid, because it is not checked here.
std::string Sim_Match::Impl::sender_name(int client) const {
    const Sim_Client& cl = clients[client];
    if (cl.trainer)
        return "Trainer";
    std::string name = team_names[cl.side] + "_";
    if (cl.coach)
        name += "Coach";
    else
        name += std::to_string(world.players[cl.slot].unum);
    return name;
}

void Sim_Match::Impl::note_received(int client, const std::string& text) {
    if (observers.empty() || client < 0 || client >= static_cast<int>(clients.size()) ||
        !clients[client].alive)
        return;
    const Sim_Time t = now();
    const std::string sender = sender_name(client);
    for (Sim_Observer* o : observers)
        o->on_message(t, sender, text);
}

void Sim_Match::Impl::notify_step() {
    if (observers.empty())
        return;
    // One snapshot is shared by all observers of the step, and they are called in the order in
    // which they were added.
    const Sim_Snapshot s{now(), mode_word(), team_names, score, world, rules};
    for (Sim_Observer* o : observers)
        o->on_step(s);
}

void Sim_Match::Impl::report_ball_event(const Sim_Player& p, Sim_Ball_Event_Kind kind,
                                        Sim_Ball_Event_Result result, double power,
                                        double direction, const Sim_Vec& ball_vel) {
    // The velocity is passed in separately because a kick is reported before the ball has moved,
    // while the position is always the current one.
    Sim_Ball_Event e;
    e.kind = kind;
    e.result = result;
    e.side = p.side;
    e.unum = p.unum;
    e.power = power;
    e.direction = direction;
    e.ball_pos = world.ball.pos;
    e.ball_vel = ball_vel;
    const Sim_Time t = now();
    for (Sim_Observer* o : observers)
        o->on_ball_event(t, e);
}

// ---------------------------------------------------------------- the seam

Sim_Match::Sim_Match(const Sim_Config& config) : impl_(new Impl(config)) {}
Sim_Match::~Sim_Match() = default;

int Sim_Match::connect(const Sim_Command& c, bool coach_port) {
    Impl& m = *impl_;
    m.refusal = "(error no_more_team_or_player_or_goalie)";
    // Reconnecting is possible only on the players' port; on the coach's port the command falls
    // through to the refusal.
    if (c.kind == Sim_Command_Kind::Reconnect && !coach_port)
        return m.reconnect(c);
    if (c.kind != Sim_Command_Kind::Init)
        return -1;
    return coach_port ? m.register_coach(c) : m.register_player(c);
}

int Sim_Match::connect_trainer(const std::string& init) {
    return impl_->register_trainer(Sim_Trainer_Command::parse(init));
}

const std::string& Sim_Match::last_refusal() const {
    return impl_->refusal;
}

void Sim_Match::receive(int client, const std::string& text) {
    Impl& m = *impl_;
    // Observers get the whole text once, before it is split and applied. Otherwise a bye would
    // already have marked the client as not alive, and its message would go unreported.
    m.note_received(client, text);
    const bool trainer =
        client >= 0 && client < static_cast<int>(m.clients.size()) && m.clients[client].trainer;
    for (const std::string& piece : Sim_Command::split(text)) {
        if (trainer)
            m.apply_trainer(client, Sim_Trainer_Command::parse(piece));
        else
            m.apply(client, Sim_Command::parse(piece));
    }
}

// Applies a ready-made command without telling the observers; a caller that wants the text
// reported calls note_received() itself.
void Sim_Match::receive(int client, const Sim_Command& command) {
    impl_->apply(client, command);
}

void Sim_Match::note_received(int client, const std::string& text) {
    impl_->note_received(client, text);
}

void Sim_Match::disconnect(int client) {
    Impl& m = *impl_;
    if (client < 0 || client >= static_cast<int>(m.clients.size()) || !m.clients[client].alive)
        return;
    if (m.clients[client].trainer) {
        m.apply_trainer(client, Sim_Trainer_Command::parse("(bye)"));
        return;
    }
    // A lost connection is treated like a bye, so the same clean-up frees the slot or the coach's
    // place. The error is set to None because apply() would only answer an invalid command and not
    // carry it out.
    Sim_Command bye;
    bye.kind = Sim_Command_Kind::Bye;
    bye.error = Sim_Command_Error::None;
    m.apply(client, bye);
}

void Sim_Match::tick() {
    impl_->tick();
}

std::vector<Sim_Outgoing> Sim_Match::take_outbox() {
    // The returned vector takes the storage with it, so the new outbox reserves its own. The
    // overload below swaps with the caller's cleared vector instead, so passing the same vector
    // each time reuses both buffers.
    std::vector<Sim_Outgoing> out;
    out.swap(impl_->outbox);
    impl_->outbox.reserve(64);
    return out;
}

void Sim_Match::take_outbox(std::vector<Sim_Outgoing>& out) {
    out.clear();
    out.swap(impl_->outbox);
}

bool Sim_Match::finished() const {
    return impl_->finished;
}
int Sim_Match::score(int side) const {
    return side == 0 || side == 1 ? impl_->score[side] : 0;
}
std::string Sim_Match::team_name(int side) const {
    return side == 0 || side == 1 ? impl_->team_names[side] : std::string();
}
long Sim_Match::cycle() const {
    return impl_->cycle;
}
long Sim_Match::stoppage() const {
    return impl_->stoppage;
}
const std::vector<Sim_Referee_Call>& Sim_Match::referee_calls() const {
    return impl_->calls;
}
long Sim_Match::time_ms() const {
    return impl_->time_ms;
}
std::string Sim_Match::play_mode() const {
    return impl_->mode_word();
}
void Sim_Match::set_ground_truth(std::ostream* out) {
    // The stream is not owned and must outlive its use here; a null pointer turns the log off.
    impl_->ground_truth = out;
}

void Sim_Match::add_observer(Sim_Observer* observer) {
    // Observers are not owned and must be removed before they are destroyed. One added twice is
    // called twice, while remove_observer() takes out all its entries.
    if (observer != nullptr)
        impl_->observers.push_back(observer);
}

void Sim_Match::remove_observer(Sim_Observer* observer) {
    std::vector<Sim_Observer*>& v = impl_->observers;
    v.erase(std::remove(v.begin(), v.end(), observer), v.end());
}

void Sim_Match::kick_off_now() {
    Impl& m = *impl_;
    if (m.finished || m.mode != Sim_Mode::before_kick_off)
        return;
    // The second half's kick-off is the other team's.
    m.start_kick_off(m.half == 1 ? m.first_kick_off_side : 1 - m.first_kick_off_side);
}

void Sim_Match::call_foul(double x, double y, int side) {
    Impl& m = *impl_;
    // Numbers that are not finite are refused here, because the min and max below do not reliably
    // limit a NaN.
    if (m.finished || (side != 0 && side != 1) || !std::isfinite(x) || !std::isfinite(y))
        return;
    // Before the kick-off (and at half time) and between a goal and the
    // kick-off the ball is out of play: no foul to call.
    if (m.mode == Sim_Mode::before_kick_off || m.mode == Sim_Mode::goal ||
        m.mode == Sim_Mode::time_over)
        return;
    const Sim_Vec spot(std::max(-m.rules.field_half_length, std::min(m.rules.field_half_length, x)),
                       std::max(-m.rules.field_half_width, std::min(m.rules.field_half_width, y)));
    // The side given is the one awarded the free kick, and the foul is named after the other: side
    // 0 announces foul_r. Opponents are moved away only after the restart has set the new spot.
    m.announce(side == 0 ? "foul_r" : "foul_l");
    m.restart_at(Sim_Mode::free_kick, side, spot);
    m.keep_opponents_away();
}

void Sim_Match::send_off(int side, int unum) {
    Impl& m = *impl_;
    if (m.finished || (side != 0 && side != 1) || unum < 1 || unum > 11)
        return;
    const int slot = Sim_World::slot(side, unum);
    Sim_Player& p = m.world.players[slot];
    if (!p.active)
        return;
    p.active = false;
    // This mark keeps the number from being registered or reconnected again. The client stays
    // connected, but apply_player() ignores its commands because the player is inactive.
    p.sent_off = true;
    // Off the field, where a player waits before it comes on.
    p.pos = Sim_Vec(side == 0 ? -3.0 * unum : 3.0 * unum, -37.0);
    p.vel = Sim_Vec();
    p.accel = Sim_Vec();
    p.body = 0.0;
    p.neck = 0.0;
    p.body_kind = Sim_Body_Kind::none;
    p.neck_pending = false;
    // The role of the goalkeeper holding the ball must be given up, since it refers to a slot that
    // has just left the field.
    if (m.catching_goalie == slot)
        m.catching_goalie = -1;
}

void Sim_Match::place_ball(double x, double y, double vx, double vy) {
    impl_->world.ball.pos = Sim_Vec(x, y);
    impl_->world.ball.vel = Sim_Vec(vx, vy);
    // The set piece spot moves along, so a restart in progress refers to the ball's new place.
    // Position and velocity are taken as given, without limits.
    impl_->set_piece_spot = impl_->world.ball.pos;
}

namespace {

Sim_Player* player_of(Sim_Match::Impl& m, int client) {
    // Coaches are excluded before the slot is used, since theirs is -1. Whether the client is
    // still alive is not checked, so the state behind its slot can be read after it has left.
    if (client < 0 || client >= static_cast<int>(m.clients.size()) || m.clients[client].coach)
        return nullptr;
    return &m.world.players[m.clients[client].slot];
}

} // namespace

void Sim_Match::place_player(int client, const Sim_Player_Placement& pl) {
    Sim_Player* p = player_of(*impl_, client);
    if (p == nullptr)
        return;
    p->pos = Sim_Vec(pl.x, pl.y);
    p->vel = Sim_Vec(pl.vx, pl.vy);
    // The body angle is brought into the normal range, while the neck angle is stored as given and
    // the caller must keep it within the limits.
    p->body = sim_normalize_deg(pl.body);
    p->neck = pl.neck;
}

Sim_Player_Placement Sim_Match::player_state(int client) const {
    // For a client without a player the default placement is returned, so the result alone does
    // not show that the id was wrong.
    Sim_Player_Placement pl;
    const Sim_Player* p = player_of(*impl_, client);
    if (p != nullptr) {
        pl.x = p->pos.x;
        pl.y = p->pos.y;
        pl.vx = p->vel.x;
        pl.vy = p->vel.y;
        pl.body = p->body;
        pl.neck = p->neck;
    }
    return pl;
}

double Sim_Match::player_stamina(int client) const {
    const Sim_Player* p = player_of(*impl_, client);
    return p != nullptr ? p->stamina : 0.0;
}
int Sim_Match::body_command_count(int client) const {
    const Sim_Player* p = player_of(*impl_, client);
    if (p == nullptr)
        return -1;
    // Counts the commands that share the one body action per cycle; neck turns, says and view
    // changes are left out. The result -1 tells an unknown client from a player that has done
    // nothing.
    return p->counters[c_kick] + p->counters[c_dash] + p->counters[c_turn] + p->counters[c_catch] +
           p->counters[c_move];
}
double Sim_Match::player_effort(int client) const {
    const Sim_Player* p = player_of(*impl_, client);
    return p != nullptr ? p->effort : 0.0;
}
double Sim_Match::player_recovery(int client) const {
    const Sim_Player* p = player_of(*impl_, client);
    return p != nullptr ? p->recovery : 0.0;
}

void Sim_Match::set_player_stamina(int client, double stamina, double effort, double recovery) {
    Sim_Player* p = player_of(*impl_, client);
    if (p == nullptr)
        return;
    // The three values are stored without any limits, so the caller has to supply sensible ones.
    p->stamina = stamina;
    p->effort = effort;
    p->recovery = recovery;
}

void Sim_Match::ball_state(double& x, double& y, double& vx, double& vy) const {
    const Sim_Ball& b = impl_->world.ball;
    x = b.pos.x;
    y = b.pos.y;
    vx = b.vel.x;
    vy = b.vel.y;
}

void Sim_Match::set_noise_free(bool noise_free) {
    impl_->physics.set_noise_free(noise_free);
    impl_->vision.set_noise_free(noise_free);
}

int Sim_Match::player_type(int client) const {
    const Sim_Player* p = player_of(*impl_, client);
    return p != nullptr ? p->type_id : -1;
}

bool Sim_Match::set_play_mode(const std::string& mode) {
    return impl_->set_mode_by_word(mode);
}

std::string Sim_Match::see_message(int client) {
    Impl& m = *impl_;
    const Sim_Player* p = player_of(m, client);
    if (p == nullptr)
        return std::string();
    std::string out;
    // Builds the view immediately, outside the schedule of send_visuals(), and leaves the time to
    // the player's next regular message untouched.
    m.vision.build(m.world, Sim_World::slot(p->side, p->unum), m.cycle, m.team_names, out);
    return out;
}

std::string Sim_Match::sense_body_message(int client) const {
    const Sim_Player* p = player_of(*impl_, client);
    return p != nullptr ? impl_->sense_body(*p) : std::string();
}
