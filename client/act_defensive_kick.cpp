/*
 * Decides once how to play a ball within reach, then carries that out over the following cycles.
 * The first call queues a clearance, a stop or a turn and returns its first command; later calls
 * pop what is left, then give no command. The flag and the queue together tell a fresh object from
 * a spent one.
 */
#include "act_defensive_kick.h"

#include "act_clear_ball.h"
#include "act_face_to.h"
#include "act_hard_kick_to.h"
#include "act_option_turn_neck_face_to.h"
#include "act_stop_ball.h"
#include "player_set.h"

const double Act_Defensive_Kick::NEAR_OPPONENT_DISTANCE = 3.0;
const Angle Act_Defensive_Kick::FACING_ERROR(Angle::Degree, 2.5);

namespace {

// The ball counts as stopped below this speed.
const double STOPPED_BALL_SPEED = 0.01;

} // namespace

Act_Defensive_Kick::Act_Defensive_Kick(const Field_Recog_Interface& field)
    : Soccer_Action(field), initialized(false), q() {}

Act_Defensive_Kick::~Act_Defensive_Kick() {}

bool Act_Defensive_Kick::finished() const {
    // The queue is also empty before the first call, so the flag must be tested with it.
    return (initialized && q.empty()) || !f.self().ball_kickable();
}

Soccer_Composite_Command Act_Defensive_Kick::INTERNAL_real_action() {
    if (!q.empty()) {
        return q.pop();
    }
    if (initialized) {
        return Soccer_Composite_Command::No_Command();
    }
    // Set before choosing, so a skill that yields nothing is not chosen again next cycle.
    initialized = true;

    // An opponent (or a player of unknown team) near the ball, counted only
    // when its position is usable: clear now.
    const Player_Set near = f.player_set(new And_Player_Predicate(
        new And_Player_Predicate(
            new Opponent_Or_Unknown_Player_Predicate(),
            new Coordinate_Accurate_Player_Predicate(Act_Hard_Kick_To::USABLE_POSITION_ACCURACY)),
        new Ball_Close_Player_Predicate(f, NEAR_OPPONENT_DISTANCE)));
    if (near.size() != 0) {
        q.push(new Act_Clear_Ball(f));
        if (!q.empty()) {
            return q.pop();
        }
    }

    const Angle c = Act_Clear_Ball::clear_cource(f);
    // Normalizing first keeps directions across the half turn close: 179 and -179 degrees differ
    // by 2, not 358, and so pass the 2.5 degree test.
    if ((f.self().body_angle() - c).normalize().abs() < FACING_ERROR) {
        q.push(new Act_Clear_Ball(f));
    } else if (f.ball().velocity().r() > STOPPED_BALL_SPEED) {
        q.push(new Act_Stop_Ball(f, STOPPED_BALL_SPEED));
    } else {
        q.push(new Act_Face_To(f, c, Act_Face_To::DEFAULT_MAX_ERROR));
        if (!q.empty()) {
            // The face follows the body towards the clearance direction.
            const Soccer_Composite_Command turn = q.pop();
            return turn + Act_Option_Turn_Neck_Face_To::single_command(f, turn, c);
        }
        return Soccer_Composite_Command::No_Command();
    }
    if (!q.empty()) {
        return q.pop();
    }
    return Soccer_Composite_Command::No_Command();
}
