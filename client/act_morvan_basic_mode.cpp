#include "act_morvan_basic_mode.h"

#include "d2_region.h"
#include "d2_straight_line.h"

#include <algorithm>
#include <cmath>
#include <iostream>

const double Act_Morvan_Basic_Mode::AGGRESSIVE_POSITIONNING_STAMINA_RATE_THRESHOLD = 0.85;

namespace {

// How far in front of the goal the keeper's covering depth lies, and how
// much deeper the aggressive point goes while our defence stands high.
const double BASIC_DEPTH = 15.0;
const double AGGRESSIVE_EXTRA_DEPTH = 20.0;
// The aggressive point needs our defence line at least this far up.
const double AGGRESSIVE_DEFENCE_LINE = -20.0;
// The keeper never stands nearer the goal line than this.
const double GOAL_LINE_MARGIN = 1.8;
// Nor more than this beyond the ball.
const double BEYOND_BALL = 1.5;
// A keeper this far off the bisector is first drawn back towards the line.
const Angle OFF_LINE_ANGLE(Angle::Degree, 21.0);

void set(bool* flag, bool value) {
    if (flag != nullptr) {
        *flag = value;
    }
}

} // namespace

D2_Vector Act_Morvan_Basic_Mode::get_best_position(const Field_Recog_Interface& f,
                                                   const D2_Vector& ball, const D2_Vector& goalie,
                                                   bool* fallback, bool* off_line,
                                                   bool* aggressive) {
    const SServer_Param& param = f.sserver_param();
    const double gw = param.goal_half_width();
    const double hl = param.field_half_length();
    const double nearest_x = -hl + GOAL_LINE_MARGIN;

    double depth = BASIC_DEPTH;
    const double defence_line = f.our_team().defence_line();
    const bool deep =
        defence_line >= AGGRESSIVE_DEFENCE_LINE &&
        f.self().stamina() >= AGGRESSIVE_POSITIONNING_STAMINA_RATE_THRESHOLD * param.STAMINA_MAX();
    if (deep) {
        depth = BASIC_DEPTH + AGGRESSIVE_EXTRA_DEPTH + std::min(defence_line, 0.0);
    }
    set(aggressive, deep);
    // Half the angle under which the goal mouth is seen from that depth.
    const double theta = std::atan2(gw, depth);

    set(fallback, true);
    set(off_line, false);
    if (ball.x() < -hl && std::fabs(ball.y()) <= gw) {
        return D2_Vector(nearest_x, ball.y());
    }

    try {
        const D2_Vector p1(-hl, gw);
        const D2_Vector p2(-hl, -gw);
        const D2_Straight_Line l1(ball, p1);
        const D2_Straight_Line l2(ball, p2);
        // The sum of the two directions towards the posts, halved, is the
        // bisector pointing away from the goal.
        const Angle bis = ((l1.direction() + l2.direction()).normalize() / 2.0).normalize();
        const D2_Vector c = D2_Straight_Line(ball, bis).cross_point(D2_Straight_Line(p1, p2));
        set(fallback, false);

        double r = ((l1.distance(c) + l2.distance(c)) / 2.0) / std::sin(theta);
        r = std::max(r, gw);
        if ((ball - c).r() + BEYOND_BALL < r) {
            r = (ball - c).r() + BEYOND_BALL;
        }
        const Angle diff = (bis - (goalie - c).theta()).normalize().abs();
        if (diff > OFF_LINE_ANGLE) {
            const Angle straight(Angle::Degree, 180.0);
            r = r * 0.5 * (1.0 - (diff - OFF_LINE_ANGLE) / (straight - OFF_LINE_ANGLE));
            set(off_line, true);
        }
        D2_Vector p = c + (ball - c).normalize() * r;
        if (p.x() < nearest_x) {
            p.set_x(nearest_x);
        }
        return p;
    } catch (const D2_Region::No_Region_Error&) {
        // The bisector runs along the goal line: the ball lies on the goal
        // line beside the mouth.  Guard the post on the ball's side.
        std::cerr << "!!! exception cought!!" << std::endl;
        if (ball.y() > 0.0) {
            return D2_Vector(nearest_x, gw);
        }
        if (ball.y() < 0.0) {
            return D2_Vector(nearest_x, -gw);
        }
        return D2_Vector(nearest_x, 0.0);
    }
}
