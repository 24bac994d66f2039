/*
 * Slows the player by dashing against the part of its velocity that lies along the body axis.
 * INTERNAL_real_action asks axis_brake_power for a power and dashes with it, or waits when it gets
 * none. The test in finished uses the whole speed, sideways part included, which these dashes do
 * not remove.
 */
#include "act_stop.h"

#include <algorithm>
#include <cmath>

namespace {

// A speed along the body below this is not worth a dash.
const double NEGLIGIBLE_SPEED = 0.001;

} // namespace

Act_Stop::Act_Stop(const Field_Recog_Interface& field, double speed_thr)
    : Soccer_Action(field), speed_threshold(speed_thr) {}

Act_Stop::~Act_Stop() {}

bool Act_Stop::finished() const {
    const Soccer_Object_Reference::D2_Vector_with_Accuracy& v = f.self().velocity();
    // An unknown velocity does not count as stopped, so the skill goes on waiting.
    return v.have_info() && v.r() <= speed_threshold;
}

bool Act_Stop::axis_brake_power(const Field_Recog_Interface& f, double* power) {
    const SServer_Param& param = f.sserver_param();
    const D2_Vector& v = f.self().velocity();
    const Angle rel = (v.theta() - f.self().body_angle()).normalize();
    // A speed of 0.4 at 60 degrees off the body gives 0.2 here; at 120 degrees it gives -0.2, a
    // backward movement.
    const double along = v.r() * rel.cos();
    if (std::fabs(along) < NEGLIGIBLE_SPEED || (along > 0.0 && param.MIN_DASH_POWER() >= 0.0)) {
        return false;
    }
    *power = std::max(param.MIN_DASH_POWER(),
                      std::min(param.player_stop_power(along), param.MAX_DASH_POWER()));
    return true;
}

Soccer_Composite_Command Act_Stop::INTERNAL_real_action() {
    const SServer_Param& param = f.sserver_param();
    double power = 0.0;
    // Braking never spends the stamina kept for a backward dash.
    if (f.self().velocity().have_info() &&
        f.self().stamina() >= param.stamina_safe_threshold(true) + 1.0 &&
        axis_brake_power(f, &power)) {
        return Soccer_Composite_Command::Dash(power);
    }
    return Soccer_Composite_Command::Wait();
}
