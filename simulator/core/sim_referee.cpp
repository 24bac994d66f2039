// The referee of Sim_Match: play modes, kick-offs, goals, balls out of play,
// set pieces, the goalkeeper's catch and the match clock.

#include "core/sim_match_impl.h"
#include "core/sim_pitch.h"
#include "core/sim_text.h"

#include <algorithm>
#include <cmath>

namespace {

const char* side_suffix(int side) {
    return side == 0 ? "_l" : "_r";
}

bool is_set_piece(Sim_Mode m) {
    return m == Sim_Mode::kick_off || m == Sim_Mode::kick_in || m == Sim_Mode::free_kick ||
           m == Sim_Mode::corner_kick || m == Sim_Mode::goal_kick;
}

double sign_of(double v) {
    return v < 0.0 ? -1.0 : 1.0;
}

} // namespace

std::string Sim_Match::Impl::mode_word() const {
    switch (mode) {
    case Sim_Mode::before_kick_off:
        return "before_kick_off";
    case Sim_Mode::play_on:
        return "play_on";
    case Sim_Mode::half_time:
        return "half_time";
    case Sim_Mode::time_up:
        return "time_up";
    case Sim_Mode::kick_off:
        return std::string("kick_off") + side_suffix(mode_side);
    case Sim_Mode::kick_in:
        return std::string("kick_in") + side_suffix(mode_side);
    case Sim_Mode::free_kick:
        return std::string("free_kick") + side_suffix(mode_side);
    case Sim_Mode::corner_kick:
        return std::string("corner_kick") + side_suffix(mode_side);
    case Sim_Mode::goal_kick:
        return std::string("goal_kick") + side_suffix(mode_side);
    case Sim_Mode::goal:
        return std::string("goal") + side_suffix(mode_side);
    case Sim_Mode::named:
        return named_mode;
    }
    return "play_on";
}

bool Sim_Match::Impl::clock_runs() const {
    return mode != Sim_Mode::before_kick_off && mode != Sim_Mode::half_time &&
           mode != Sim_Mode::time_up;
}

void Sim_Match::Impl::announce(const std::string& word) {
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
    mode_since_step = step_count;
    offside.clear();
    if (m != Sim_Mode::free_kick)
        catching_goalie = -1;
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

void Sim_Match::Impl::start_kick_off(int side) {
    world.ball.pos = Sim_Vec();
    world.ball.vel = Sim_Vec();
    world.ball.accel = Sim_Vec();
    set_piece_spot = Sim_Vec();
    last_touch_side = side;
    change_mode(Sim_Mode::kick_off, side);
    place_for_kick_off(side);
}

void Sim_Match::Impl::place_for_kick_off(int side) {
    // Everybody in their own half; the other team outside the centre circle.
    for (Sim_Player& p : world.players) {
        if (!p.active)
            continue;
        if (p.side == 0 && p.pos.x > 0.0)
            p.pos.x = -p.pos.x;
        if (p.side == 1 && p.pos.x < 0.0)
            p.pos.x = -p.pos.x;
    }
    clear_opponents(side, Sim_Vec(), rules.center_circle_r);
}

void Sim_Match::Impl::clear_opponents(int taker_side, const Sim_Vec& spot, double radius) {
    sim_keep_away(world, rules, 1 - taker_side, spot, radius);
}

bool Sim_Match::Impl::may_kick(const Sim_Player& p) const {
    if (mode == Sim_Mode::play_on)
        return true;
    return is_set_piece(mode) && p.side == mode_side;
}

void Sim_Match::Impl::kicked_by(const Sim_Player& p) {
    const int slot = Sim_World::slot(p.side, p.unum);
    if (offside.marked(slot)) {
        // An attacker marked at the last kick plays the ball.
        call_offside(slot);
        return;
    }
    last_touch_side = p.side;
    catching_goalie = -1;
    if (is_set_piece(mode)) {
        // The restart kick is judged as it arrives; its execution at the
        // next step must not judge it again.  Throw-ins, corner and goal
        // kicks cannot put anybody offside.
        const bool offside_possible = mode == Sim_Mode::free_kick || mode == Sim_Mode::kick_off;
        change_mode(Sim_Mode::play_on, 0);
        set_piece_taker = slot;
        if (rules.use_offside && offside_possible)
            offside.mark(world, slot);
        return;
    }
    if (slot == set_piece_taker)
        return;
    if (rules.use_offside)
        offside.mark(world, slot);
}

void Sim_Match::Impl::call_offside(int slot) {
    const Sim_Player& p = world.players[slot];
    Sim_Vec spot = offside.mark_position(slot);
    spot.x = std::max(-rules.field_half_length, std::min(rules.field_half_length, spot.x));
    spot.y = std::max(-rules.field_half_width, std::min(rules.field_half_width, spot.y));
    announce(std::string("offside") + side_suffix(p.side));
    set_piece_spot = spot;
    world.ball.pos = spot;
    world.ball.vel = Sim_Vec();
    world.ball.accel = Sim_Vec();
    change_mode(Sim_Mode::free_kick, 1 - p.side);
    clear_opponents(1 - p.side, spot, rules.kick_off_clear_distance);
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
    world.ball.vel = Sim_Vec();
    world.ball.accel = Sim_Vec();
    last_touch_side = p.side;
    if (!referee_active())
        return true; // coach mode: the ball is caught, the play mode stays
    announce(std::string("goalie_catch_ball") + side_suffix(p.side));
    change_mode(Sim_Mode::free_kick, p.side);
    set_piece_spot = world.ball.pos;
    catching_goalie = Sim_World::slot(p.side, p.unum);
    p.goalie_moves_left = rules.goalie_max_moves;
    return true;
}

void Sim_Match::Impl::referee_before_move() {
    if (clock_runs())
        ++cycle;
    const long since = step_count - mode_since_step;
    switch (mode) {
    case Sim_Mode::before_kick_off: {
        const bool complete = players_on(0) == 11 && players_on(1) == 11;
        const bool waited = rules.kick_off_wait >= 0 && waiting_since_step >= 0 &&
                            step_count - waiting_since_step >= rules.kick_off_wait;
        if (complete || waited)
            start_kick_off(first_kick_off_side);
        return;
    }
    case Sim_Mode::half_time:
        if (since >= rules.half_time_pause) {
            half = 2;
            start_kick_off(1 - first_kick_off_side);
        }
        return;
    case Sim_Mode::goal:
        if (since >= rules.goal_pause)
            start_kick_off(1 - mode_side);
        break;
    case Sim_Mode::kick_in:
    case Sim_Mode::free_kick:
    case Sim_Mode::corner_kick:
    case Sim_Mode::goal_kick:
        if (since >= rules.drop_ball_time) {
            announce("drop_ball");
            change_mode(Sim_Mode::play_on, 0);
        }
        break;
    default:
        break;
    }
    if (half == 1 && cycle >= rules.half_time) {
        change_mode(Sim_Mode::half_time, 0);
        world.ball.pos = Sim_Vec();
        world.ball.vel = Sim_Vec();
        set_piece_spot = Sim_Vec();
    } else if (half == 2 && cycle >= 2 * rules.half_time) {
        change_mode(Sim_Mode::time_up, 0);
        finished = true;
    }
}

void Sim_Match::Impl::referee_after_move() {
    set_piece_taker = -1;
    Sim_Ball& ball = world.ball;
    if (mode != Sim_Mode::play_on) {
        // The ball waits on its spot until the taker kicks it.
        ball.pos = set_piece_spot;
        ball.vel = Sim_Vec();
        if (is_set_piece(mode)) {
            if (mode == Sim_Mode::kick_off)
                place_for_kick_off(mode_side);
            else
                clear_opponents(mode_side, set_piece_spot, rules.kick_off_clear_distance);
        }
        return;
    }
    const double hl = rules.field_half_length;
    const double hw = rules.field_half_width;
    const double r = rules.ball_size;
    const Sim_Vec b = ball.pos;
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
            ++score[attacking];
            change_mode(Sim_Mode::goal, attacking);
            announce(std::string("goal") + side_suffix(attacking) + "_" +
                     std::to_string(score[attacking]));
            set_piece_spot = Sim_Vec();
        } else if (last_touch_side == defending) {
            set_piece_spot = Sim_Vec(sign_of(b.x) * (hl - 1.0), sign_of(b.y) * (hw - 1.0));
            change_mode(Sim_Mode::corner_kick, attacking);
        } else {
            set_piece_spot = Sim_Vec(sign_of(b.x) * (hl - rules.goal_area_length),
                                     sign_of(b.y) * rules.goal_area_half_width);
            change_mode(Sim_Mode::goal_kick, defending);
        }
    } else if (std::fabs(b.y) - r > hw) {
        const int taker = last_touch_side < 0 ? (b.x < 0.0 ? 1 : 0) : 1 - last_touch_side;
        set_piece_spot = Sim_Vec(std::max(-hl, std::min(hl, b.x)), sign_of(b.y) * hw);
        change_mode(Sim_Mode::kick_in, taker);
    } else {
        return;
    }
    ball.pos = set_piece_spot;
    ball.vel = Sim_Vec();
}

bool Sim_Match::Impl::set_mode_by_word(const std::string& word) {
    if (word == "before_kick_off") {
        change_mode(Sim_Mode::before_kick_off, 0);
        return true;
    }
    if (word == "play_on") {
        change_mode(Sim_Mode::play_on, 0);
        return true;
    }
    if (word.size() < 3)
        return false;
    const std::string suffix = word.substr(word.size() - 2);
    if (suffix != "_l" && suffix != "_r")
        return false;
    const int side = suffix == "_l" ? 0 : 1;
    const std::string base = word.substr(0, word.size() - 2);
    set_piece_spot = world.ball.pos;
    if (base == "kick_off")
        start_kick_off(side);
    else if (base == "kick_in")
        change_mode(Sim_Mode::kick_in, side);
    else if (base == "free_kick")
        change_mode(Sim_Mode::free_kick, side);
    else if (base == "corner_kick")
        change_mode(Sim_Mode::corner_kick, side);
    else if (base == "goal_kick")
        change_mode(Sim_Mode::goal_kick, side);
    else
        return false;
    return true;
}
