/*
 * Chooses, cycle by cycle, between kicking at full power now and spending cycles on a better ball
 * position first. Each call measures the nearest usable player and compares the planned speed with
 * that of a direct kick; either test can end the preparation with an immediate kick. Otherwise a
 * queued ball stop runs, followed by a placing kick that sets final_kick, and the next call makes
 * the full-power kick without repeating the tests.
 */
#include "act_hard_kick_to.h"

#include "act_single_hard_kick_to.h"
#include "act_stop_ball.h"
#include "debugstream.h"
#include "player_set.h"

const double Act_Hard_Kick_To::KEEP_DISTANCE = 0.75;
const double Act_Hard_Kick_To::NEAR_PLAYER_DISTANCE = 3.0;
const Angle Act_Hard_Kick_To::MAX_DIRECT_ERROR(Angle::Degree, 5.0);

namespace {

// The ball counts as stopped below this speed.
const double STOPPED_BALL_SPEED = 0.01;

} // namespace

Act_Hard_Kick_To::Act_Hard_Kick_To(const Field_Recog_Interface& field, const Angle& dir)
    : Soccer_Action(field), dir_target_type(true), absolute_dir(dir), point(0.0, 0.0),
      final_kick(false), q() {}

Act_Hard_Kick_To::Act_Hard_Kick_To(const Field_Recog_Interface& field, const D2_Vector& target)
    : Soccer_Action(field), dir_target_type(false), absolute_dir(), point(target),
      final_kick(false), q() {}

Act_Hard_Kick_To::~Act_Hard_Kick_To() {}

// A ball exactly at kickable distance still counts as kickable. Losing the ball ends the action
// even when the final kick is still due.
bool Act_Hard_Kick_To::finished() const {
    return (f.ball().coordinate() - f.self().coordinate()).r() >
               f.sserver_param().kickable_distance() ||
           Soccer_Action::finished();
}

Soccer_Composite_Command Act_Hard_Kick_To::placing_kick(const Field_Recog_Interface& f,
                                                        const D2_Vector& keep,
                                                        D2_Vector* velocity) {
    const SServer_Param& param = f.sserver_param();
    const D2_Vector& ball = f.ball().coordinate();
    const D2_Vector rel = ball - f.self().coordinate();
    const Angle a = (rel.theta() - f.self().body_angle()).normalize();
    // The ball moves by its velocity after the kick: that velocity must be
    // keep - ball, so the kick adds what the ball's own velocity lacks.
    const D2_Vector accel = (keep - ball) - f.ball().velocity();
    // With keep - ball = (0.5, 0) and a ball velocity of (0.2, 0.1), accel is (0.3, -0.1): its
    // length sets the power here and its direction becomes the kick angle below.
    const double power = param.kick_accel_to_power(accel.r(), rel.r(), a);
    // The velocity is worked out from the power and not from accel, so it reflects what that power
    // yields at this ball distance and angle.
    if (velocity != nullptr) {
        *velocity =
            f.ball().velocity() +
            D2_Vector(D2_Vector::Pole, param.kick_power_to_accel(power, rel.r(), a), accel.theta());
    }
    return Soccer_Composite_Command::Kick(power,
                                          (accel.theta() - f.self().body_angle()).normalize());
}

// The velocity is the estimate for one direct kick; the placing kick is not simulated, and the
// step count is 2 whatever the situation.
D2_Vector Act_Hard_Kick_To::result(const Field_Recog_Interface& f, const Angle& dir, long* n_step) {
    if (n_step != nullptr) {
        *n_step = 2;
    }
    return Act_Single_Hard_Kick_To::result(f, dir);
}

D2_Vector Act_Hard_Kick_To::result(const Field_Recog_Interface& f, const D2_Vector& point,
                                   long* n_step) {
    if (n_step != nullptr) {
        *n_step = 2;
    }
    return Act_Single_Hard_Kick_To::result(f, point);
}

Soccer_Composite_Command Act_Hard_Kick_To::hard_kick() const {
    return dir_target_type ? Act_Single_Hard_Kick_To::single_command(f, absolute_dir)
                           : Act_Single_Hard_Kick_To::single_command(f, point);
}

Soccer_Composite_Command Act_Hard_Kick_To::INTERNAL_real_action() {
    if (Debug_Stream::dbg) {
        if (dir_target_type) {
            Debug_Stream::dbg << "Hard_Kick_To: kick angle = " << absolute_dir.degree()
                              << std::endl;
        } else {
            Debug_Stream::dbg << "Hard_Kick_To: kick to [" << point.x() << "," << point.y() << "]"
                              << std::endl;
        }
    }
    if (final_kick) {
        set_finished();
        return hard_kick();
    }

    const SServer_Param& param = f.sserver_param();
    const D2_Vector& ball = f.ball().coordinate();
    // For a point target the line starts at the ball, so it is worked out anew on each call as the
    // ball moves.
    const Angle target_dir =
        dir_target_type ? absolute_dir.normalize() : (point - ball).theta().normalize();

    // The nearest other player whose position is usable.
    double nearest = param.field_diagonal_length();
    const Player_Set others = f.player_set(new And_Player_Predicate(
        new All_Player_Except_Self_Predicate(),
        new Coordinate_Accurate_Player_Predicate(USABLE_POSITION_ACCURACY)));
    // With no usable player, nearest keeps the field diagonal and the preparation is not cut
    // short.
    for (const Player_Reference& p : others) {
        nearest = std::min(nearest, (p.coordinate() - ball).r());
    }

    // The spot ahead of where the player will be, on the kick line, and the
    // same spot seen from the body.
    const D2_Vector keep = f.self().coordinate() + f.self().velocity() +
                           D2_Vector(D2_Vector::Pole, KEEP_DISTANCE, target_dir);
    // Seen from the player's next position, a ball at keep lies exactly in target_dir, so this is
    // also the ball's angle to the body for the second kick.
    const Angle keep_rel = (target_dir - f.self().body_angle()).normalize();

    if (nearest < NEAR_PLAYER_DISTANCE) {
        set_finished();
        return hard_kick();
    }

    // Kick at once when the plan (place, then kick from the keep spot) would
    // not be faster than the direct kick.
    D2_Vector placed;
    placing_kick(f, keep, &placed);
    const double second_gain =
        param.kick_power_to_accel(param.MAX_POWER(), KEEP_DISTANCE, keep_rel);
    const D2_Vector direct = Act_Single_Hard_Kick_To::result(f, target_dir);
    // Only speeds are compared: 0.5 placed plus 1.9 gained loses to a direct 2.5, so the kick is
    // made now. At equal speeds the preparation goes on.
    if (placed.r() + second_gain < direct.r()) {
        set_finished();
        return hard_kick();
    }

    // Standing after the two tests above, a stop in progress is dropped as soon as a player comes
    // near or the direct kick becomes faster.
    if (!q.empty()) {
        return q.pop();
    }

    // A direct kick 7 degrees off the line stops the ball first, one 3 degrees off goes straight
    // to placing. If the queue is empty even after the push, placing follows in this same call.
    if ((direct.theta() - target_dir).normalize().abs() >= MAX_DIRECT_ERROR) {
        q.push(new Act_Stop_Ball(f, STOPPED_BALL_SPEED));
        if (!q.empty()) {
            return q.pop();
        }
    }

    final_kick = true;
    return placing_kick(f, keep, nullptr);
}
