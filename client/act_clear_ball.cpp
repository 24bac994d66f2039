#include "act_clear_ball.h"

#include "act_hard_kick_to.h"
#include "math_extention.h"
#include "player_set.h"

#include <algorithm>
#include <cmath>
#include <vector>

const Angle Act_Clear_Ball::MIN_FREE_ANGLE(Angle::Degree, 15.0);

namespace {

// Near our goal (in front of the mouth, within the penalty area's width) the
// ball may be cleared only within [-20, 50] degrees, mirrored on the
// negative side: never back across the mouth.  The goalkeeper keeps to that
// rule farther out.
const double GOAL_MOUTH_ZONE_X = -30.0;
const double GOALIE_GOAL_MOUTH_ZONE_X = -15.0;
const Angle GOAL_MOUTH_BACK(Angle::Degree, 20.0);
const Angle GOAL_MOUTH_FORWARD(Angle::Degree, 50.0);
// Within this distance of the centre line's end of a touch line, nothing
// steeper than TOUCH_LINE_ANGLE towards that line.
const double TOUCH_LINE_ZONE_Y = 20.0;
const Angle TOUCH_LINE_ANGLE(Angle::Degree, 40.0);
// Opponents farther than this from the ball cannot reach its line in time;
// nearer ones count when seen within the last 40 cycles.
const double OPPONENT_RANGE = 40.0;
const long OPPONENT_ACCURACY = -40;
// The wing targets: this far inside the touch line, at these x.
const double WING_MARGIN = 2.0;
const double WING_TARGET_X[] = {20.0, 10.0, 0.0};
// The scanned directions, in degrees, in this order.
std::vector<double> scanned_directions() {
    std::vector<double> a;
    for (double d = 30.0; d <= 46.0; d += 2.0) {
        a.push_back(d);
    }
    for (double d = 50.0; d <= 76.0; d += 2.0) {
        a.push_back(d);
    }
    for (double d = 2.0; d <= 76.0; d += 2.0) {
        a.push_back(d);
    }
    return a;
}
// A player this far from the middle is near his touch line: the scan turns
// towards the other side.
const double NEAR_TOUCH_LINE_Y = 25.0;

} // namespace

Act_Clear_Ball::Act_Clear_Ball(const Field_Recog_Interface& field)
    : Soccer_Action(field), q(), initialized(false) {}

Act_Clear_Ball::~Act_Clear_Ball() {}

bool Act_Clear_Ball::finished() const {
    return initialized && q.empty();
}

bool Act_Clear_Ball::opponent_kickable(const Field_Recog_Interface& f) {
    return f
               .player_set(new And_Player_Predicate(
                   new And_Player_Predicate(new Opponent_Or_Unknown_Player_Predicate(),
                                            new Coordinate_Accurate_Player_Predicate(
                                                Act_Hard_Kick_To::USABLE_POSITION_ACCURACY)),
                   new Ball_Kickable_Player_Predicate(f)))
               .size() != 0;
}

bool Act_Clear_Ball::check_free_angle(const Field_Recog_Interface& f, const Angle& dir) {
    const SServer_Param& param = f.sserver_param();
    const D2_Vector& ball = f.ball().coordinate();
    const double s = ball.y() < 0.0 ? -1.0 : 1.0;

    // Never back across our goal mouth.
    const bool near_goal_mouth = (ball.x() <= GOAL_MOUTH_ZONE_X ||
                                  (f.self().goalie() && ball.x() <= GOALIE_GOAL_MOUTH_ZONE_X)) &&
                                 std::fabs(ball.y()) < param.penalty_area_half_width();
    if (near_goal_mouth) {
        const Angle low = (s > 0.0) ? GOAL_MOUTH_BACK * -1.0 : GOAL_MOUTH_FORWARD * -1.0;
        const Angle high = (s > 0.0) ? GOAL_MOUTH_FORWARD : GOAL_MOUTH_BACK;
        if (dir < low || dir > high) {
            return false;
        }
    }
    // Not out over the near touch line, on either side.
    if (std::fabs(ball.y()) >= TOUCH_LINE_ZONE_Y && dir * s >= TOUCH_LINE_ANGLE) {
        return false;
    }

    // The margin to every opponent's reach.
    double m = 2.0 * Math_Extention::PI - dir.abs().radian();
    const Player_Set opponents = f.player_set(
        new And_Player_Predicate(new Opponent_Or_Unknown_Player_Predicate(),
                                 new Coordinate_Accurate_Player_Predicate(OPPONENT_ACCURACY)));
    for (const Player_Reference& p : opponents) {
        const D2_Vector v = p.coordinate() - ball;
        const double d = v.r();
        if (d > OPPONENT_RANGE) {
            continue;
        }
        const double c = (v.theta() - dir).normalize().abs().radian() -
                         std::asin(std::min(param.kickable_distance() / d, 1.0));
        m = std::min(m, std::max(c, 0.0));
    }
    return m >= MIN_FREE_ANGLE.radian();
}

Angle Act_Clear_Ball::clear_cource(const Field_Recog_Interface& f) {
    const SServer_Param& param = f.sserver_param();
    const D2_Vector& ball = f.ball().coordinate();
    double s = ball.y() > 0.0 ? 1.0 : -1.0;

    for (double x : WING_TARGET_X) {
        const D2_Vector target(x, s * (param.field_half_width() - WING_MARGIN));
        const Angle dir = (target - ball).theta().normalize();
        if (check_free_angle(f, dir)) {
            return dir;
        }
    }
    if (std::fabs(f.self().coordinate().y()) > NEAR_TOUCH_LINE_Y) {
        s = -s;
    }
    static const std::vector<double> scan = scanned_directions();
    for (double a : scan) {
        const Angle dir(Angle::Degree, s * a);
        if (check_free_angle(f, dir)) {
            return dir;
        }
    }
    return (ball - f.our_team().goal_coordinate()).theta().normalize();
}

Soccer_Composite_Command Act_Clear_Ball::INTERNAL_real_action() {
    if (!initialized) {
        const Angle dir = opponent_kickable(f) ? Angle() : clear_cource(f);
        q.push(new Act_Hard_Kick_To(f, dir));
        initialized = true;
    }
    if (!q.empty()) {
        return q.pop();
    }
    return Soccer_Composite_Command::No_Command();
}
