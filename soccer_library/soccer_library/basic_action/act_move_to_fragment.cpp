#include "act_move_to_fragment.h"

#include "act_guarantee_self_position.h"
#include "act_turn_actual.h"
#include "debugstream.h"

#include <algorithm>
#include <cmath>

namespace {

// A backward dash (unless forced) only for destinations this near.
const double BACK_DASH_MAX_DISTANCE = 10.0;
// A backward dash costs double: only with at least this share of the
// stamina maximum left.
const double BACK_DASH_STAMINA_SHARE = 0.5;
// Turns of one fragment; after the first, only errors above the second
// limit are turned away.
const int MAX_TURNS = 4;
const double RETURN_ERROR_DEGREE = 30.0;
// Shortest distance used for the tolerance cone.
const double MIN_CONE_DISTANCE = 0.01;

Angle degree(double d) {
    return Angle(Angle::Degree, d);
}

} // namespace

Act_Move_To_Fragment::Act_Move_To_Fragment(const Field_Recog_Interface& field,
                                           const D2_Vector& point, double max_err, bool back,
                                           double power, bool force_back)
    : Soccer_Action(field), turn_count(0), premise_q(), to(point), max_error(std::fabs(max_err)),
      use_back_dash(back), max_power(power < 0.0 ? field.sserver_param().MAX_POWER() : power),
      force_back_dash(force_back) {}

Act_Move_To_Fragment::~Act_Move_To_Fragment() {}

double Act_Move_To_Fragment::minimum(double a, double b, double c) {
    return std::min(a, std::min(b, c));
}

bool Act_Move_To_Fragment::finished() const {
    if (!f.self().coordinate().have_info()) {
        return false;
    }
    return (to - f.self().coordinate()).r() <= max_error || Soccer_Action::finished();
}

bool Act_Move_To_Fragment::back_dash_possible(double dist) const {
    const SServer_Param& param = f.sserver_param();
    const bool allowed = (use_back_dash && dist <= BACK_DASH_MAX_DISTANCE) || force_back_dash;
    const bool affordable =
        f.self().stamina() - 1.0 >=
        std::max(param.STAMINA_MAX() * BACK_DASH_STAMINA_SHARE, param.stamina_safe_threshold(true));
    return allowed && affordable && param.MIN_DASH_POWER() < 0.0;
}

Soccer_Composite_Command Act_Move_To_Fragment::INTERNAL_real_action() {
    const SServer_Param& param = f.sserver_param();
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << "in Act_Move_To_Fragment" << std::endl;
    }
    if (premise_q.empty()) {
        premise_q.push(new Act_Guarantee_Self_Position(f));
    }
    if (!premise_q.empty()) {
        return premise_q.pop();
    }

    // Aim from where this cycle's drift takes the player.
    const D2_Vector& self = f.self().coordinate();
    const Angle body = f.self().body_angle();
    const D2_Vector s = self + f.self().velocity();
    const D2_Vector vec = to - s;
    const double dist = vec.r();
    const Angle rel = (vec.theta() - body).normalize();
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg.printf("self coordinate [% -3.4f % -3.4f % -3.4f]\n", self.x(), self.y(),
                                 body.degree());
        Debug_Stream::dbg.printf("next self coordinate [% -3.4f % -3.4f % -3.4f]\n", s.x(), s.y(),
                                 body.degree());
        Debug_Stream::dbg << "to = [" << to << "]" << std::endl;
        Debug_Stream::dbg << "vec = [" << vec << "], r = " << dist << std::endl;
        Debug_Stream::dbg << "vec.theta() = " << vec.theta().degree() << std::endl;
        Debug_Stream::dbg << "vec.theta() - self_body_angle = " << rel.degree() << std::endl;
    }

    // Running straight along a direction within the allowance passes within
    // max_error of the destination.
    const double x = std::min(std::fabs(max_error / std::max(dist, MIN_CONE_DISTANCE)), 1.0);
    const Angle allowance(Angle::Radian, std::asin(x));

    const bool behind = (rel + degree(180.0)).normalize().abs() <= allowance;
    const bool back = behind && back_dash_possible(dist);
    if (back) {
        if (Debug_Stream::dbg) {
            Debug_Stream::dbg << "##BACK DASH##" << std::endl;
        }
    } else if (turn_count < MAX_TURNS &&
               (turn_count <= 0 || rel.abs() > degree(RETURN_ERROR_DEGREE)) &&
               rel.abs() > allowance) {
        if (Debug_Stream::dbg) {
            Debug_Stream::dbg << "##TURN##" << std::endl;
        }
        ++turn_count;
        return Act_Turn_Actual::single_command(f, rel);
    }

    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << "##DASH##" << std::endl;
    }
    const double forward = dist * (vec.theta() - body).cos();
    set_finished();
    if (forward < 0.0 && !back_dash_possible(dist)) {
        // Still behind after the turns, and no backward dash: turn toward
        // the destination instead and leave the next fragment to the owner.
        return Act_Turn_Actual::single_command(f, rel);
    }
    const double p1 = param.required_dash_power_to_reach_next_step(forward);
    const double p2 =
        param.stamina_safe_dash_power_filter(f.self().stamina() - 1.0, param.MAX_POWER());
    const double power = std::max(param.MIN_DASH_POWER(),
                                  std::min(minimum(max_power, p1, p2), param.MAX_DASH_POWER()));
    return Soccer_Composite_Command::Dash(power);
}
