/*
 * Writes the "see" message of one player. build works out the viewer's face direction and view
 * cone once, then goes through landmarks, ball, other active players and finally the field lines,
 * appending to one string. Objects pass the same visibility test and share append_sighting for
 * distance, direction and changes. Omissions are drawn from the shared random_ in the order of
 * writing, so reordering or adding a draw alters what later draws give.
 */
#include "core/sim_vision.h"

#include "core/sim_landmarks.h"
#include "core/sim_text.h"

#include <algorithm>
#include <cmath>

namespace {

// Distance bands of the thinning out, in metres: from UNUM_FAR on a player
// may lose its number and any object its changes, from UNUM_TOO_FAR always;
// likewise a player's team name between TEAM_FAR and TEAM_TOO_FAR.
constexpr double UNUM_FAR = 20.0;
constexpr double UNUM_TOO_FAR = 40.0;
constexpr double TEAM_FAR = 40.0;
constexpr double TEAM_TOO_FAR = 60.0;

// Probability that a field is left out at distance d: 0 up to `from`, 1 from
// `to` on, linear in between.
double omission(double d, double from, double to) {
    // Needs from < to, or the division fails. Between 20 and 40, a distance of 30 gives 0.5, while
    // 10 gives -0.5 and is clamped to 0.
    return std::max(0.0, std::min(1.0, (d - from) / (to - from)));
}

long whole_degrees(double deg) {
    // rint follows the current rounding mode; by default halves go to the even number, so 2.5
    // gives 2 and 3.5 gives 4.
    return static_cast<long>(std::rint(deg));
}

} // namespace

// Both arguments are kept as references and must outlive this object.
Sim_Vision::Sim_Vision(const Sim_Rules& rules, Sim_Random& random)
    : rules_(rules), random_(random) {}

double Sim_Vision::view_angle(Sim_View_Width width) const {
    switch (width) {
    case Sim_View_Width::narrow:
        return rules_.visible_angle / 2.0;
    case Sim_View_Width::wide:
        return rules_.visible_angle * 2.0;
    default:
        return rules_.visible_angle;
    }
}

bool Sim_Vision::omit(double probability) {
    // No number is drawn in this mode. With the bands above, a player loses its number from 30 m
    // on and its team name from 50 m on.
    if (noise_free_)
        return probability >= 0.5;
    return random_.chance(probability);
}

void Sim_Vision::append_changes(std::string& out, double reported, const Sim_Vec& rel,
                                const Sim_Vec& rel_vel, double dist) {
    double dist_change = 0.0;
    double dir_change = 0.0;
    // Closer than this the unit vector is undefined, so both changes are written as zero.
    if (dist > 1e-9) {
        const double ex = rel.x / dist;
        const double ey = rel.y / dist;
        // Splits the relative velocity into a part along the line of sight and a part across it.
        // For rel (10, 0) and rel_vel (0.5, 1) they are 0.5 and 1: the distance grows by a
        // twentieth, and the direction turns by 0.1 rad, about 5.73 degrees before quantising.
        const double radial = rel_vel.x * ex + rel_vel.y * ey;
        const double tangential = ex * rel_vel.y - ey * rel_vel.x;
        // The relative change is quantised and then scaled by the reported distance, not the true
        // one, so that it fits the distance the player reads.
        dist_change = reported * sim_quantize(radial / dist, 0.02);
        dir_change = sim_quantize(tangential / dist * SIM_RAD_TO_DEG, 0.1);
    }
    out += ' ';
    sim_append_real(out, dist_change);
    out += ' ';
    sim_append_real(out, dir_change);
}

bool Sim_Vision::append_sighting(std::string& out, const Viewer& viewer, const Sim_Vec& rel,
                                 double dist, double step, const Sim_Vec& rel_vel,
                                 Changes changes) {
    // Normalising after the subtraction handles the wrap: a face of 170 and an object at -170 give
    // -340, which becomes 20.
    const long direction = whole_degrees(sim_normalize_deg(rel.direction_deg() - viewer.face));
    // Low quality returns before any omission is drawn, and the false result also keeps build from
    // adding a player's body and face directions.
    if (!viewer.high) {
        sim_append_int(out, direction);
        return false;
    }
    const double reported = sim_quantize_distance(dist, step);
    sim_append_real(out, reported);
    out += ' ';
    sim_append_int(out, direction);
    // The omission is drawn only where it can matter: a landmark or the ball
    // in view with high quality.
    const bool with_changes =
        changes == Changes::always ||
        (changes == Changes::by_distance && !omit(omission(dist, UNUM_FAR, UNUM_TOO_FAR)));
    if (with_changes)
        append_changes(out, reported, rel, rel_vel, dist);
    return with_changes;
}

void Sim_Vision::build(const Sim_World& world, int slot, long cycle,
                       const std::string team_names[2], std::string& out) {
    // Rebuilds a quoted name only when the team name has changed. The size test must stay first:
    // on a still empty cache, compare from position 1 would throw.
    for (int s = 0; s < 2; ++s)
        if (quoted_names_[s].size() != team_names[s].size() + 2 ||
            quoted_names_[s].compare(1, team_names[s].size(), team_names[s]) != 0)
            quoted_names_[s] = '"' + team_names[s] + '"';

    const Sim_Player& me = world.players[slot];
    const Viewer viewer{me.face(), me.view_quality == Sim_View_Quality::high};
    const Sim_Vec face_dir = Sim_Vec::polar_deg(1.0, viewer.face);
    const double half = view_angle(me.view_width) / 2.0;
    // Cosines are compared instead of angles, which saves an atan2 per object and works for half
    // angles up to 180 degrees.
    const double cos_half = std::cos(half * SIM_DEG_TO_RAD);
    const double near = rules_.visible_distance;

    out.clear();
    out += "(see ";
    sim_append_int(out, cycle);

    // Classifies an object: in the view cone, only sensed nearby (written
    // with a capital name, distance and direction only), or unseen.
    enum Visibility { unseen, sensed, in_view };
    auto visibility = [&](const Sim_Vec& rel, double dist) {
        // `along` is dist times the cosine of the angle off the face. With a half angle of 45 and
        // face 0, an object at (10, 5) has dist 11.18 and along 10, above 11.18 * 0.707 = 7.91, so
        // it is in view. The small tolerance keeps objects on the cone's edge, or at distance
        // zero, in view.
        const double along = rel.x * face_dir.x + rel.y * face_dir.y;
        if (along >= dist * cos_half - 1e-9)
            return in_view;
        return dist <= near ? sensed : unseen;
    };

    // landmarks
    const Sim_Vec self_still = Sim_Vec() - me.vel; // +0 for an observer at rest
    // Landmarks stand still, so their velocity relative to the viewer is the viewer's own velocity
    // reversed. They also use a distance step of their own, quantize_step_l.
    for (const Sim_Landmark& lm : sim_landmarks()) {
        const Sim_Vec rel = lm.pos - me.pos;
        const double dist = rel.length();
        const Visibility vis = visibility(rel, dist);
        if (vis == unseen)
            continue;
        out += " (";
        if (vis == sensed)
            out += lm.goal ? "(G)" : "(F)";
        else
            out += lm.name;
        out += ' ';
        append_sighting(out, viewer, rel, dist, rules_.quantize_step_l, self_still,
                        vis == sensed ? Changes::never : Changes::by_distance);
        out += ')';
    }

    // ball
    {
        const Sim_Vec rel = world.ball.pos - me.pos;
        const double dist = rel.length();
        const Visibility vis = visibility(rel, dist);
        if (vis != unseen) {
            out += vis == sensed ? " ((B) " : " ((b) ";
            append_sighting(out, viewer, rel, dist, rules_.quantize_step, world.ball.vel - me.vel,
                            vis == sensed ? Changes::never : Changes::by_distance);
            out += ')';
        }
    }

    // players
    for (int i = 0; i < static_cast<int>(world.players.size()); ++i) {
        const Sim_Player& o = world.players[i];
        if (!o.active || i == slot)
            continue;
        const Sim_Vec rel = o.pos - me.pos;
        const double dist = rel.length();
        const Visibility vis = visibility(rel, dist);
        if (vis == unseen)
            continue;
        // Handled before the omission draws, so a merely sensed player uses up no random numbers.
        // Its velocity can be passed as zero because Changes::never does not read it.
        if (vis == sensed) {
            out += " ((P) ";
            append_sighting(out, viewer, rel, dist, rules_.quantize_step, Sim_Vec(),
                            Changes::never);
            out += ')';
            continue;
        }
        const bool no_team = omit(omission(dist, TEAM_FAR, TEAM_TOO_FAR));
        // A number is never written without its team, and the short circuit skips the second draw
        // once the team is lost. At 30 m the team is kept and the number goes with probability
        // 0.5; from 40 m on the number is always gone.
        const bool no_number = no_team || omit(omission(dist, UNUM_FAR, UNUM_TOO_FAR));
        out += " ((p";
        if (!no_team) {
            out += ' ';
            out += quoted_names_[o.side];
            if (!no_number) {
                out += ' ';
                sim_append_int(out, o.unum);
                if (o.goalie)
                    out += " goalie";
            }
        }
        out += ") ";
        // A player near enough to be named also shows where it faces.
        if (append_sighting(out, viewer, rel, dist, rules_.quantize_step, o.vel - me.vel,
                            no_number ? Changes::never : Changes::always)) {
            out += ' ';
            // Only reached with high quality and a kept number. Both angles are absolute and are
            // made relative to the viewer's face, like the direction.
            sim_append_int(out, whole_degrees(sim_normalize_deg(o.body - viewer.face)));
            out += ' ';
            sim_append_int(out, whole_degrees(sim_normalize_deg(o.face() - viewer.face)));
        }
        out += ')';
    }

    append_lines(me, viewer.high, out);
    out += ')';
}

// Follows the ray from the player along its face and reports where it crosses the four boundary
// lines. For a player at (10, 0) facing 60 with half sizes 50 and 34, the right line is met at y =
// 69.3, beyond its extent, and the bottom line at x = 29.6, which counts.
void Sim_Vision::append_lines(const Sim_Player& p, bool high, std::string& out) {
    const double hl = rules_.field_half_length;
    const double hw = rules_.field_half_width;
    const double face = p.face();
    const Sim_Vec f = Sim_Vec::polar_deg(1.0, face);

    struct Line {
        const char* name;
        bool vertical; // x = const
        double at;     // the constant coordinate
    };
    static const char* names[4] = {"(l l)", "(l r)", "(l t)", "(l b)"};
    const Line lines[4] = {
        {names[0], true, -hl}, {names[1], true, hl}, {names[2], false, -hw}, {names[3], false, hw}};
    const bool inside = std::fabs(p.pos.x) <= hl && std::fabs(p.pos.y) <= hw;

    struct Hit {
        int line;
        double dist;
        double a;
    };
    Hit hits[4];
    int n_hits = 0;
    for (int i = 0; i < 4; ++i) {
        const Line& l = lines[i];
        // distance along the face direction to the crossing
        const double gap = l.vertical ? l.at - p.pos.x : l.at - p.pos.y;
        const double comp = l.vertical ? f.x : f.y;
        // The ray runs parallel to this line, and dividing by comp would blow up.
        if (std::fabs(comp) < 1e-12)
            continue;
        // f has length 1, so t is the distance in metres. Zero or less means that the line is
        // behind the player or right under it.
        const double t = gap / comp;
        if (t <= 0.0)
            continue;
        const double other = l.vertical ? p.pos.y + t * f.y : p.pos.x + t * f.x;
        const double extent = l.vertical ? hw : hl;
        if (std::fabs(other) > extent + 1e-9)
            continue;
        // the normal pointing the way the face direction crosses the line
        const double normal = l.vertical ? (comp > 0 ? 0.0 : 180.0) : (comp > 0 ? 90.0 : -90.0);
        const double a = sim_normalize_deg(normal - face);
        if (std::fabs(a) >= 90.0)
            continue;
        hits[n_hits++] = {i, t, a};
        // From inside, the ray leaves the rectangle once. Stopping here keeps a ray into a corner
        // from reporting two lines.
        if (inside)
            break;
    }
    // From outside the field the facing ray may cross two lines; the public
    // server lists them in the table's order (l, r, t, b), not by distance.
    n_hits = std::min(n_hits, 2);
    for (int k = 0; k < n_hits; ++k) {
        const Hit& h = hits[k];
        out += " (";
        out += names[h.line];
        out += ' ';
        if (high) {
            sim_append_real(out, sim_quantize_distance(h.dist, rules_.quantize_step_l));
            out += ' ';
        }
        // Turns the angle to the normal into the angle to the line itself, within (-90, 90].
        // Facing 60 towards the bottom line gives a = 30 and writes -60; a head-on view, a = 0,
        // writes 90.
        sim_append_int(out, whole_degrees(h.a <= 0.0 ? h.a + 90.0 : h.a - 90.0));
        out += ')';
    }
}
