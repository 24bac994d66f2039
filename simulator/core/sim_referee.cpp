// The referee of Sim_Match: the match clock, kick-offs, goals, balls out of
// play, set pieces and their faults, offside, the goalkeeper's catch and the
// back pass.
//
// The referee acts twice in a step.  Before the movement it moves the clock
// on (or counts the stoppage while the clock stands still), starts the first
// kick-off, ends with a drop ball the restarts nobody took in time and calls
// half time and time up.  After the movement it judges the ball, holds it on
// its spot during restarts, keeps the taker's opponents away from it and
// ends the pauses after a goal and at half time.  Its timers count the
// movements a mode has lived through: a kick-off started before a step's
// movement lives through that step's, one called after it does not, which
// is why the public server drops the ball at cycle 100 after the first
// kick-off at cycle 0 but at cycle 259 after a goal's kick-off at 158.

#include "core/sim_match_impl.h"
#include "core/sim_pitch.h"
#include "core/sim_text.h"

#include <algorithm>
#include <cmath>

namespace {

const char* side_suffix(int side) {
    return side == 0 ? "_l" : "_r";
}

double sign_of(double v) {
    return v < 0.0 ? -1.0 : 1.0;
}

// The nearest point of the field (inside its lines) to `p`.
Sim_Vec on_field(const Sim_Rules& rules, const Sim_Vec& p) {
    return Sim_Vec(std::max(-rules.field_half_length, std::min(rules.field_half_length, p.x)),
                   std::max(-rules.field_half_width, std::min(rules.field_half_width, p.y)));
}

} // namespace

std::string Sim_Match::Impl::mode_word() const {
    return mode == Sim_Mode::named ? named_mode : sim_mode_word(mode, mode_side);
}

bool Sim_Match::Impl::clock_runs() const {
    return mode != Sim_Mode::before_kick_off && mode != Sim_Mode::goal &&
           mode != Sim_Mode::time_over;
}

void Sim_Match::Impl::announce(const std::string& word) {
    calls.push_back({cycle, stoppage, word});
    if (!observers.empty()) {
        const Sim_Time now_time = now();
        for (Sim_Observer* o : observers)
            o->on_referee(now_time, word);
    }
    std::string t = "(hear ";
    sim_append_int(t, cycle);
    t += " referee ";
    t += word;
    t += ')';
    for (const Sim_Player& p : world.players)
        if (p.active && p.client >= 0)
            send(p.client, t);
    for (int side = 0; side < 2; ++side)
        if (coach_client[side] >= 0)
            send(coach_client[side], t);
    std::string heard = "(hear referee ";
    sim_append_int(heard, cycle);
    trainer_hears(heard + " " + word + ")");
}

void Sim_Match::Impl::change_mode(Sim_Mode m, int side) {
    mode = m;
    mode_side = side;
    mode_moves = 0;
    offside.clear();
    catching_goalie = -1;
    restart_taker = -1;
    last_kicker = -1;
    // A goal is announced with the score instead of its mode word.
    if (m != Sim_Mode::goal)
        announce(mode_word());
}

int Sim_Match::Impl::players_on(int side) const {
    int n = 0;
    for (int u = 1; u <= 11; ++u)
        if (world.players[Sim_World::slot(side, u)].active)
            ++n;
    return n;
}

bool Sim_Match::Impl::ready_for_first_kick_off() const {
    const bool complete = players_on(0) == 11 && players_on(1) == 11;
    const bool waited = rules.kick_off_wait >= 0 && waiting_since_step >= 0 &&
                        step_count - waiting_since_step >= rules.kick_off_wait;
    return complete || waited;
}

void Sim_Match::Impl::start_kick_off(int side) {
    last_touch_side = side;
    restart_at(Sim_Mode::kick_off, side, Sim_Vec());
    keep_opponents_away();
}

void Sim_Match::Impl::call_half_time() {
    announce("half_time");
    half = 2;
    set_piece_spot = Sim_Vec();
    hold_ball();
    change_mode(Sim_Mode::before_kick_off, 0);
}

void Sim_Match::Impl::call_time_up() {
    announce("time_up");
    change_mode(Sim_Mode::time_over, 0);
    finished = true;
}

void Sim_Match::Impl::hold_ball() {
    world.ball.pos = set_piece_spot;
    world.ball.vel = Sim_Vec();
    world.ball.accel = Sim_Vec();
}

void Sim_Match::Impl::restart_at(Sim_Mode m, int side, const Sim_Vec& spot) {
    set_piece_spot = spot;
    hold_ball();
    change_mode(m, side);
}

void Sim_Match::Impl::keep_opponents_away() {
    // The taker's opponents keep outside a circle round the ball whose
    // radius leaves room for their bodies: the public server puts them
    // 9.45 m from it (9.15 m plus the player size), every cycle.
    if (mode == Sim_Mode::kick_off) {
        // Everybody in their own half; the other team outside the centre circle.
        for (Sim_Player& p : world.players) {
            if (!p.active)
                continue;
            if (p.side == 0 && p.pos.x > 0.0)
                p.pos.x = -p.pos.x;
            if (p.side == 1 && p.pos.x < 0.0)
                p.pos.x = -p.pos.x;
        }
        sim_keep_away(world, rules, 1 - mode_side, Sim_Vec(),
                      rules.center_circle_r + rules.player_size);
        return;
    }
    sim_keep_away(world, rules, 1 - mode_side, set_piece_spot,
                  rules.kick_off_clear_distance + rules.player_size);
}

bool Sim_Match::Impl::may_kick(const Sim_Player& p) const {
    if (mode == Sim_Mode::play_on)
        return true;
    return sim_is_restart(mode) && p.side == mode_side;
}

void Sim_Match::Impl::kicked_by(const Sim_Player& p) {
    const int slot = Sim_World::slot(p.side, p.unum);
    if (offside.marked(slot)) {
        // An attacker marked at the last kick plays the ball.
        call_offside(slot);
        return;
    }
    // The restart kick is judged as it arrives; its execution at the next
    // step must not judge it again.
    if (slot == set_piece_taker)
        return;
    if (slot == restart_taker && rules.free_kick_faults) {
        call_free_kick_fault(p);
        return;
    }
    last_touch_side = p.side;
    if (sim_is_restart(mode)) {
        // Throw-ins, corner and goal kicks cannot put anybody offside; the
        // taker of a set piece (not of a kick-off) may not play the ball
        // again before somebody else has.
        const bool offside_possible = mode == Sim_Mode::free_kick ||
                                      mode == Sim_Mode::indirect_free_kick ||
                                      mode == Sim_Mode::kick_off;
        const bool set_piece = mode != Sim_Mode::kick_off;
        change_mode(Sim_Mode::play_on, 0);
        set_piece_taker = slot;
        restart_taker = set_piece ? slot : -1;
        last_kicker = slot;
        if (rules.use_offside && offside_possible)
            offside.mark(world, slot);
        return;
    }
    catching_goalie = -1;
    restart_taker = -1;
    last_kicker = slot;
    if (rules.use_offside)
        offside.mark(world, slot);
}

void Sim_Match::Impl::call_offside(int slot) {
    const Sim_Player& p = world.players[slot];
    announce(std::string("offside") + side_suffix(p.side));
    restart_at(Sim_Mode::free_kick, 1 - p.side, on_field(rules, offside.mark_position(slot)));
}

void Sim_Match::Impl::call_free_kick_fault(const Sim_Player& taker) {
    // The free kick goes to the other team where the taker touched the ball
    // again; that touch does not move it.
    announce(std::string("free_kick_fault") + side_suffix(taker.side));
    restart_at(Sim_Mode::free_kick, 1 - taker.side, on_field(rules, world.ball.pos));
}

void Sim_Match::Impl::call_back_pass(const Sim_Player& keeper) {
    // An indirect free kick for the other team where the keeper caught the
    // ball; inside the goal area it moves out onto the goal area's line
    // parallel to the goal line, at the nearest point, as in football.
    announce(std::string("back_pass") + side_suffix(keeper.side));
    Sim_Vec spot = on_field(rules, world.ball.pos);
    const double line = rules.field_half_length - rules.goal_area_length;
    const double goal_side = keeper.side == 0 ? -1.0 : 1.0;
    if (std::fabs(spot.y) <= rules.goal_area_half_width && spot.x * goal_side > line)
        spot.x = goal_side * line;
    restart_at(Sim_Mode::indirect_free_kick, 1 - keeper.side, spot);
}

bool Sim_Match::Impl::try_catch(Sim_Player& p, double direction) {
    if (!p.goalie || mode != Sim_Mode::play_on || cycle < p.catch_ban_until)
        return false;
    p.catch_ban_until = cycle + rules.catch_ban_cycle;
    const Sim_Vec rel = world.ball.pos - p.pos;
    const Sim_Vec axis = Sim_Vec::polar_deg(1.0, p.body + direction);
    const double along = rel.x * axis.x + rel.y * axis.y;
    const double across = -rel.x * axis.y + rel.y * axis.x;
    if (along < 0.0 || along > rules.catchable_area_l ||
        std::fabs(across) > rules.catchable_area_w / 2.0)
        return false;
    const Sim_Vec& b = world.ball.pos;
    const double area_x = rules.field_half_length - rules.penalty_area_length;
    const bool in_area = std::fabs(b.y) <= rules.penalty_area_half_width &&
                         (p.side == 0 ? b.x <= -area_x : b.x >= area_x);
    if (!in_area)
        return false;
    if (!physics.noise_free() && !random.chance(rules.catch_probability))
        return false;
    if (!referee_active()) {
        // Coach mode: the ball is caught and stops; no call, the play mode stays.
        world.ball.vel = Sim_Vec();
        world.ball.accel = Sim_Vec();
        last_touch_side = p.side;
        return true;
    }
    const int slot = Sim_World::slot(p.side, p.unum);
    if (rules.back_passes && last_kicker >= 0 && last_kicker != slot &&
        world.players[last_kicker].side == p.side) {
        // A teammate's kick may not be caught.
        call_back_pass(p);
        return false;
    }
    last_touch_side = p.side;
    announce(std::string("goalie_catch_ball") + side_suffix(p.side));
    restart_at(Sim_Mode::free_kick, p.side, world.ball.pos);
    catching_goalie = slot;
    p.goalie_moves_left = rules.goalie_max_moves;
    return true;
}

void Sim_Match::Impl::advance_clock() {
    if (clock_runs()) {
        ++cycle;
        stoppage = 0;
    } else {
        ++stoppage;
    }
}

void Sim_Match::Impl::referee_before_move() {
    advance_clock();
    if (mode == Sim_Mode::before_kick_off) {
        if (half == 1 && ready_for_first_kick_off()) {
            assign_player_types();
            start_kick_off(first_kick_off_side);
        }
        return;
    }
    if (sim_is_restart(mode) && mode_moves >= rules.drop_ball_time) {
        announce("drop_ball");
        change_mode(Sim_Mode::play_on, 0);
    }
    if (half == 1 && cycle >= rules.half_time)
        call_half_time();
    else if (half == 2 && cycle >= 2 * rules.half_time)
        call_time_up();
}

void Sim_Match::Impl::referee_after_move() {
    set_piece_taker = -1;
    ++mode_moves;
    switch (mode) {
    case Sim_Mode::goal:
        // The clock stands still for the pause; the kick-off comes at the
        // end of the first step after it.
        if (mode_moves > rules.goal_pause)
            start_kick_off(1 - mode_side);
        else
            hold_ball();
        return;
    case Sim_Mode::before_kick_off:
        if (half == 2 && mode_moves >= rules.half_time_wait)
            start_kick_off(1 - first_kick_off_side);
        else
            hold_ball();
        return;
    case Sim_Mode::play_on:
        judge_ball();
        if (mode == Sim_Mode::play_on || mode == Sim_Mode::goal)
            return;
        break;
    default:
        hold_ball();
        break;
    }
    if (sim_is_restart(mode))
        keep_opponents_away();
}

void Sim_Match::Impl::judge_ball() {
    const double hl = rules.field_half_length;
    const double hw = rules.field_half_width;
    const double r = rules.ball_size;
    const Sim_Vec b = world.ball.pos;
    if (rules.use_offside && std::fabs(b.x) - r <= hl && std::fabs(b.y) - r <= hw) {
        const int offender = offside.offender(world, rules.offside_active_area);
        if (offender >= 0) {
            call_offside(offender);
            return;
        }
    }
    if (std::fabs(b.x) - r > hl) {
        const int defending = b.x > 0.0 ? 1 : 0;
        const int attacking = 1 - defending;
        if (std::fabs(b.y) < rules.goal_width / 2.0) {
            // The ball rests where it went in until the kick-off.
            ++score[attacking];
            change_mode(Sim_Mode::goal, attacking);
            announce(std::string("goal") + side_suffix(attacking) + "_" +
                     std::to_string(score[attacking]));
            set_piece_spot = b;
            hold_ball();
        } else if (last_touch_side == defending) {
            restart_at(Sim_Mode::corner_kick, attacking,
                       Sim_Vec(sign_of(b.x) * (hl - 1.0), sign_of(b.y) * (hw - 1.0)));
        } else {
            restart_at(Sim_Mode::goal_kick, defending,
                       Sim_Vec(sign_of(b.x) * (hl - rules.goal_area_length),
                               sign_of(b.y) * rules.goal_area_half_width));
        }
    } else if (std::fabs(b.y) - r > hw) {
        const int taker = last_touch_side < 0 ? (b.x < 0.0 ? 1 : 0) : 1 - last_touch_side;
        restart_at(Sim_Mode::kick_in, taker,
                   Sim_Vec(std::max(-hl, std::min(hl, b.x)), sign_of(b.y) * hw));
    }
}

bool Sim_Match::Impl::set_mode_by_word(const std::string& word) {
    Sim_Mode m = Sim_Mode::play_on;
    int side = 0;
    if (!sim_mode_from_word(word, m, side) || m == Sim_Mode::time_over)
        return false;
    if (m == Sim_Mode::kick_off) {
        start_kick_off(side);
        return true;
    }
    set_piece_spot = world.ball.pos;
    change_mode(m, side);
    return true;
}
