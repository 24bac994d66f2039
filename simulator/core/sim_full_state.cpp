/*
 * Writes the full-state message as three consecutive pieces: head, the recipient's view mode, and
 * the rest. The pieces are not balanced by themselves: the head ends inside the open "(vmode "
 * group, which the rest closes before the score. They must therefore be appended in that order,
 * and a caller with many recipients can build head and rest once and change only the middle.
 */
#include "core/sim_full_state.h"

#include "core/sim_text.h"

#include <cmath>

namespace {

// A value quantised to 0.001 and written without trailing zeros.
void append_milli(std::string& out, double value) {
    // The separating blank comes first, so values can be chained directly after a word such as
    // "(ball".
    out += ' ';
    sim_append_fixed(out, value, 3);
}

} // namespace

void sim_append_full_state(std::string& out, long cycle, const std::string& mode,
                           const int score[2], const Sim_World& world,
                           const Sim_Player& recipient) {
    sim_append_full_state_head(out, cycle, mode);
    sim_append_full_state_view(out, recipient);
    sim_append_full_state_rest(out, score, world);
}

void sim_append_full_state_head(std::string& out, long cycle, const std::string& mode) {
    out += "(fullstate ";
    sim_append_int(out, cycle);
    out += " (pmode ";
    out += mode;
    out += ") (vmode ";
}

void sim_append_full_state_view(std::string& out, const Sim_Player& recipient) {
    out += recipient.view_quality == Sim_View_Quality::high ? "high " : "low ";
    out += recipient.view_width == Sim_View_Width::narrow ? "narrow"
           : recipient.view_width == Sim_View_Width::wide ? "wide"
                                                          : "normal";
}

void sim_append_full_state_rest(std::string& out, const int score[2], const Sim_World& world) {
    out += ") (score ";
    sim_append_int(out, score[0]);
    out += ' ';
    sim_append_int(out, score[1]);
    out += ") (ball";
    const Sim_Ball& b = world.ball;
    append_milli(out, b.pos.x);
    append_milli(out, b.pos.y);
    append_milli(out, b.vel.x);
    append_milli(out, b.vel.y);
    out += ')';
    // The order of world.players decides the order in the message; inactive slots leave no gap or
    // placeholder.
    for (const Sim_Player& p : world.players) {
        if (!p.active)
            continue;
        out += p.side == 0 ? " (l_" : " (r_";
        sim_append_int(out, p.unum);
        append_milli(out, p.pos.x);
        append_milli(out, p.pos.y);
        append_milli(out, p.vel.x);
        append_milli(out, p.vel.y);
        append_milli(out, p.body);
        append_milli(out, p.neck);
        out += ' ';
        // Stamina is rounded to the nearest integer, so 7999.6 is written as 8000.
        sim_append_int(out, static_cast<long>(std::lround(p.stamina)));
        out += ' ';
        sim_append_fixed(out, p.effort, 4);
        out += ' ';
        sim_append_fixed(out, p.recovery, 4);
        out += ')';
    }
    // Closes the "(fullstate " that the head opened.
    out += ')';
}
