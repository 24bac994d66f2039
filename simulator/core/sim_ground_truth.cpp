/*
 * Appends one line describing ball and active players after a step. Position and velocity get four
 * decimals, angles and stamina two, and every field brings its own leading blank, so the line has
 * no trailing one. Nothing is cleared first: the caller empties the buffer when it wants a single
 * line.
 */
#include "core/sim_ground_truth.h"

#include "core/sim_text.h"

void sim_append_ground_truth(std::string& t, long cycle, long step, const std::string& mode,
                             const int score[2], const Sim_World& world) {
    sim_append_int(t, cycle);
    t += ' ';
    sim_append_int(t, step);
    t += ' ';
    t += mode;
    t += ' ';
    sim_append_int(t, score[0]);
    t += ' ';
    sim_append_int(t, score[1]);
    t += " b";
    const Sim_Ball& b = world.ball;
    for (double v : {b.pos.x, b.pos.y, b.vel.x, b.vel.y}) {
        t += ' ';
        sim_append_fixed(t, v, 4);
    }
    for (const Sim_Player& p : world.players) {
        if (!p.active)
            continue;
        t += p.side == 0 ? " l" : " r";
        sim_append_int(t, p.unum);
        for (double v : {p.pos.x, p.pos.y, p.vel.x, p.vel.y}) {
            t += ' ';
            sim_append_fixed(t, v, 4);
        }
        t += ' ';
        sim_append_fixed(t, p.body, 2);
        t += ' ';
        sim_append_fixed(t, p.neck, 2);
        t += ' ';
        sim_append_fixed(t, p.stamina, 2);
    }
    t += '\n';
}
