/*
 * Turns a snapshot into show text by appending to the caller's string, so the caller decides what
 * surrounds it. sim_append_show_entries writes the ball, then runs append_player over the slots in
 * array order, and numbers go through helpers that pick the precision for each kind of value. An
 * entry has the same number of fields whether its slot is unused, waiting or on the field, so a
 * reader can go by position. Nothing is remembered between calls.
 */
#include "core/sim_show.h"

#include "core/sim_play_mode.h"
#include "core/sim_text.h"

#include <cmath>

namespace {

// Player state bits.
const unsigned STATE_ON_FIELD = 0x1;
const unsigned STATE_GOALIE = 0x8;

// Number of counters written; those beyond the simulator's commands are 0.
const int SHOWN_COUNTERS = 12;
// The simulator's counters in the order they are shown.
const Sim_Counter SHOWN_ORDER[] = {c_kick, c_dash,      c_turn,        c_catch,
                                   c_move, c_turn_neck, c_change_view, c_say};

// A real rounded to `decimals`, without trailing zeros; a negative value
// that rounds to zero is written "-0", as the public server writes it.
void append_rounded(std::string& out, double value, int decimals) {
    // Indexed by decimals without a check, so callers must stay within 0 to 4.
    static const double scale[] = {1, 10, 100, 1000, 10000};
    // sim_append_fixed would lose the sign here: -0.00004 at four decimals scales to -0.4 and
    // rounds to zero, so the sign is read from the value itself.
    if (std::isfinite(value) && std::rint(value * scale[decimals]) == 0.0) {
        out += std::signbit(value) ? "-0" : "0";
        return;
    }
    sim_append_fixed(out, value, decimals);
}

// A real to six significant digits, as "%g" writes it, without printf for
// the usual magnitudes (stamina, capacity, effort).
void append_six_digits(std::string& out, double value) {
    const double a = std::fabs(value);
    // Below 0.1, six decimals no longer hold six significant digits, and from 999999.5 on "%g"
    // changes to exponent form. The negated test also sends NaN to sim_append_real.
    if (!(a >= 0.1 && a < 999999.5)) {
        sim_append_real(out, value);
        return;
    }
    // Digits before the point reduce the decimals: 1234.567 has 4, which leaves 2, and becomes
    // 1234.57.
    const int whole_digits = a < 1     ? 0
                             : a < 10  ? 1
                             : a < 100 ? 2
                             : a < 1e3 ? 3
                             : a < 1e4 ? 4
                             : a < 1e5 ? 5
                                       : 6;
    sim_append_fixed(out, value, 6 - whole_digits);
}

void append_team(std::string& out, const std::string& name) {
    out += name.empty() ? "null" : name;
}

void append_hex(std::string& out, unsigned value) {
    static const char digits[] = "0123456789abcdef";
    // Room for two hex digits per byte and two spare. It is filled from the end because the lowest
    // digit comes out first.
    char buf[2 + 2 * sizeof value];
    char* end = buf + sizeof buf;
    char* p = end;
    do {
        *--p = digits[value & 0xf];
        value >>= 4;
    } while (value != 0);
    out += "0x";
    out.append(p, end);
}

// With a visible_angle of 90 this gives 45 for narrow, 180 for wide and 90 otherwise.
double view_width_deg(const Sim_Player& p, const Sim_Rules& rules) {
    switch (p.view_width) {
    case Sim_View_Width::narrow:
        return rules.visible_angle / 2.0;
    case Sim_View_Width::wide:
        return rules.visible_angle * 2.0;
    default:
        return rules.visible_angle;
    }
}

void append_player(std::string& out, const Sim_Player& p, const Sim_Rules& rules) {
    out += p.side == 0 ? "((l " : "((r ";
    sim_append_int(out, p.unum);
    out += ") ";
    // Before a client first holds the slot it shows the defaults.
    const bool fresh = !p.used && !p.active;
    // A slot that is used but off the field is not fresh: it shows its own type, view, stamina and
    // counters, and only its state, place and motion are replaced.
    sim_append_int(out, fresh ? 0 : sim_show_type(p));
    out += ' ';
    if (p.active)
        append_hex(out, STATE_ON_FIELD | (p.goalie ? STATE_GOALIE : 0u));
    else
        out += '0';
    if (p.active) {
        for (double v : {p.pos.x, p.pos.y, p.vel.x, p.vel.y}) {
            out += ' ';
            append_rounded(out, v, 4);
        }
        out += ' ';
        append_rounded(out, p.body, 3);
        out += ' ';
        append_rounded(out, p.neck, 0);
    } else {
        // Off the field: where a player waits before it comes on.
        out += ' ';
        // Number 4 waits at x = -12 on the left and at 12 on the right. With the constants below
        // this makes six values, as many as the other branch writes.
        sim_append_int(out, (p.side == 0 ? -3 : 3) * p.unum);
        out += " -37 0 0 0 0";
    }
    out += " (v ";
    out += fresh || p.view_quality == Sim_View_Quality::high ? 'h' : 'l';
    out += ' ';
    sim_append_real(out, fresh ? rules.visible_angle : view_width_deg(p, rules));
    out += ") (fp 0 0) (s ";
    append_six_digits(out, fresh ? rules.stamina_max : p.stamina);
    out += ' ';
    append_six_digits(out, fresh ? rules.effort_init : p.effort);
    out += ' ';
    append_six_digits(out, fresh ? rules.recover_init : p.recovery);
    out += ' ';
    append_six_digits(out, fresh ? rules.stamina_capacity : p.capacity);
    out += ") (c";
    int written = 0;
    for (Sim_Counter c : SHOWN_ORDER) {
        out += ' ';
        sim_append_int(out, fresh ? 0 : p.counters[c]);
        ++written;
    }
    // Eight commands are shown, so four zeros follow. Counting what was written keeps the total at
    // 12 when SHOWN_ORDER gains an entry.
    for (; written < SHOWN_COUNTERS; ++written)
        out += " 0";
    out += "))";
}

} // namespace

// The number is the index plus one, so the order of sim_play_mode_words() is part of the output
// format: reordering it would renumber the modes.
int sim_play_mode_number(const std::string& play_mode) {
    const std::vector<std::string>& words = sim_play_mode_words();
    for (std::size_t i = 0; i < words.size(); ++i)
        if (play_mode == words[i])
            return static_cast<int>(i) + 1;
    return 0;
}

void sim_append_teams(std::string& out, const Sim_Snapshot& s) {
    append_team(out, s.team_names[0]);
    out += ' ';
    append_team(out, s.team_names[1]);
    out += ' ';
    sim_append_int(out, s.score[0]);
    out += ' ';
    sim_append_int(out, s.score[1]);
}

void sim_append_show_entries(std::string& out, const Sim_Snapshot& s) {
    const Sim_Ball& b = s.world.ball;
    out += "((b)";
    for (double v : {b.pos.x, b.pos.y, b.vel.x, b.vel.y}) {
        out += ' ';
        append_rounded(out, v, 4);
    }
    out += ')';
    for (const Sim_Player& p : s.world.players) {
        out += ' ';
        append_player(out, p, s.rules);
    }
}

int sim_show_type(const Sim_Player& p) {
    return p.type_id;
}
