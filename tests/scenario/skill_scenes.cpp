#include "skill_scenes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <sstream>

#include "scene_checks.h"

namespace {

using namespace scene_physics;

// Every scene runs at this multiple of real time; the long ones faster.
const double SPEED = 2;
// Scenes whose bound leaves no cycle to spare run in real time: a player on
// a loaded machine then has the whole 100 ms of a step to decide in, as on
// the public server.
const double REAL_TIME = 1;
const double FAST_SPEED = 4;
// "Localised": the believed position within this distance of the truth (and
// the believed region holding the truth).
const double LOCALISED_ERROR = 1.0;
// The ground truth writes four decimals; movement without noise is exact to
// this.
const double TRUTH_EPS = 2e-3;

std::string number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string move_player(const std::string& team, int n, double x, double y, double body) {
    return "(move (player " + team + " " + std::to_string(n) + ") " + number(x) + " " + number(y) +
           " " + number(body) + ")";
}

std::string move_ball(double x, double y, double vx = 0, double vy = 0) {
    return "(move (ball) " + number(x) + " " + number(y) + " 0 " + number(vx) + " " + number(vy) +
           ")";
}

Scene_Player player(const std::string& skill, bool repeat, const std::string& prelude = "",
                    const std::string& team = "Scene") {
    Scene_Player p;
    p.team = team;
    p.skill = skill;
    p.repeat = repeat;
    p.prelude = prelude;
    return p;
}

Scene scene(std::vector<Scene_Player> players, std::vector<Scene_Command> commands,
            unsigned long seed, bool noise, int cycles, double speed = SPEED) {
    Scene s;
    s.players = std::move(players);
    s.commands = std::move(commands);
    s.seed = seed;
    s.noise = noise;
    s.speed = speed;
    s.cycles = cycles;
    return s;
}

std::string at_cycle(const std::string& what, long cycle) {
    return what + " (cycle " + std::to_string(cycle) + ")";
}

// The first cycle in which player 0 turned to its skill (a skill finished
// at once goes straight to done); a fault when never.
long skill_start(const Scene_Result& r, Scene_Outcome& o) {
    const long skill = r.first_cycle(0, "skill");
    const long done = r.first_cycle(0, "done");
    const long s = skill < 0 ? done : done < 0 ? skill : std::min(skill, done);
    if (s < 0)
        o.fault("the skill never ran");
    return s;
}

const char* const NO_EVIDENCE = "no truth, report or picture";

// Whether player i believed itself within LOCALISED_ERROR of the truth,
// with the truth inside its believed region, at `cycle`.
bool localised(const Scene_Result& r, std::size_t i, long cycle, std::string* why = nullptr) {
    const Truth_Object* truth = r.player(i, cycle);
    const Step_Report* report = r.report(i, cycle);
    const Belief* belief = nullptr;
    if (i < r.beliefs.size())
        for (const Belief& b : r.beliefs[i])
            if (b.time == cycle)
                belief = &b;
    std::ostringstream text;
    bool ok = truth && report && belief;
    if (!ok) {
        text << NO_EVIDENCE;
    } else {
        const double error = std::hypot(belief->x - truth->x, belief->y - truth->y);
        if (error >= LOCALISED_ERROR) {
            ok = false;
            text << "believed " << error << " m off";
        }
        if (report->in_region != 1) {
            ok = false;
            text << " the believed region " << (report->in_region == 0 ? "misses" : "unknown at")
                 << " the truth";
        }
    }
    if (why)
        *why = text.str();
    return ok;
}

// Whether player i decided in each of the steps that led to its true state
// at `cycle` (the steps of cycle - 2 .. cycle).  A player starved of the
// processor on a loaded machine misses steps and acts late on old
// information; what it shows then is the machine's, not the skill's.
bool decided_throughout(const Scene_Result& r, std::size_t i, long cycle) {
    for (long c = cycle - 2; c <= cycle; ++c)
        if (!r.report(i, c))
            return false;
    return true;
}

// The steps in cycles from .. to in which player i made no decision: a
// player starved of the processor on a loaded machine misses steps and
// acts a cycle late, which a bound in cycles does not charge to the skill.
long missed_steps(const Scene_Result& r, std::size_t i, long from, long to) {
    long missed = 0;
    for (long c = from; c <= to; ++c)
        missed += r.report(i, c) ? 0 : 1;
    return missed;
}

// ---------------------------------------------------------------- facing

Skill_Scene_Row face_right_angle(unsigned long seed) {
    // Standing localised at (-20, 10) with the body along +x, the point
    // (-20, -10) lies 90 degrees to the right: one turn.
    return {"FaceAPointNinetyDegreesRight", "faces it within 2 degrees within 2 cycles",
            scene({player("face_to -20 -10", false)}, {{-1, move_player("Scene", 1, -20, 10, 0)}},
                  seed, false, 8, REAL_TIME),
            [](const Scene_Result& r) {
                Scene_Outcome o;
                const long s = skill_start(r, o);
                if (s < 0)
                    return o;
                std::string why;
                if (!localised(r, 0, s, &why))
                    o.fault(at_cycle("not localised when told to face: " + why, s));
                long faced = -1;
                for (long c : play_cycles(r)) {
                    const Truth_Object* p = r.player(0, c);
                    if (c < s || !p)
                        continue;
                    const bool facing = std::fabs(angle_difference(p->body, -90)) <= 2;
                    if (facing && faced < 0)
                        faced = c;
                    if (!facing && faced >= 0)
                        o.fault(at_cycle("turned away again", c));
                }
                const long cycles = faced < 0 ? -1 : faced - s + 1;
                o.figure("cycles", static_cast<double>(cycles));
                if (faced < 0 || cycles - missed_steps(r, 0, s, faced) > 2)
                    o.fault("faced it after " + std::to_string(cycles) + " cycles");
                return o;
            }};
}

Skill_Scene_Row relocalise_after_teleport(unsigned long seed) {
    // Standing, then put somewhere else facing elsewhere.  A trainer's move
    // lands between two steps: the first ground-truth line showing it, m,
    // may follow visual messages that show it already.
    return {"LocalisedAgainAfterATeleportSeed" + std::to_string(seed),
            "localised (within 1 m, region holding the truth) before, and within 5 cycles "
            "of the teleport",
            scene({player("stand", false)},
                  {{-1, move_player("Scene", 1, -20, 10, 0)},
                   {8, move_player("Scene", 1, 15, -12, 120)}},
                  seed, true, 24),
            [](const Scene_Result& r) {
                Scene_Outcome o;
                long moved = -1;
                for (long c : play_cycles(r)) {
                    const Truth_Object* p = r.player(0, c);
                    if (moved < 0 && p && std::hypot(p->x - 15, p->y + 12) < 0.5)
                        moved = c;
                }
                if (moved < 0) {
                    o.fault("the teleport never showed");
                    return o;
                }
                long again = -1;
                int checked = 0;
                for (const Step_Report& rep : r.reports[0]) {
                    const long c = rep.cycle;
                    if (c <= r.start_cycle || c > r.start_cycle + r.cycles)
                        continue;
                    std::string why;
                    const bool ok = localised(r, 0, c, &why);
                    // A step whose picture was lost, or the last one, cut
                    // short by the end of the scene, tells nothing.
                    if (!ok && why == NO_EVIDENCE)
                        continue;
                    if (c >= moved && ok && again < 0)
                        again = c;
                    if (c < moved - 1 || c >= moved + 4) {
                        ++checked;
                        if (!ok)
                            o.fault(at_cycle("not localised: " + why, c));
                    }
                }
                if (checked < 10)
                    o.fault("too few steps checked: " + std::to_string(checked));
                o.figure("cycles", again < 0 ? -1.0 : static_cast<double>(again - moved + 1));
                return o;
            }};
}

// ------------------------------------------------------------- searching

// Player 0 runs a search (its skill, once, after waiting three cycles); the
// search is done in the cycle its report says so, and then the object
// (ball or player `target`) must truly lie in its view cone.  The bound
// counts the player's decision steps, one per turn of the search: in a
// narrow view the player decides every cycle, in a normal view (a visual
// message every 150 ms) in two of every three; a player starved of the
// processor on a loaded machine misses steps, which are not the search's.
std::function<Scene_Outcome(const Scene_Result&)> found_within(long bound, double half_view,
                                                               int target_player) {
    return [bound, half_view, target_player](const Scene_Result& r) {
        Scene_Outcome o;
        const long s = skill_start(r, o);
        const long done = r.first_cycle(0, "done");
        if (s < 0)
            return o;
        if (done < 0) {
            o.fault("never found");
            return o;
        }
        const long cycles = done - s + 1;
        o.figure("cycles", static_cast<double>(cycles));
        long steps = 0;
        for (long c = s; c <= done; ++c)
            steps += r.report(0, c) ? 1 : 0;
        o.figure("decision steps", static_cast<double>(steps));
        if (steps > bound)
            o.fault("found at decision step " + std::to_string(steps) + " (cycle " +
                    std::to_string(cycles) + "), bound " + std::to_string(bound));
        const Truth_Object* me = r.player(0, done);
        const Truth_Line* line = r.at(done);
        const Truth_Object* object =
            target_player < 0 ? (line ? &line->ball : nullptr) : r.player(target_player, done);
        if (!me || !object)
            o.fault(at_cycle("no ground truth when found", done));
        else if (!in_view(*me, *object, half_view))
            o.fault(at_cycle("reported found but not in view", done));
        return o;
    };
}

// The player stands at (-10, 5) facing +x and sees the ball 10 m ahead;
// two cycles into play (the world model places the ball at the centre
// until play starts) the trainer turns the player round, leaving the ball
// where it was last seen, or moves the ball 10 m behind the player.  The
// search starts five cycles into play.
Skill_Scene_Row find_ball(unsigned long seed, bool ball_moved, const std::string& view,
                          long bound) {
    const bool narrow = view == "narrow";
    Scene_Player p = player("find_ball", false, "wait 5");
    p.view = view + " high";
    const double half_view = narrow ? NARROW_HALF_VIEW : NORMAL_HALF_VIEW;
    std::vector<Scene_Command> commands = {{-1, move_player("Scene", 1, -10, 5, 0)},
                                           {-1, move_ball(0, 5)}};
    commands.push_back(ball_moved ? Scene_Command{2, move_ball(-20, 5)}
                                  : Scene_Command{2, move_player("Scene", 1, -10, 5, 180)});
    const std::string name = ball_moved ? "FindBallMovedBehind" : "FindBallWhereLastSeen";
    // Two decision steps in three cycles in a normal view.
    const long cycles = narrow ? bound : (3 * bound + 1) / 2;
    return {name + (narrow ? "Narrow" : "Normal"),
            "found (in view) within " + std::to_string(bound) + " decision steps (" +
                std::to_string(cycles) + " cycles)",
            scene({p}, commands, seed, false, cycles + 16, REAL_TIME),
            found_within(bound, half_view, -1)};
}

// As find_ball, for teammate 2 standing where the ball was.
Skill_Scene_Row find_teammate(unsigned long seed, bool mate_moved, long bound) {
    std::vector<Scene_Command> commands = {{-1, move_player("Scene", 1, -10, 5, 0)},
                                           {-1, move_player("Scene", 2, 0, 5, 180)},
                                           {-1, move_ball(0, 30)}};
    commands.push_back(mate_moved ? Scene_Command{2, move_player("Scene", 2, -20, 5, 0)}
                                  : Scene_Command{2, move_player("Scene", 1, -10, 5, 180)});
    return {mate_moved ? "FindTeammateMovedBehindNarrow" : "FindTeammateWhereLastSeenNarrow",
            "found (in view) within " + std::to_string(bound) + " decision steps (" +
                std::to_string(bound) + " cycles)",
            scene({player("find_teammate 2", false, "wait 5"), player("stand", false)}, commands,
                  seed, false, bound + 16, REAL_TIME),
            found_within(bound, NARROW_HALF_VIEW, 1)};
}

// ---------------------------------------------------------------- moving

// Player 0 repeats a run fragment to `to`: within 1 m after at most `bound`
// cycles counted from the skill's start; the true stamina never below
// `stamina_floor`.
std::function<Scene_Outcome(const Scene_Result&)> runs_to(double tx, double ty, long bound,
                                                          double stamina_floor) {
    return [=](const Scene_Result& r) {
        Scene_Outcome o;
        const long s = skill_start(r, o);
        if (s < 0)
            return o;
        long arrived = -1;
        double lowest = std::numeric_limits<double>::max();
        for (long c : play_cycles(r)) {
            const Truth_Object* p = r.player(0, c);
            if (c < s || !p)
                continue;
            lowest = std::min(lowest, p->stamina);
            if (arrived < 0 && std::hypot(p->x - tx, p->y - ty) <= 1.0)
                arrived = c;
        }
        const Truth_Object* start = r.player(0, s);
        if (start)
            o.figure("start stamina", start->stamina);
        o.figure("lowest stamina", lowest);
        if (lowest < stamina_floor)
            o.fault("stamina fell to " + number(lowest) + ", below " + number(stamina_floor));
        const long cycles = arrived < 0 ? -1 : arrived - s + 1;
        o.figure("cycles", static_cast<double>(cycles));
        if (arrived < 0 || cycles - missed_steps(r, 0, s, arrived) > bound)
            o.fault("arrived after " + std::to_string(cycles) + " cycles, bound " +
                    std::to_string(bound));
        return o;
    };
}

Skill_Scene_Row run_forty_degrees_off(unsigned long seed) {
    // From (-20, 0) facing +x to a point 20 m away, 40 degrees to the left.
    const double a = 40 * M_PI / 180;
    const double tx = -20 + 20 * std::cos(a), ty = 20 * std::sin(a);
    return {"RunTwentyMetresFortyDegreesOffSeed" + std::to_string(seed),
            "within 1 m in at most 28 cycles",
            scene({player("move_to " + number(tx) + " " + number(ty), true)},
                  {{-1, move_player("Scene", 1, -20, 0, 0)}}, seed, true, 34),
            runs_to(tx, ty, 28, 0)};
}

Skill_Scene_Row run_tired(unsigned long seed) {
    // The trainer cannot set stamina: the player first dashes against the
    // end of the players' area (x = -57.5) until its stamina is down to
    // 2600, a little above the level below which a dash may not go (2500:
    // 0.3 of stamina_max plus 100), then runs 20 m back into the field.
    // Unchecked, full dashes would take it below 0.3 x stamina_max within
    // four cycles; held at the reserve it runs at about 0.46 m/cycle.
    return {"RunWhenTiredKeepsTheReserveSeed" + std::to_string(seed),
            "true stamina never below 0.3 x stamina_max (2400); within 1 m in at most 50 cycles",
            scene({player("move_to -37 0", true, "tire 2600")},
                  {{-1, move_player("Scene", 1, -57, 0, 180)}}, seed, true, 165, FAST_SPEED),
            [](const Scene_Result& r) {
                Scene_Outcome o = runs_to(-37, 0, 50, EFFORT_DEC_THR * STAMINA_MAX)(r);
                const double start = o.value("start stamina");
                if (!(start >= 2540 && start <= 2700))
                    o.fault("the run started at stamina " + number(start) + ", not about 2600");
                return o;
            }};
}

Skill_Scene_Row scan_field(unsigned long seed) {
    return {"ScanFieldCoversTheCircleSeed" + std::to_string(seed),
            "the face's view cones cover all 360 degrees; finished within 11 cycles",
            // Played well past the bound, so that a player starved of
            // steps still finishes and shows its cycles.
            scene({player("scan_field", false)}, {{-1, move_player("Scene", 1, -10, 5, 30)}}, seed,
                  true, 22, REAL_TIME),
            [](const Scene_Result& r) {
                Scene_Outcome o;
                const long s = skill_start(r, o);
                const long done = r.first_cycle(0, "done");
                if (s < 0)
                    return o;
                if (done < 0) {
                    o.fault("never finished");
                    return o;
                }
                o.figure("cycles", static_cast<double>(done - s + 1));
                if (done - s + 1 - missed_steps(r, 0, s, done) > 11)
                    o.fault("finished after " + std::to_string(done - s + 1) + " cycles");
                std::vector<bool> seen(360, false);
                for (long c = s; c <= done; ++c) {
                    const Truth_Object* p = r.player(0, c);
                    if (!p)
                        continue;
                    for (int d = 0; d < 360; ++d)
                        if (std::fabs(angle_difference(d, face_of(*p))) <= NARROW_HALF_VIEW)
                            seen[d] = true;
                }
                int missed = 0;
                for (bool b : seen)
                    missed += b ? 0 : 1;
                o.figure("degrees not seen", missed);
                if (missed > 0)
                    o.fault(std::to_string(missed) + " degrees never in view");
                return o;
            }};
}

// ------------------------------------------------------ stopping, backing

// The player runs two full dashes along +x from (-10, 0) (0.84 m in the
// second cycle, 0.336 m/cycle left after the decay), then stops.
Skill_Scene_Row stop(unsigned long seed, bool old_server) {
    Scene sc = scene({player("stop 0.05", false, "dash 100 2")},
                     {{-1, move_player("Scene", 1, -10, 0, 0)}}, seed, false, 10, REAL_TIME);
    if (old_server)
        sc.min_dash_power = -100;
    return {old_server ? "StopWithBackwardDashes" : "StopWaitsForTheDecay",
            old_server ? "at most 0.05 m/cycle within 2 cycles (one braking dash)"
                       : "no dash; the speed decays by player_decay; finished within 4 cycles",
            sc, [old_server](const Scene_Result& r) {
                Scene_Outcome o;
                const long s = skill_start(r, o);
                const long done = r.first_cycle(0, "done");
                if (s < 0)
                    return o;
                const Truth_Object* start = r.player(0, s);
                if (!start || speed_of(*start) < 0.3) {
                    o.fault("the player was not running when the stop began");
                    return o;
                }
                o.figure("start speed", speed_of(*start));
                long slow = -1;
                for (long c = s + 1; c <= r.start_cycle + r.cycles; ++c) {
                    const Truth_Object* before = r.player(0, c - 1);
                    const Truth_Object* now = r.player(0, c);
                    if (!before || !now)
                        continue;
                    if (slow < 0 && speed_of(*now) <= 0.05 + TRUTH_EPS)
                        slow = c;
                    const double accel = std::hypot(now->x - before->x - before->vx,
                                                    now->y - before->y - before->vy);
                    if (!old_server && accel > TRUTH_EPS)
                        o.fault(at_cycle("dashed", c));
                }
                const long cycles = slow < 0 ? -1 : slow - s + 1;
                o.figure("cycles", static_cast<double>(cycles));
                // Today the speed decays whatever the player does; an old
                // server's brake waits for the player's decision.
                const long bound = old_server ? 2 : 4;
                const long missed = old_server && slow >= 0 ? missed_steps(r, 0, s, slow) : 0;
                if (slow < 0 || cycles - missed > bound)
                    o.fault("at most 0.05 m/cycle after " + std::to_string(cycles) + " cycles");
                if (done < 0)
                    o.fault("never finished");
                return o;
            }};
}

// From (0, 0) facing +x, run fragments to (-5, 0), 5 m straight behind.
Skill_Scene_Row back_dash(unsigned long seed, bool old_server) {
    Scene sc = scene({player("back_dash_to -5 0", true)}, {{-1, move_player("Scene", 1, 0, 0, 0)}},
                     seed, false, 14);
    if (old_server)
        sc.min_dash_power = -100;
    return {old_server ? "BackDashKeepsTheBody" : "BackDashTurnsWithoutBackwardDashes",
            old_server ? "body within 3 degrees of its start all the way; within 1 m in at most "
                         "9 cycles"
                       : "turns round first (no backward dash); within 1 m in at most 9 cycles",
            sc, [old_server](const Scene_Result& r) {
                Scene_Outcome o = runs_to(-5, 0, 9, 0)(r);
                const long s = r.first_cycle(0, "skill");
                if (s < 0)
                    return o;
                double widest = 0;
                for (long c : play_cycles(r)) {
                    const Truth_Object* p = r.player(0, c);
                    if (c >= s && p)
                        widest = std::max(widest, std::fabs(angle_difference(p->body, 0)));
                }
                o.figure("widest body turn", widest);
                if (old_server && widest > 3)
                    o.fault("the body turned by " + number(widest) + " degrees");
                const Truth_Object* turned = r.player(0, s + 1);
                if (!old_server && (!turned || std::fabs(angle_difference(turned->body, 180)) > 3))
                    o.fault("did not turn round first");
                return o;
            }};
}

// ------------------------------------------------------------------ neck

// The player stands at (-10, 0) and runs the ball-and-around neck option
// every cycle, the ball lying still at (ball_x, ball_y).  It starts facing
// the ball, so that it has seen it in play (the world model places the ball
// at the centre until play starts); two cycles into play the trainer turns
// it to face +x, and the option runs from the fourth cycle on.
Scene neck_scene(unsigned long seed, double ball_x, double ball_y, bool contested, int cycles) {
    std::vector<Scene_Player> players = {player("neck_ball_and_around", true, "wait 4")};
    const double to_ball = std::atan2(ball_y, ball_x + 10) * 180 / M_PI;
    std::vector<Scene_Command> commands = {{-1, move_player("Scene", 1, -10, 0, to_ball)},
                                           {-1, move_ball(ball_x, ball_y)},
                                           {2, move_player("Scene", 1, -10, 0, 0)}};
    if (contested) {
        // An opponent next to the ball can kick it at once.
        players.push_back(player("stand", false, "", "Other"));
        commands.push_back({-1, move_player("Other", 1, ball_x + 0.6, ball_y, 180)});
    }
    return scene(players, commands, seed, false, cycles);
}

// The faces the look-around gives with the body at 0: its nine absolute
// directions, those beyond the neck's reach (90 degrees plus half the
// narrow view) taken at half the angle relative to the body.  With the body
// at 0, -90 and 90 come twice: seven distinct faces.
const double LOOK_FACES[] = {0, -90, 45, -67.5, 90, -90, 67.5, -45, 90};

// Player 0's face over the skill's cycles: looking round, it shows each of
// the look-around faces; with `ball_floor`, the ball's accuracy never fell
// below it.
std::function<Scene_Outcome(const Scene_Result&)> looks_round(bool check_ball, long ball_floor) {
    return [=](const Scene_Result& r) {
        Scene_Outcome o;
        const long s = skill_start(r, o);
        if (s < 0)
            return o;
        std::set<double> shown;
        for (long c : play_cycles(r)) {
            const Truth_Object* p = r.player(0, c);
            if (c <= s || !p)
                continue;
            for (double f : LOOK_FACES)
                if (std::fabs(angle_difference(face_of(*p), f)) <= 2)
                    shown.insert(f);
        }
        o.figure("look-around faces shown", static_cast<double>(shown.size()));
        if (shown.size() < 7)
            o.fault("showed " + std::to_string(shown.size()) + " of the 7 look-around faces");
        if (check_ball) {
            long lowest = 0;
            for (const Step_Report& rep : r.reports[0])
                if (rep.cycle >= s && rep.cycle <= r.start_cycle + r.cycles)
                    lowest = std::min(lowest, rep.ball_accuracy);
            o.figure("lowest ball accuracy", static_cast<double>(lowest));
            if (lowest < ball_floor)
                o.fault("the ball's accuracy fell to " + std::to_string(lowest));
        }
        return o;
    };
}

Skill_Scene_Row neck_contested(unsigned long seed) {
    return {"NeckFacesABallAnOpponentCanReach",
            "the face within 3 degrees of the ball every cycle after the first (of those the "
            "player decided in time)",
            neck_scene(seed, 0, 3, true, 18), [](const Scene_Result& r) {
                Scene_Outcome o;
                const long s = skill_start(r, o);
                if (s < 0)
                    return o;
                double widest = 0;
                int checked = 0;
                for (long c : play_cycles(r)) {
                    const Truth_Object* p = r.player(0, c);
                    const Truth_Line* line = r.at(c);
                    if (c <= s || !p || !line || !decided_throughout(r, 0, c))
                        continue;
                    ++checked;
                    widest = std::max(widest, face_off_ball(*p, *line));
                }
                o.figure("widest face error", widest);
                o.figure("cycles checked", checked);
                if (checked < 8)
                    o.fault("too few cycles checked: " + std::to_string(checked));
                if (widest > 3)
                    o.fault("the face was " + number(widest) + " degrees off the ball");
                return o;
            }};
}

Skill_Scene_Row neck_free(unsigned long seed) {
    return {"NeckLooksRoundWhenNobodyCanReachTheBall",
            "shows the seven faces of its nine look-around directions; the ball's accuracy never "
            "below -10",
            neck_scene(seed, 0, 3, false, 28), looks_round(true, -10)};
}

Skill_Scene_Row neck_far(unsigned long seed) {
    return {"NeckLooksRoundWhenTheBallIsFar",
            "shows the seven faces of its nine look-around directions",
            neck_scene(seed, 25, 3, true, 28), looks_round(false, 0)};
}

Skill_Scene_Row neck_behind(unsigned long seed) {
    return {"NeckLooksRoundWhenTheBallIsOutOfReach",
            "shows the seven faces of its nine look-around directions",
            neck_scene(seed, -22, 0, true, 28), looks_round(false, 0)};
}

Skill_Scene_Row neck_near_rolling_away(unsigned long seed) {
    // The player at (-10, 0) faces 40 degrees; the ball lies 2 m away in
    // that direction, an opponent 1 m beside it.  Three cycles into play the
    // trainer sets the ball rolling away at 0.2 m/cycle; it is farther than
    // 3 m about six cycles later.  Near and rolling away, the option looks
    // round (its first direction: 0 absolute) although the opponent can
    // reach the ball; farther away it faces the ball again.
    const double a = 40 * M_PI / 180;
    const double bx = -10 + 2 * std::cos(a), by = 2 * std::sin(a);
    return {
        "NeckLooksRoundWhileANearBallRollsAway",
        "the first decision faces 0 (looking round), not the ball at 40; from 3 m on the "
        "face within 3 degrees of the ball (in the cycles the player decided in time)",
        scene({player("neck_ball_and_around", true, "wait 5"), player("stand", false, "", "Other")},
              {{-1, move_player("Scene", 1, -10, 0, 40)},
               {-1, move_player("Other", 1, bx + std::sin(a), by - std::cos(a), 180)},
               {-1, move_ball(bx, by)},
               {3, move_ball(bx, by, 0.2 * std::cos(a), 0.2 * std::sin(a))}},
              seed, false, 24),
        [](const Scene_Result& r) {
            Scene_Outcome o;
            const long s = skill_start(r, o);
            if (s < 0)
                return o;
            const Truth_Object* first = r.player(0, s + 1);
            if (!first) {
                o.fault(at_cycle("no ground truth", s + 1));
                return o;
            }
            o.figure("first face", face_of(*first));
            if (std::fabs(angle_difference(face_of(*first), 0)) > 3)
                o.fault("the first decision faced " + number(face_of(*first)) + ", not 0");
            double widest = 0;
            int far = 0;
            for (long c : play_cycles(r)) {
                const Truth_Object* p = r.player(0, c);
                const Truth_Line* line = r.at(c);
                const Truth_Line* before = r.at(c - 1);
                if (c <= s + 1 || !p || !line || !before || !decided_throughout(r, 0, c))
                    continue;
                // Decided on the ball of the cycle before.
                if (std::hypot(before->ball.x - p->x, before->ball.y - p->y) <= 3.2)
                    continue;
                ++far;
                widest = std::max(widest, face_off_ball(*p, *line));
            }
            o.figure("widest face error beyond 3 m", widest);
            o.figure("cycles checked beyond 3 m", far);
            if (far < 5)
                o.fault("too few cycles with the ball beyond 3 m: " + std::to_string(far));
            if (widest > 3)
                o.fault("beyond 3 m the face was " + number(widest) + " degrees off the ball");
            return o;
        }};
}

// ------------------------------------------------------------ the ball

} // namespace

Crossing_Ball crossing_ball(unsigned long seed) {
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed * 7919 + 17));
    auto uniform = [&random](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    Crossing_Ball b;
    b.distance = uniform(15, 25);
    b.speed = uniform(1.5, 2.5);
    b.bearing = uniform(-180, 180);
    b.miss = uniform(2, 5) * (uniform(0, 1) < 0.5 ? -1 : 1);
    return b;
}

namespace {

// The player at (-10, 0) watches a ball that rolls across its front; it
// intercepts, the face on the ball.  Kickable "before the ball passes":
// before the ball is more than a kickable distance beyond the line through
// the player's start square to its path.
Skill_Scene_Row interception(unsigned long seed) {
    const Crossing_Ball g = crossing_ball(seed);
    const double px = -10, py = 0;
    const double a = g.bearing * M_PI / 180;
    const double bx = px + g.distance * std::cos(a), by = py + g.distance * std::sin(a);
    // Aim at the point `miss` beside the player, square to the line of sight.
    const double ax = px - g.miss * std::sin(a), ay = py + g.miss * std::cos(a);
    const double len = std::hypot(ax - bx, ay - by);
    const double dx = (ax - bx) / len, dy = (ay - by) / len;
    std::ostringstream name;
    name << "InterceptACrossingBallSeed" << seed;
    Scene_Player p = player("get_ball", true);
    p.watch_ball = true;
    return {
        name.str(), "kickable before the ball passes (the share is held over the seeds)",
        scene({p},
              {{-1, move_player("Scene", 1, px, py, g.bearing)},
               {-1, move_ball(bx, by, g.speed * dx, g.speed * dy)}},
              seed, true, 30),
        [=](const Scene_Result& r) {
            Scene_Outcome o;
            long kickable = -1, passed = -1;
            for (long c : play_cycles(r)) {
                const Truth_Object* p = r.player(0, c);
                const Truth_Line* line = r.at(c);
                if (!p || !line)
                    continue;
                if (kickable < 0 &&
                    std::hypot(line->ball.x - p->x, line->ball.y - p->y) <= KICKABLE_DISTANCE)
                    kickable = c;
                if (passed < 0 &&
                    (line->ball.x - px) * dx + (line->ball.y - py) * dy > KICKABLE_DISTANCE)
                    passed = c;
            }
            const bool got = kickable >= 0 && (passed < 0 || kickable <= passed);
            o.figure("kickable", got ? 1 : 0);
            o.figure("cycles", kickable < 0 ? -1.0 : static_cast<double>(kickable - r.start_cycle));
            if (!got)
                o.fault("never kickable before the ball passed");
            if (kickable < 0)
                return o;
            // The prediction's largest error with the ball nearer than
            // 6 m, to find the seed of an outlier in the sweep's table.
            double largest_near = 0;
            for (const Step_Report& rep : r.reports[0]) {
                const Truth_Object* p = r.player(0, rep.cycle);
                const Truth_Line* line = r.at(rep.cycle);
                if (rep.phase != "skill" || rep.cycle >= kickable || !p || !line)
                    continue;
                const double distance = std::hypot(line->ball.x - p->x, line->ball.y - p->y);
                const double error = static_cast<double>(rep.cycle + rep.gettable_step - kickable);
                o.convergence.emplace_back(distance, error);
                if (distance < 6)
                    largest_near = std::max(largest_near, std::fabs(error));
            }
            o.figure("largest prediction error within 6 m", largest_near);
            return o;
        }};
}

Skill_Scene_Row stop_ball(unsigned long seed, bool noise) {
    // Facing the ball that comes along y = 0.65, passing within reach but
    // clear of the player's body at 1.0 m/cycle (1.3 m/cycle 5 m before);
    // the face kept on the ball.
    Scene_Player p = player("stop_ball 0.1", true);
    p.watch_ball = true;
    return {std::string(noise ? "StopABallPassingAtOneMetrePerCycleWithNoiseSeed"
                              : "StopABallPassingAtOneMetrePerCycleSeed") +
                std::to_string(seed),
            "at most 0.1 m/cycle within 2 cycles of its first being kickable",
            scene({p},
                  {{-1, move_player("Scene", 1, -10, 0, 180)},
                   {-1, move_ball(-15, 0.65, 1.0 + 0.06 * 5, 0)}},
                  seed, noise, 14, REAL_TIME),
            [](const Scene_Result& r) {
                Scene_Outcome o;
                long kickable = -1;
                for (long c : play_cycles(r)) {
                    const Truth_Object* p = r.player(0, c);
                    const Truth_Line* line = r.at(c);
                    if (kickable < 0 && p && line &&
                        std::hypot(line->ball.x - p->x, line->ball.y - p->y) <= KICKABLE_DISTANCE)
                        kickable = c;
                }
                if (kickable < 0) {
                    o.fault("the ball never came within reach");
                    return o;
                }
                const Truth_Line* first = r.at(kickable);
                o.figure("speed in reach", speed_of(first->ball));
                long slow = -1;
                for (long c = kickable + 1; c <= kickable + 2; ++c)
                    if (slow < 0 && r.at(c) && speed_of(r.at(c)->ball) <= 0.1)
                        slow = c;
                const Truth_Line* last = r.at(r.start_cycle + r.cycles);
                o.figure("speed after", slow < 0 ? -1.0 : speed_of(r.at(slow)->ball));
                if (slow < 0)
                    o.fault("still faster than 0.1 m/cycle two cycles after coming within reach");
                else if (last && speed_of(last->ball) > 0.1)
                    o.fault("the ball was kicked away again");
                return o;
            }};
}

Skill_Scene_Row keep_ball(unsigned long seed, bool noise) {
    // The ball lies kickable 0.58 m from the player, towards an opponent
    // standing 2 m away in front.  Real time: a placing kick lets the ball
    // fly until the next step's stopping kick, so a missed step loses it.
    return {std::string(noise ? "KeepTheBallFromAnOpponentWithNoiseSeed"
                              : "KeepTheBallFromAnOpponentSeed") +
                std::to_string(seed),
            "kickable for 30 cycles, and from the fourth on, on the far side from the opponent",
            scene({player("keep_ball", false), player("stand", false, "", "Other")},
                  {{-1, move_player("Scene", 1, -10, 0, 0)},
                   {-1, move_player("Other", 1, -8, 0, 180)},
                   {-1, move_ball(-9.5, 0.3)}},
                  seed, noise, 32, REAL_TIME),
            [](const Scene_Result& r) {
                Scene_Outcome o;
                const long s = skill_start(r, o);
                if (s < 0)
                    return o;
                int near_side = 0;
                long lost = -1;
                double farthest = 0;
                for (long c = s + 1; c <= s + 30; ++c) {
                    const Truth_Object* p = r.player(0, c);
                    const Truth_Object* opp = r.player(1, c);
                    const Truth_Line* line = r.at(c);
                    if (!p || !opp || !line) {
                        o.fault(at_cycle("no ground truth", c));
                        continue;
                    }
                    const double d = std::hypot(line->ball.x - p->x, line->ball.y - p->y);
                    farthest = std::max(farthest, d);
                    if (d > KICKABLE_DISTANCE && lost < 0) {
                        lost = c;
                        o.fault(at_cycle("the ball out of reach, " + number(d) + " m", c));
                    }
                    const double apart = std::fabs(angle_difference(
                        bearing(*p, line->ball.x, line->ball.y), bearing(*p, opp->x, opp->y)));
                    if (c >= s + 4 && apart < 90 && ++near_side == 1)
                        o.fault(at_cycle("the ball on the opponent's side", c));
                }
                o.figure("farthest ball", farthest);
                o.figure("kept cycles", lost < 0 ? 30.0 : static_cast<double>(lost - s - 1));
                o.figure("near-side cycles", near_side);
                return o;
            }};
}

const std::vector<Scene_Family> FAMILIES = {
    {"face", face_right_angle},
    {"teleport", relocalise_after_teleport},
    // Last seen where it is: one turn toward it, seen at the next decision.
    {"find_ball_where_last_seen", [](unsigned long s) { return find_ball(s, false, "narrow", 2); }},
    // Seen from (-10, 5), the centre lies at -26.6 degrees.  Narrow view
    // (+-22.5): the sweep's bodies -40, 40, -80, 80 miss 180, the face to
    // the centre brings the body to -26.6, and the sixth 35-degree turn
    // (-176.6) shows the ball: 11 turns, seen at the 12th decision, one
    // decision a cycle.  Normal view (+-45): the fifth turn (148.4) shows
    // it: seen at the 11th decision, but with a visual message every 150 ms
    // the player decides in two of every three cycles: 16 cycles.
    {"find_ball_behind_narrow", [](unsigned long s) { return find_ball(s, true, "narrow", 12); }},
    {"find_ball_behind_normal", [](unsigned long s) { return find_ball(s, true, "normal", 11); }},
    {"find_teammate_where_last_seen", [](unsigned long s) { return find_teammate(s, false, 2); }},
    // Relative turns -40, 80, -120, 160, -200, 240, -280 bring the body to
    // -40, 40, -80, 80, -120, 120, -160: the seventh shows a teammate at
    // 180 (2.5 degrees inside the narrow cone), seen at the 8th decision.
    {"find_teammate_behind", [](unsigned long s) { return find_teammate(s, true, 8); }},
    {"run", run_forty_degrees_off},
    {"run_tired", run_tired},
    {"scan_field", scan_field},
    {"stop_today", [](unsigned long s) { return stop(s, false); }},
    {"stop_old", [](unsigned long s) { return stop(s, true); }},
    {"back_dash_today", [](unsigned long s) { return back_dash(s, false); }},
    {"back_dash_old", [](unsigned long s) { return back_dash(s, true); }},
    {"neck_contested", neck_contested},
    {"neck_free", neck_free},
    {"neck_far", neck_far},
    {"neck_behind", neck_behind},
    {"neck_near_rolling_away", neck_near_rolling_away},
    {"interception", interception},
    {"stop_ball", [](unsigned long s) { return stop_ball(s, false); }},
    {"stop_ball_noisy", [](unsigned long s) { return stop_ball(s, true); }},
    {"keep_ball", [](unsigned long s) { return keep_ball(s, false); }},
    {"keep_ball_noisy", [](unsigned long s) { return keep_ball(s, true); }},
};

} // namespace

double Scene_Outcome::value(const std::string& name) const {
    for (const auto& f : figures)
        if (f.first == name)
            return f.second;
    return std::numeric_limits<double>::quiet_NaN();
}

const std::vector<Scene_Family>& scene_families() {
    return FAMILIES;
}

const Scene_Family* scene_family(const std::string& name) {
    for (const Scene_Family& f : FAMILIES)
        if (f.name == name)
            return &f;
    return nullptr;
}
