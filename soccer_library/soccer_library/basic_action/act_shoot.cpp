/*
 * Plans a shot on the first call and then hands out the queued actions cycle by cycle. The choice
 * of spot rests on minimum_angle, which measures how much room the opponents leave round one line
 * from the ball; free_angle, shootable and shoot_course all compare its values for the same three
 * spots. The course is fixed when the plan is made, and later calls do not choose it again.
 */
#include "act_shoot.h"

#include "act_hard_kick_to.h"
#include "act_single_hard_kick_to.h"
#include "act_stop_ball.h"
#include "math_extention.h"
#include "player_set.h"

#include <algorithm>
#include <cmath>

const double Act_Shoot::POST_MARGIN = 1.5;
const Angle Act_Shoot::SHOOTABLE_ANGLE(Angle::Degree, 15.0);
const Angle Act_Shoot::WIDE_CENTRE_ANGLE(Angle::Degree, 60.0);
const double Act_Shoot::DIRECT_SHOT_SPEED = 2.0;

namespace {

// The ball counts as stopped below this speed.
const double STOPPED_BALL_SPEED = 0.01;

} // namespace

Act_Shoot::Act_Shoot(const Field_Recog_Interface& field)
    : Soccer_Action(field), initialized(false), q() {}

Act_Shoot::~Act_Shoot() {}

// The queue is also empty before planning, so initialized must be tested with it, or the action
// would end before its first command. A ball outside the kickable distance ends the action even
// with commands still queued.
bool Act_Shoot::finished() const {
    return (f.ball().coordinate() - f.self().coordinate()).r() >
               f.sserver_param().kickable_distance() ||
           (initialized && q.empty());
}

D2_Vector Act_Shoot::goal_centre(const Field_Recog_Interface& f) {
    return D2_Vector(f.sserver_param().field_half_length(), 0.0);
}

D2_Vector Act_Shoot::upper_spot(const Field_Recog_Interface& f) {
    const SServer_Param& param = f.sserver_param();
    return D2_Vector(param.field_half_length(), param.goal_half_width() - POST_MARGIN);
}

D2_Vector Act_Shoot::lower_spot(const Field_Recog_Interface& f) {
    const SServer_Param& param = f.sserver_param();
    return D2_Vector(param.field_half_length(), POST_MARGIN - param.goal_half_width());
}

// Takes each counted opponent's angle off the shot line, subtracts half the angle its reach
// covers, and keeps the smallest remainder. A reach of 1 at distance 10 covers about 5.7 degrees
// to each side, so an opponent 20 degrees off the line leaves about 14.3, which falls short of
// SHOOTABLE_ANGLE.
Angle Act_Shoot::minimum_angle(const Field_Recog_Interface& f, const D2_Vector& target,
                               long accuracy) {
    const SServer_Param& param = f.sserver_param();
    const D2_Vector& ball = f.ball().coordinate();
    const Angle dir = (target - ball).theta().normalize();
    double best = 2.0 * Math_Extention::PI;
    const Player_Set opponents =
        f.player_set(new And_Player_Predicate(new Opponent_Or_Unknown_Player_Predicate(),
                                              new Coordinate_Accurate_Player_Predicate(accuracy)));
    for (const Player_Reference& p : opponents) {
        const double reach =
            p.actual_goalie() ? param.catchable_length() : param.kickable_distance();
        const D2_Vector v = p.coordinate() - ball;
        // Half the angle under which the player's reach is seen; a player
        // whose reach covers the ball hides a whole half-plane.
        const double half = std::asin(std::min(reach / v.r(), 1.0));
        // A reach that overlaps the line counts as no room, not as a negative angle.
        const double clearance = std::max(0.0, (v.theta() - dir).normalize().abs().radian() - half);
        best = std::min(best, clearance);
    }
    return Angle(Angle::Radian, best);
}

Angle Act_Shoot::free_angle(const Field_Recog_Interface& f, long accuracy) {
    return std::max({minimum_angle(f, goal_centre(f), accuracy),
                     minimum_angle(f, upper_spot(f), accuracy),
                     minimum_angle(f, lower_spot(f), accuracy)});
}

bool Act_Shoot::shootable(const Field_Recog_Interface& f, long accuracy) {
    return free_angle(f, accuracy) >= SHOOTABLE_ANGLE;
}

Angle Act_Shoot::shoot_course(const Field_Recog_Interface& f, long accuracy) {
    const Angle a0 = minimum_angle(f, goal_centre(f), accuracy);
    const Angle a1 = minimum_angle(f, upper_spot(f), accuracy);
    const Angle a2 = minimum_angle(f, lower_spot(f), accuracy);
    D2_Vector spot = lower_spot(f);
    // Margins of 70 for the centre and 90 for the upper spot still choose the centre; 20, 30 and
    // 25 for centre, upper and lower choose the upper spot.
    if (a0 >= WIDE_CENTRE_ANGLE || (a0 >= a1 && a0 >= a2)) {
        spot = goal_centre(f);
    } else if (a1 > a2) {
        spot = upper_spot(f);
    }
    return (spot - f.ball().coordinate()).theta().normalize();
}

Soccer_Composite_Command Act_Shoot::INTERNAL_real_action() {
    if (!initialized) {
        const Angle course = shoot_course(f, SHOOT_ACCURACY);
        const D2_Vector direct = Act_Single_Hard_Kick_To::result(f, course);
        // The stop has to be queued ahead of the kick, since the queue serves its entries in
        // order.
        if ((direct.theta() - course).normalize().abs() >= Act_Hard_Kick_To::MAX_DIRECT_ERROR) {
            q.push(new Act_Stop_Ball(f, STOPPED_BALL_SPEED));
        }
        if (direct.r() > DIRECT_SHOT_SPEED) {
            q.push(new Act_Single_Hard_Kick_To(f, course));
        } else {
            q.push(new Act_Hard_Kick_To(f, course));
        }
        initialized = true;
    }
    // Planning queues at least one kick, so the fallback below is for calls made after the plan is
    // used up.
    if (!q.empty()) {
        return q.pop();
    }
    return Soccer_Composite_Command::No_Command();
}
