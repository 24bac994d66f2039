#include "act_keep_ball.h"

#include "act_deprecated_handle_ball.h"
#include "act_get_info.h"
#include "act_stop.h"
#include "act_stop_ball.h"

#include <limits>

namespace {

// Speeds at which ball and player count as resting.
const double RESTING_SPEED = 0.01;
// Opponents seen at most this many cycles ago count.
const long OPPONENT_ACCURACY = -5;
// Where the ball is kept: this far from the player, opposite the opponent,
// within this error, planned for this many cycles.
const double KEEP_DISTANCE = 0.9;
const double KEEP_ERROR = 0.02;
const long KEEP_PLAN_CYCLES = 2;

} // namespace

Act_Keep_Ball::Act_Keep_Ball(const Field_Recog_Interface& field) : Soccer_Action(field), q() {
    q.push(new Act_Stop_Ball(field, RESTING_SPEED));
    q.push(new Act_Stop(field, RESTING_SPEED));
}

Act_Keep_Ball::~Act_Keep_Ball() {}

bool Act_Keep_Ball::finished() const {
    return (f.ball().coordinate() - f.self().coordinate()).r() >=
           f.sserver_param().kickable_distance();
}

Soccer_Composite_Command Act_Keep_Ball::INTERNAL_real_action() {
    if (!q.empty()) {
        return q.pop();
    }

    // The nearest other player: recent numbered opponents, then every player
    // of unknown team and every unnumbered opponent.
    const D2_Vector& self = f.self().coordinate();
    Player_Reference nearest(f);
    double nearest_dist = std::numeric_limits<double>::max();
    const auto consider = [&](const Player_Reference& p) {
        const double d = (p.coordinate() - self).r();
        if (d < nearest_dist) {
            nearest_dist = d;
            nearest = p;
        }
    };
    for (int i = 1; i <= Field_Recog_Interface::MAX_PLAYER; ++i) {
        if (f.opponent(i).coordinate().accuracy_level() >= OPPONENT_ACCURACY) {
            consider(f.opponent(i));
        }
    }
    for (size_t i = 0; i < f.n_unknown_player(); ++i) {
        consider(f.unknown_player(static_cast<int>(i)));
    }
    for (size_t i = 0; i < f.n_unknown_opponent(); ++i) {
        consider(f.unknown_opponent(static_cast<int>(i)));
    }

    if (nearest.valid()) {
        const D2_Vector o = nearest.coordinate() + nearest.velocity();
        const D2_Vector w = (o - self).rotate(f.self().body_angle() * -1.0);
        const D2_Vector keep(D2_Vector::Pole, KEEP_DISTANCE,
                             (w.theta() - Angle(Angle::Degree, 180.0)).normalize());
        q.push(new Time_Limit_Queue(f, KEEP_PLAN_CYCLES,
                                    new Act_Deprecated_Handle_Ball(f, keep, KEEP_ERROR)));
        if (!q.empty()) {
            return q.pop();
        }
    }

    // Nobody near, or the ball already where it should be: stop the ball,
    // stop the player, glance round.
    q.push(new Act_Stop_Ball(f, RESTING_SPEED));
    if (!q.empty()) {
        return q.pop();
    }
    q.push(new Act_Stop(f, RESTING_SPEED));
    if (!q.empty()) {
        return q.pop();
    }
    q.push(new Act_Get_Info(f));
    if (!q.empty()) {
        return q.pop();
    }
    return Soccer_Composite_Command::No_Command();
}
