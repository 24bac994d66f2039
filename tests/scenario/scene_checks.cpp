/*
 * Picks the cycles worth judging out of a recorded scene and measures angles and distances in
 * them. Headings pass through angle_difference, so sums such as body + neck can be compared across
 * the 180 degree seam. scene_trace walks the same cycles as play_cycles, so its printout leaves
 * out what the checks skip.
 */
#include "scene_checks.h"

#include <cmath>
#include <sstream>

std::vector<long> play_cycles(const Scene_Result& r) {
    std::vector<long> cycles;
    for (const Truth_Line& line : r.truth) {
        bool everybody = true;
        for (const std::string& key : r.keys)
            everybody = everybody && line.players.count(key) != 0;
        // The start cycle itself is left out. Comparing with back() drops a repeated cycle only
        // when its lines follow one another.
        if (everybody && line.cycle > r.start_cycle && line.cycle <= r.start_cycle + r.cycles &&
            (cycles.empty() || cycles.back() != line.cycle))
            cycles.push_back(line.cycle);
    }
    return cycles;
}

double angle_difference(double a, double b) {
    // fmod keeps the sign of a - b and leaves less than a full turn, so one correction is enough:
    // 170 - (-170) = 340 becomes -20, and -180 becomes 180.
    double d = std::fmod(a - b, 360.0);
    if (d > 180)
        d -= 360;
    if (d <= -180)
        d += 360;
    return d;
}

double face_of(const Truth_Object& p) {
    return angle_difference(p.body + p.neck, 0.0);
}

double face_off_ball(const Truth_Object& p, const Truth_Line& line) {
    return std::fabs(angle_difference(face_of(p), bearing(p, line.ball.x, line.ball.y)));
}

double bearing(const Truth_Object& from, double x, double y) {
    return std::atan2(y - from.y, x - from.x) * 180.0 / M_PI;
}

double distance(const Truth_Object& a, const Truth_Object& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

double speed_of(const Truth_Object& o) {
    return std::hypot(o.vx, o.vy);
}

bool in_view(const Truth_Object& p, const Truth_Object& o, double half_view) {
    // Only direction counts, not distance, and the cone's edge is inside.
    return std::fabs(angle_difference(bearing(p, o.x, o.y), face_of(p))) <= half_view;
}

std::string scene_trace(const Scene_Result& r) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(2);
    for (long c : play_cycles(r)) {
        const Truth_Line* line = r.at(c);
        out << c << " ball " << line->ball.x << " " << line->ball.y << " v " << line->ball.vx << " "
            << line->ball.vy;
        for (std::size_t i = 0; i < r.keys.size(); ++i) {
            const Truth_Object* p = r.player(i, c);
            if (!p)
                continue;
            out << " | " << r.keys[i] << " " << p->x << " " << p->y << " b " << p->body << " n "
                << p->neck << " s " << p->stamina;
            // A cycle without a report still prints the player's true state.
            if (const Step_Report* rep = r.report(i, c))
                out << " [" << rep->phase << " reg " << rep->in_region << " ball "
                    << rep->ball_accuracy << " get " << rep->gettable_step << "]";
        }
        out << "\n";
    }
    return out.str();
}
