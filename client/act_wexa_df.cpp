#include "act_wexa_df.h"

#include "act_defensive_kick.h"
#include "act_find_ball.h"
#include "act_get_ball_fragment.h"
#include "act_get_info.h"
#include "act_move_to_fragment.h"
#include "act_option_turn_neck_face_to_ball_and_around.h"
#include "act_recover_stamina.h"
#include "act_set_piece_kick.h"
#include "act_shoot.h"
#include "act_vantor_sweeper.h"
#include "debugstream.h"
#include "internal_assert.h"
#include "pass_cource_table.h"
#include "player_set.h"
#include "team_roles.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <vector>

const double Act_Wexa_Df::REFERENCE_STAMINA_MAX = 3500.0;
const double Act_Wexa_Df::SWEEPER_DUTY_X = -30.0;
const double Act_Wexa_Df::KICK_OFF_CIRCLE_MARGIN = 1.0;
const double Act_Wexa_Df::KICK_OFF_LINE_MARGIN = 1.0;
const double Act_Wexa_Df::KICK_OFF_TAKER_DISTANCE = 0.6;

namespace {

// The ball's prediction: a pessimistic bound this far ahead, and players at
// least this accurate count as reaching it.
const long BALL_LOSE_STEPS = 20;
const long ACCESS_ACCURACY = -50;
// The ball is searched for when its position is older than this.
const long BALL_SEARCH_ACCURACY = -10;
// A ball nearer than the kickable distance less this margin is kicked.
const double KICK_MARGIN = 0.05;
const Angle IDLE_TURN(Angle::Degree, 30.0);
// Move again before a kick-off when farther than this from the point.
const double KICK_OFF_TOLERANCE = 1.0;

// Rates of the roles: how far between the back and the front line (x) and
// the share of the half width (y).
struct Role_Rate {
    const char* role;
    double x;
    double y;
};
const Role_Rate ROLE_RATES[] = {
    {"-DF", 0.0, -0.45},         {"DF", 0.0, 0.0},      {"+DF", 0.0, 0.45}, {"-SB", 0.0, -0.45},
    {"-SB-Sweeper", 0.0, -0.45}, {"-CB", 0.0, -0.15},   {"+CB", 0.0, 0.15}, {"+SB", 0.0, 0.45},
    {"+SB-Sweeper", 0.0, 0.45},  {"-MF", 0.5, -0.45},   {"MF", 0.5, 0.0},   {"+MF", 0.5, 0.45},
    {"-SFW", 0.95, -0.75},       {"-FW", 0.95, -0.325}, {"FW", 0.95, 0.0},  {"+FW", 0.95, 0.75},
    {"+SFW", 0.95, 0.325},
};
// Rates by uniform number, for a player without a role.
const double NUMBER_RATES[][2] = {
    {0.0, 0.0},  {0.0, -0.45},   {0.0, 0.0},    {0.0, 0.45},   {0.5, 0.0},   {0.5, -0.55},
    {0.5, 0.55}, {0.95, -0.325}, {0.95, 0.325}, {0.95, -0.75}, {0.95, 0.75},
};

// The formation's lines: the front line at most this far ahead of the
// ball, on the goal line once the ball is this far up; the back line's
// bounds, its trail behind the ball, and where it stands at our goal kick.
const double FRONT_AHEAD_OF_BALL = 30.0;
const double FRONT_AT_GOAL_LINE_BALL_X = 34.0;
const double BACK_DEEPEST = -45.0;
const double BACK_FOLLOW_BALL_X = -25.0;
const double BACK_BEHIND_BALL = 5.0;
const double BACK_MAX_TRAIL = 35.0;
const double BACK_AT_GOAL_KICK = -20.0;
// Before a kick-off.
const double KICK_OFF_FRONT = -1.0;
const double KICK_OFF_BACK = -34.0;
// The home point follows half of the ball's y, stays behind the offence
// line, 2 m inside the touch lines, and within this y of the middle near
// the ball at the opponents' kick-ins and corners.
const double BALL_Y_SHARE = 0.5;
const double BEHIND_OFFENCE_LINE = 6.0;
const double TOUCH_LINE_MARGIN = 2.0;
const double OPPONENT_THROW_Y = 24.0;
const double OPPONENT_THROW_NEAR_X = 10.0;
// The point search: eight directions at these distances.
const double SEARCH_RADII[] = {5.0, 10.0};
const int SEARCH_DIRECTIONS = 8;
// Point evaluation.
const double EVAL_OFFENCE_MARGIN = 5.0;
const double SHOOTING_ZONE = 35.0;
const double SHOOTING_ANGLE = 15.0;
const double SHOOTING_BONUS = 1000.0;
const double NEAR_BALL_RANGE = 60.0;
const double NEAR_BALL_WEIGHT = 100.0;
const double FREE_COURSE_ANGLE = 20.0;
const double FREE_COURSE_BONUS = 500.0;
const double PASS_CUT_WEIGHT_ATTACKING = 100.0;
const double PASS_CUT_WEIGHT_DEFENDING = 1000.0;
const long FREE_COURSE_ACCURACY = -100;
const double PASS_CUT_ANGLE = 20.0;
const double PASS_CUT_RANGE = 60.0;
// Our team counts as faster to the ball with this lead.
const long TEAM_LEAD = 10;
// The zone of our goalkeeper's free kick.
const double GOALIE_ZONE_X = -37.0;
const double GOALIE_ZONE_Y = 19.96;
// Chasing: not for an interception point this far up-field when an
// opponent gets there about as early.
const double UP_FIELD_CHASE = 10.0;
const long UP_FIELD_OPPONENT_LEAD = 1;
// Resting: only with the predicted ball at least this far from our goal.
const double REST_BALL_X = -30.0;
// The stamina levels of the run, written for the reference maximum: the
// dash power shares below each, and the level a rest recovers to.
const double TIRED = 1500.0;
const double WEARY = 2000.0;
const double FRESH_ENOUGH = 2500.0;
const double RUN_POWER_SHARE = 0.75;
const double TIRED_POWER_SHARE = 0.15;
const double WEARY_POWER_SHARE = 0.25;
const double FRESH_ENOUGH_POWER_SHARE = 0.3;
const double SAVING_BALL_X = -35.0;
const double BALL_FAR_AHEAD = 20.0;
// The run's tolerances by the distance to the ball.
const double FAR_FROM_BALL = 30.0;
const double NEAR_BALL = 5.0;
const double FAR_TOLERANCE = 2.0;
const double MIDDLE_TOLERANCE = 1.5;
const double NEAR_TOLERANCE = 1.0;

// The modes in which the player plays; in any other it turns on the spot.
bool playing_mode(Play_Mode::Mode m) {
    switch (m) {
    case Play_Mode::Play_On:
    case Play_Mode::Our_Kick_Off:
    case Play_Mode::Our_Kick_In:
    case Play_Mode::Our_Free_Kick:
    case Play_Mode::Our_Indirect_Free_Kick:
    case Play_Mode::Our_Corner_Kick:
    case Play_Mode::Our_Goal_Kick:
    case Play_Mode::Opponent_Kick_In:
    case Play_Mode::Opponent_Corner_Kick:
    case Play_Mode::Opponent_Goal_Kick:
        return true;
    default:
        return false;
    }
}

// Whether the other team restarts with the ball where we may not play it:
// nobody of ours runs for it.
bool opponent_restart(Play_Mode::Mode m) {
    return m == Play_Mode::Opponent_Kick_In || m == Play_Mode::Opponent_Corner_Kick ||
           m == Play_Mode::Opponent_Goal_Kick;
}

// Accurate enough to count, and not the agent itself.
bool counted(const Player_Reference& p) {
    return !p.self_player() && p.coordinate().accuracy_level() >= Act_Wexa_Df::COUNTED_ACCURACY;
}

// The positions of the counted players the predicate selects.
std::vector<D2_Vector> counted_positions(const Field_Recog_Interface& f,
                                         const Player_Predicate& which) {
    std::vector<D2_Vector> out;
    for (const Player_Reference& q : f.player_set(which)) {
        if (counted(q)) {
            out.push_back(q.coordinate());
        }
    }
    return out;
}

// The distance from p to the nearest of the positions; the field's diagonal
// when there is none.
double nearest(const Field_Recog_Interface& f, const std::vector<D2_Vector>& positions,
               const D2_Vector& p) {
    double d = f.sserver_param().field_diagonal_length();
    for (const D2_Vector& q : positions) {
        d = std::min(d, (q - p).r());
    }
    return d;
}

// The opponents whose positions are good enough to block the free course.
std::vector<D2_Vector> course_blockers(const Field_Recog_Interface& f) {
    std::vector<D2_Vector> out;
    for (const Player_Reference& o : f.player_set(new Opponent_Predicate())) {
        if (o.coordinate().accuracy_level() >= FREE_COURSE_ACCURACY) {
            out.push_back(o.coordinate());
        }
    }
    return out;
}

// The angular clearance, seen from p, of the line towards the ball point.
Angle free_course(const std::vector<D2_Vector>& blockers, const D2_Vector& p,
                  const D2_Vector& ball_point) {
    const Angle dir = (ball_point - p).theta();
    double best = 360.0;
    for (const D2_Vector& o : blockers) {
        best = std::min(best, ((o - p).theta() - dir).normalize().abs().degree());
    }
    return Angle(Angle::Degree, best);
}

// An opponent as seen from the ball point: how far, and in which direction.
struct Pass_Cutter {
    double r;
    Angle theta;
};

// The counted opponents that may cut a pass from the ball point; an
// unknown opponent only within the pass cut range.
std::vector<Pass_Cutter> pass_cutters(const Field_Recog_Interface& f, const D2_Vector& ball_point) {
    std::vector<Pass_Cutter> out;
    auto add = [&](const Player_Reference& o, bool limited) {
        if (o.coordinate().accuracy_level() < Act_Wexa_Df::COUNTED_ACCURACY) {
            return;
        }
        const D2_Vector v = o.coordinate() - ball_point;
        const double r = v.r();
        if (!limited || r < PASS_CUT_RANGE) {
            out.push_back({r, v.theta()});
        }
    };
    for (int i = 1; i <= Field_Recog_Interface::MAX_PLAYER; ++i) {
        add(f.opponent(i), false);
    }
    for (size_t j = 0; j < f.n_unknown_opponent(); ++j) {
        add(f.unknown_opponent(static_cast<int>(j)), true);
    }
    return out;
}

// The cutters beyond p within the pass cut angle of the line from the ball
// point through p.
int pass_cut_count(const std::vector<Pass_Cutter>& cutters, const D2_Vector& p,
                   const D2_Vector& ball_point) {
    const Angle dir = (p - ball_point).theta();
    const double d0 = (p - ball_point).r();
    int n = 0;
    for (const Pass_Cutter& c : cutters) {
        if (c.r > d0 && (c.theta - dir).normalize().abs().degree() < PASS_CUT_ANGLE) {
            ++n;
        }
    }
    return n;
}

// The players the points of one position search are measured against,
// gathered once for all its points rather than again for each.
struct Position_Scene {
    Position_Scene(const Field_Recog_Interface& f, const D2_Vector& ball_point)
        : mates(counted_positions(f, new Teammate_Predicate())),
          rivals(counted_positions(f, new Opponent_Or_Unknown_Player_Predicate())),
          blockers(course_blockers(f)), cutters(pass_cutters(f, ball_point)) {}

    std::vector<D2_Vector> mates;
    std::vector<D2_Vector> rivals;
    std::vector<D2_Vector> blockers;
    std::vector<Pass_Cutter> cutters;
};

// The value of standing on p, measured against the scene of the search.
double evaluate(const Field_Recog_Interface& f, const Position_Scene& scene, const D2_Vector& p,
                bool ours_faster, const D2_Vector& bp) {
    const SServer_Param& param = f.sserver_param();
    if (p.x() < f.our_team().defence_line() ||
        p.x() >= f.our_team().offence_line() - EVAL_OFFENCE_MARGIN ||
        std::fabs(p.y()) >= param.field_half_width() - TOUCH_LINE_MARGIN) {
        return 0.0;
    }
    double e = nearest(f, scene.mates, p);
    if (ours_faster) {
        e += nearest(f, scene.rivals, p);
        if ((p - D2_Vector(param.field_half_length(), 0.0)).r() < SHOOTING_ZONE) {
            const Angle a = Act_Shoot::free_angle(f, Act_Wexa_Df::COUNTED_ACCURACY);
            if (a.degree() >= SHOOTING_ANGLE) {
                e += a.degree() + SHOOTING_BONUS;
                const double d = (bp - p).r();
                if (d < NEAR_BALL_RANGE) {
                    e += (NEAR_BALL_RANGE - d) * NEAR_BALL_WEIGHT;
                }
            }
        }
        const double g = free_course(scene.blockers, p, bp).degree();
        if (g >= FREE_COURSE_ANGLE) {
            e += FREE_COURSE_BONUS;
        }
        e += g;
        e += PASS_CUT_WEIGHT_ATTACKING * pass_cut_count(scene.cutters, p, bp);
    } else {
        e += PASS_CUT_WEIGHT_DEFENDING * pass_cut_count(scene.cutters, p, bp);
    }
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << "positionning eval[" << p.x() << "," << p.y() << "] = " << e
                          << std::endl;
    }
    return e;
}

void write_vector(std::ostream& out, const char* label, const D2_Vector& v) {
    out << label << v.x() << ", " << v.y() << "]";
}

} // namespace

Act_Wexa_Df::Act_Wexa_Df(const Field_Recog_Interface& field, const std::string& r)
    : Soccer_Action(field), role(r), sweeper_q(), premise_q(), kick_q(), q(), filter_q(), guard(),
      last_mode(Play_Mode::Unknown), last_mode_start(-1) {}

Act_Wexa_Df::~Act_Wexa_Df() {}

//
// The ladder
//

Soccer_Composite_Command Act_Wexa_Df::INTERNAL_filter(const Soccer_Composite_Command& c) {
    if (filter_q.empty()) {
        filter_q.push(new Act_Option_Turn_Neck_Face_To_Ball_And_Around(f, c));
    }
    if (!filter_q.empty()) {
        return c + filter_q.pop();
    }
    return c;
}

Soccer_Composite_Command Act_Wexa_Df::INTERNAL_real_action() {
    debug_report(f);
    const Soccer_Composite_Command c = decide();
    guard.record(f, c);
    return c;
}

Soccer_Composite_Command Act_Wexa_Df::decide() {
    const Play_Mode_Reference mode = f.play_mode();
    // Plans made for another play mode (a kick, a rest, a chase) are
    // dropped when the referee changes it.
    if (mode.mode() != last_mode || mode.start_time() != last_mode_start) {
        kick_q.clear();
        q.clear();
        last_mode = mode.mode();
        last_mode_start = mode.start_time();
    }
    guard.update(f);

    // 1. Who reaches the ball first, and where.
    const Access a = access();

    // 2. Guarding our goal.
    if (sweeper_duty(a)) {
        if (!sweeper_q.empty()) {
            return sweeper_q.pop();
        }
        const Act_Vantor_Sweeper::Type type =
            role == "-SB-Sweeper"   ? Act_Vantor_Sweeper::Negative_Side
            : role == "+SB-Sweeper" ? Act_Vantor_Sweeper::Positive_Side
                                    : Act_Vantor_Sweeper::Normal;
        sweeper_q.push(
            new Time_Limit_Queue(f, SWEEPER_DUTY_CYCLES, new Act_Vantor_Sweeper(f, type)));
        if (!sweeper_q.empty()) {
            return sweeper_q.pop();
        }
    } else {
        sweeper_q.clear();
    }

    // 3, 4. The kick-off formation, moved to directly.
    const D2_Vector pos = get_position(a);
    if (mode == Play_Mode::Before_Kick_Off) {
        premise_q.clear();
        if (!f.self().coordinate().have_info() ||
            (f.self().coordinate() - pos).r() >= KICK_OFF_TOLERANCE) {
            return Soccer_Composite_Command::Move(pos);
        }
        return Soccer_Composite_Command::Turn(IDLE_TURN);
    }

    // 5. Modes in which the player does not play.
    if (!playing_mode(mode.mode())) {
        return Soccer_Composite_Command::Turn(IDLE_TURN);
    }

    // 6. A lost ball is searched for first.
    if (!premise_q.empty()) {
        return premise_q.pop();
    }
    if (f.ball().coordinate().accuracy_level() < BALL_SEARCH_ACCURACY) {
        premise_q.push(new Act_Find_Ball(f, 0));
        if (!premise_q.empty()) {
            return premise_q.pop();
        }
    }

    // 7. The ball at the foot.
    if (!kick_q.empty()) {
        return kick_q.pop();
    }
    const D2_Vector& ball = f.ball().coordinate();
    if ((ball - f.self().coordinate()).r() < f.sserver_param().kickable_distance() - KICK_MARGIN &&
        may_kick()) {
        if (mode != Play_Mode::Play_On) {
            // One touch only at a set piece.
            kick_q.push(new Act_Set_Piece_Kick(f));
        } else {
            const Pass_Cource_Table t;
            if (ball.x() > 0.0) {
                kick_q.push(t.get_action(f));
            } else if (t.get_first_selection(f).type == Pass_Cource_Table::Hold) {
                // In our own half the ball is cleared rather than held.
                kick_q.push(new Act_Defensive_Kick(f));
            } else {
                kick_q.push(t.get_action(f));
            }
        }
        if (!kick_q.empty()) {
            return kick_q.pop();
        }
    }

    // 8. A rest, chase, run or look around goes on until it finishes.
    if (!q.empty()) {
        return q.pop();
    }

    // 9. Resting.
    if (may_rest(a)) {
        const double until = scaled_stamina(f.sserver_param(), FRESH_ENOUGH);
        std::cerr << f.current_time().main_step() << ": Recover_Stamina(" << f.self().stamina()
                  << ")" << std::endl;
        q.push(new Act_Recover_Stamina(f, until));
        if (!q.empty()) {
            return q.pop();
        }
    }

    // 10. Chasing the ball.
    if (chase_allowed(a)) {
        q.push(new Act_Get_Ball_Fragment(f, Act_Get_Ball_Fragment::Default_Max_Error(), false));
        if (!q.empty()) {
            return q.pop();
        }
    }

    // 11. Running to the formation point, then looking around.
    double power = 0.0;
    double low = 0.0;
    positioning_power(pos, a, &power, &low);
    const double dist = (ball - f.self().coordinate()).r();
    if (dist >= FAR_FROM_BALL) {
        q.push(new Act_Move_To_Fragment(f, pos, FAR_TOLERANCE, false, power, false));
    } else if (dist >= NEAR_BALL) {
        q.push(new Act_Move_To_Fragment(f, pos, MIDDLE_TOLERANCE, false, power, false));
        if (q.empty()) {
            q.push(new Act_Move_To_Fragment(f, pos, NEAR_TOLERANCE, false, low, false));
        }
    } else {
        q.push(new Act_Move_To_Fragment(f, pos, NEAR_TOLERANCE, true, low, false));
    }
    if (!q.empty()) {
        return q.pop();
    }
    q.push(new Act_Get_Info(f));
    if (!q.empty()) {
        return q.pop();
    }
    return Soccer_Composite_Command::No_Command();
}

Act_Wexa_Df::Access Act_Wexa_Df::access() const {
    Access a{-1, -1, -1, D2_Vector(0.0, 0.0)};
    f.ball_access_step(&a.self_step, &a.mate_step, &a.opp_step, nullptr, -1, ACCESS_ACCURACY);
    long m = f.strict_ball_lose_step(BALL_LOSE_STEPS, ACCESS_ACCURACY);
    if (a.self_step != -1) {
        m = std::max(m, a.self_step);
    }
    if (a.mate_step != -1) {
        m = std::min(m, a.mate_step);
    }
    if (a.opp_step != -1) {
        m = std::min(m, a.opp_step);
    }
    a.ball_point = f.ball_predict_point(m);
    return a;
}

bool Act_Wexa_Df::defender() const {
    return Team_Roles::defender(role);
}

bool Act_Wexa_Df::sweeper_duty(const Access& a) const {
    if (f.play_mode() != Play_Mode::Play_On || a.ball_point.x() >= SWEEPER_DUTY_X) {
        return false;
    }
    const double y = a.ball_point.y();
    return ((role == "+DF" || role == "+SB") && y < 0.0) ||
           ((role == "-DF" || role == "-SB") && y > 0.0) || role == "-SB-Sweeper" ||
           role == "+SB-Sweeper" || !sweeper_q.empty();
}

long Act_Wexa_Df::set_piece_age() const {
    return f.current_time().main_step() - f.play_mode().start_time();
}

bool Act_Wexa_Df::goalie_free_kick(const Field_Recog_Interface& f) {
    const Play_Mode_Reference mode = f.play_mode();
    if (mode != Play_Mode::Our_Free_Kick) {
        return false;
    }
    const Server_Raw_Whistle_Info reason = mode.start_reason();
    return reason.type == Judgement_Type::Goalie_Catch_Ball && reason.side == S_Side::Our_Side;
}

bool Act_Wexa_Df::may_kick() const {
    const Play_Mode_Reference mode = f.play_mode();
    if (guard.active() || mode.restart_pending()) {
        return false;
    }
    if (mode == Play_Mode::Play_On) {
        return true;
    }
    if (!mode.our_set_play()) {
        return false;
    }
    // Our goal kick and the free kick after our goalkeeper's catch are the
    // goalkeeper's, unless he leaves them too long.
    if (mode == Play_Mode::Our_Goal_Kick || goalie_free_kick(f)) {
        return f.self().goalie() || set_piece_age() >= KEEPER_RESTART_WAIT;
    }
    return true;
}

bool Act_Wexa_Df::may_rest(const Access& a) const {
    const Play_Mode_Reference mode = f.play_mode();
    // The taker of our set piece must not stand resting.
    if (mode != Play_Mode::Play_On && mode.our_set_play()) {
        return false;
    }
    return a.ball_point.x() >= REST_BALL_X &&
           f.self().stamina() <= f.sserver_param().stamina_safe_threshold(false);
}

bool Act_Wexa_Df::chase_allowed(const Access& a) const {
    const Play_Mode_Reference mode = f.play_mode();
    if (guard.active() || opponent_restart(mode.mode()) || a.self_step == -1) {
        return false;
    }
    const bool set_play = mode != Play_Mode::Play_On;
    const D2_Vector& bp = a.ball_point;
    const bool keeper_zone = mode == Play_Mode::Our_Free_Kick &&
                             bp.x() >= -f.sserver_param().field_half_length() &&
                             bp.x() < GOALIE_ZONE_X && std::fabs(bp.y()) < GOALIE_ZONE_Y;
    if (mode == Play_Mode::Our_Goal_Kick || goalie_free_kick(f) || keeper_zone) {
        if (f.self().goalie()) {
            return true;
        }
        if (set_piece_age() < KEEPER_RESTART_WAIT) {
            return false;
        }
    }
    const long d = defender() ? 1 : 0;
    bool first = a.mate_step == -1 || a.self_step + d <= a.mate_step;
    if (!first && set_play && set_piece_age() >= SET_PIECE_HELP_WAIT &&
        a.self_step <= a.mate_step + SET_PIECE_HELP_STEPS) {
        // Our set piece waits for a teammate who does not come.
        first = true;
    }
    if (!first) {
        return false;
    }
    if (set_play) {
        // Nobody of theirs may touch the ball before our taker.
        return true;
    }
    const D2_Vector g =
        Act_Get_Ball_Fragment::gettable_point(f, Act_Get_Ball_Fragment::Default_Max_Error(), false);
    if ((g - f.self().coordinate()).x() > UP_FIELD_CHASE &&
        (a.opp_step == -1 || a.opp_step <= a.self_step + UP_FIELD_OPPONENT_LEAD)) {
        return false;
    }
    return true;
}

double Act_Wexa_Df::scaled_stamina(const SServer_Param& param, double reference) {
    return reference * param.STAMINA_MAX() / REFERENCE_STAMINA_MAX;
}

void Act_Wexa_Df::positioning_power(const D2_Vector& pos, const Access& a, double* power,
                                    double* low) const {
    const SServer_Param& param = f.sserver_param();
    const D2_Vector& self = f.self().coordinate();
    const double st = f.self().stamina();
    double p = RUN_POWER_SHARE * param.MAX_POWER();
    const D2_Vector v = pos - self;
    const bool ahead = v.x() > 0.0 && std::fabs(v.y()) < v.x();
    if (a.ball_point.x() >= SAVING_BALL_X &&
        (ahead || (a.ball_point - self).x() > BALL_FAR_AHEAD)) {
        if (st <= scaled_stamina(param, TIRED)) {
            p = TIRED_POWER_SHARE * param.MAX_POWER();
        } else if (st <= scaled_stamina(param, WEARY)) {
            p = WEARY_POWER_SHARE * param.MAX_POWER();
        } else if (st <= scaled_stamina(param, FRESH_ENOUGH)) {
            p = FRESH_ENOUGH_POWER_SHARE * param.MAX_POWER();
        }
    }
    if (st <= scaled_stamina(param, TIRED)) {
        p = std::min(p, param.STAMINA_INC_MAX());
    }
    *power = p;
    // Near-full stamina may be spent; otherwise no harder than what comes
    // back each cycle.
    *low = st > param.STAMINA_MAX() - p ? p : param.STAMINA_INC_MAX();
}

//
// The formation
//

void Act_Wexa_Df::base_position_rate(double* x_rate, double* y_rate) const {
    const int number = f.self().player_number();
    INTERNAL_ASSERT(number >= 1);
    *x_rate = 0.0;
    *y_rate = 0.0;
    if (role.empty()) {
        const int n = sizeof(NUMBER_RATES) / sizeof(NUMBER_RATES[0]);
        if (number <= n) {
            *x_rate = NUMBER_RATES[number - 1][0];
            *y_rate = NUMBER_RATES[number - 1][1];
        }
        return;
    }
    for (const Role_Rate& r : ROLE_RATES) {
        if (role == r.role) {
            *x_rate = r.x;
            *y_rate = r.y;
            return;
        }
    }
}

void Act_Wexa_Df::formation_lines(const Field_Recog_Interface& f, const D2_Vector& bp,
                                  double* front, double* back) {
    const SServer_Param& param = f.sserver_param();
    double F = f.our_team().offence_line();
    if (bp.x() + FRONT_AHEAD_OF_BALL < F) {
        F = bp.x() + FRONT_AHEAD_OF_BALL;
    }
    if (bp.x() >= FRONT_AT_GOAL_LINE_BALL_X) {
        F = param.field_half_length();
    }
    double B = BACK_FOLLOW_BALL_X;
    if (bp.x() <= BACK_DEEPEST) {
        B = BACK_DEEPEST;
    } else if (bp.x() <= BACK_FOLLOW_BALL_X) {
        B = bp.x() - BACK_BEHIND_BALL;
    }
    if (bp.x() - BACK_MAX_TRAIL >= B) {
        B = bp.x() - BACK_MAX_TRAIL;
    }
    if (f.play_mode() == Play_Mode::Our_Goal_Kick || goalie_free_kick(f)) {
        B = BACK_AT_GOAL_KICK;
    }
    B = std::min(B, 0.0);
    if (F < B) {
        F = B;
    }
    *front = F;
    *back = B;
}

D2_Vector Act_Wexa_Df::home_position(const Access& a) const {
    const SServer_Param& param = f.sserver_param();
    const D2_Vector& bp = a.ball_point;
    double F = 0.0;
    double B = 0.0;
    formation_lines(f, bp, &F, &B);
    double rx = 0.0;
    double ry = 0.0;
    base_position_rate(&rx, &ry);
    double X = (F - B) * rx + B;
    double Y = param.field_half_width() * ry + BALL_Y_SHARE * bp.y();
    X = std::min(X, f.our_team().offence_line() - BEHIND_OFFENCE_LINE);
    const double y_max = param.field_half_width() - TOUCH_LINE_MARGIN;
    Y = std::max(-y_max, std::min(Y, y_max));
    const Play_Mode_Reference mode = f.play_mode();
    if ((mode == Play_Mode::Opponent_Kick_In || mode == Play_Mode::Opponent_Corner_Kick) &&
        std::fabs(X - f.ball().coordinate().x()) < OPPONENT_THROW_NEAR_X) {
        Y = std::max(-OPPONENT_THROW_Y, std::min(Y, OPPONENT_THROW_Y));
    }
    return D2_Vector(X, Y);
}

bool Act_Wexa_Df::our_kick_off_next(const Field_Recog_Interface& f) {
    const Server_Raw_Whistle_Info reason = f.play_mode().start_reason();
    if (reason.type == Judgement_Type::Goal) {
        // The team that conceded kicks off.
        return reason.side != S_Side::Our_Side;
    }
    // The left team kicks off the first half (the clock still at 0), the
    // right team the second.
    const bool first_half = f.current_time().main_step() == 0;
    return first_half == (f.our_team().side_lr() == S_Side_LR::Left_Side);
}

D2_Vector Act_Wexa_Df::kick_off_position() const {
    const SServer_Param& param = f.sserver_param();
    if (role == Team_Roles::KICK_OFF_TAKER_ROLE && our_kick_off_next(f)) {
        return D2_Vector(-KICK_OFF_TAKER_DISTANCE, 0.0);
    }
    double rx = 0.0;
    double ry = 0.0;
    base_position_rate(&rx, &ry);
    const double y_max = param.field_half_width() - TOUCH_LINE_MARGIN;
    D2_Vector p((KICK_OFF_FRONT - KICK_OFF_BACK) * rx + KICK_OFF_BACK,
                std::max(-y_max, std::min(param.field_half_width() * ry, y_max)));
    // In our half, and out of the centre circle along the line from the
    // centre spot.
    p.set_x(std::min(p.x(), -KICK_OFF_LINE_MARGIN));
    const double r = param.center_circle_r() + KICK_OFF_CIRCLE_MARGIN;
    if (p.r() < r) {
        p = p * (r / p.r());
    }
    return p;
}

D2_Vector Act_Wexa_Df::get_position() const {
    return get_position(access());
}

D2_Vector Act_Wexa_Df::get_position(const Access& a) const {
    if (f.play_mode() == Play_Mode::Before_Kick_Off) {
        return kick_off_position();
    }
    long t = a.mate_step;
    if (a.self_step != -1 && a.self_step < t) {
        t = a.self_step;
    }
    const bool ours_faster = a.opp_step != -1 && t + TEAM_LEAD < a.opp_step;
    const D2_Vector home = home_position(a);
    const Position_Scene scene(f, a.ball_point);
    D2_Vector best = home;
    double max = -std::numeric_limits<double>::max();
    for (int i = 0; i < SEARCH_DIRECTIONS; ++i) {
        const Angle dir(Angle::Degree, i * 360.0 / SEARCH_DIRECTIONS);
        for (double r : SEARCH_RADII) {
            const D2_Vector c = home + D2_Vector(D2_Vector::Pole, r, dir);
            const double e = evaluate(f, scene, c, ours_faster, a.ball_point);
            if (e > max) {
                max = e;
                best = c;
            }
        }
    }
    if (evaluate(f, scene, home, ours_faster, a.ball_point) >= max) {
        best = home;
    }
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << "position = [" << best.x() << "," << best.y() << "]" << std::endl;
    }
    return best;
}

double Act_Wexa_Df::evaluate_point(const Field_Recog_Interface& f, const D2_Vector& p,
                                   bool ours_faster, const D2_Vector& bp) {
    return evaluate(f, Position_Scene(f, bp), p, ours_faster, bp);
}

double Act_Wexa_Df::get_teammate_free_radius(const Field_Recog_Interface& f, const D2_Vector& p) {
    return nearest(f, counted_positions(f, new Teammate_Predicate()), p);
}

double Act_Wexa_Df::get_opponent_free_radius(const Field_Recog_Interface& f, const D2_Vector& p) {
    return nearest(f, counted_positions(f, new Opponent_Or_Unknown_Player_Predicate()), p);
}

Angle Act_Wexa_Df::get_free_cource_angle(const Field_Recog_Interface& f, const D2_Vector& p,
                                         const D2_Vector& bp) {
    return free_course(course_blockers(f), p, bp);
}

int Act_Wexa_Df::get_pass_cut_count(const Field_Recog_Interface& f, const D2_Vector& p,
                                    const D2_Vector& bp) {
    return pass_cut_count(pass_cutters(f, bp), p, bp);
}

//
// Tracing
//

void Act_Wexa_Df::debug_report(const Field_Recog_Interface& f) {
    if (!Debug_Stream::dbg) {
        return;
    }
    std::ostream& out = Debug_Stream::dbg;
    const Play_Mode_Reference mode = f.play_mode();
    out << "Play_Mode = " << Play_Mode(mode.mode()).name() << " ("
        << mode.start_reason().type.name() << ")" << std::endl;
    const Ball_Reference& ball = f.ball();
    write_vector(out, "ball.coordinate = [", ball.coordinate());
    out << " (" << ball.coordinate().accuracy_level() << ")" << std::endl;
    write_vector(out, "ball.velocity   = [", ball.velocity());
    out << " theta = " << ball.velocity().theta().degree() << " [r = " << ball.velocity().r() << "]"
        << std::endl;
    const Player_Reference& self = f.self();
    write_vector(out, "self.coordinate = [", self.coordinate());
    out << " (" << self.coordinate().accuracy_level() << ")" << std::endl;
    write_vector(out, "self.velocity   = [", self.velocity());
    out << " theta = " << self.velocity().theta().degree() << " [r = " << self.velocity().r() << "]"
        << std::endl;
    out << "self.body_angle = " << self.body_angle().degree() << std::endl;
    out << "self.neck_angle = " << (self.face_angle() - self.body_angle()).normalize().degree()
        << std::endl;
    const Field_Recog_Abstract::Debug_Info truth = f.debug();
    if (truth.latest_debug) {
        const Server_Raw_Debug_Info& t = *truth.latest_debug;
        write_vector(out, "true ball: [", t.ball_true_coordinate);
        out << std::endl;
        write_vector(out, "true self: [", t.self.true_coordinate);
        out << std::endl;
        for (int i = 0; i < Field_Recog_Interface::MAX_PLAYER; ++i) {
            if (t.teammate[i].have_info) {
                write_vector(out, "true teammate: [", t.teammate[i].true_coordinate);
                out << " " << i + 1 << std::endl;
            }
            if (t.opponent[i].have_info) {
                write_vector(out, "true opponent: [", t.opponent[i].true_coordinate);
                out << " " << i + 1 << std::endl;
            }
        }
    }
}
