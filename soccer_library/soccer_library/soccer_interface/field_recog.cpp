#include "field_recog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "debugstream.h"
#include "region_motion.h"
#include "sight_info_analyzer.h"

namespace {

const int32_t NO_ACCURACY = std::numeric_limits<int32_t>::min();

// Half of the narrow view cone less a margin: an object this close to the
// face direction should have been in a narrow view.
const Degree SURE_VISIBLE_HALF_ANGLE(45.0 / 2.0 - 5.0);
const double BALL_SURE_VISIBLE_DISTANCE = 39.0;
const double TEAMMATE_SURE_VISIBLE_DISTANCE = 35.0;
const int32_t BALL_MISSING_PENALTY = 100;
const int32_t TEAMMATE_MISSING_PENALTY = 50;
// Largest gap between the predicted and the seen ball after a kick that is
// still put down to the sight's quantisation.
const double KICK_PREDICTION_TOLERANCE = 0.15;

// One cycle less accurate; "no estimate" stays.
int32_t aged(int32_t level) {
    return level == NO_ACCURACY ? NO_ACCURACY : level - 1;
}

int32_t penalised(int32_t level, int32_t penalty) {
    if (level == NO_ACCURACY) {
        return NO_ACCURACY;
    }
    const int64_t l = static_cast<int64_t>(level) - penalty;
    return l < NO_ACCURACY ? NO_ACCURACY + 1 : static_cast<int32_t>(l);
}

Region_Info point_region(const D2_Vector& p) {
    return Region_Info(D2_Region(p), p);
}

Region_Info universal_at(const D2_Vector& p) {
    return Region_Info(D2_Region::universal_region(), p);
}

Angle clip_angle(const Angle& a, const Angle& lo, const Angle& hi) {
    if (a < lo) {
        return lo;
    }
    if (a > hi) {
        return hi;
    }
    return a;
}

void invalidate(Field_Recog_Abstract::Player_Info* p) {
    p->coordinate = Region_Info();
    p->velocity = Region_Info();
    p->body_angle = Angle_Info();
    p->face_angle = Angle_Info();
    p->coordinate_accuracy = NO_ACCURACY;
    p->velocity_accuracy = NO_ACCURACY;
}

// Whether the direction r, seen from a face direction, lies well inside a
// narrow view cone and nearer than max_dist.
bool sure_in_view(const D2_Vector& r, const Angle& face, double max_dist) {
    return (r.theta() - face).normalize().abs() <= SURE_VISIBLE_HALF_ANGLE && r.r() < max_dist;
}

// The overlap of two direction intervals, the second turned by whole
// circles to lie nearest the first; false when they do not overlap.
bool intersect_angle_ranges(const Angle_Range& a, const Angle_Range& b, Angle_Range* out) {
    const Angle mid_a = (a.min() + a.max()) / 2.0;
    const Angle mid_b = (b.min() + b.max()) / 2.0;
    const Angle turn = (mid_b - mid_a).normalize() - (mid_b - mid_a);
    const Angle lo = std::max(a.min(), b.min() + turn);
    const Angle hi = std::min(a.max(), b.max() + turn);
    if (hi < lo) {
        return false;
    }
    *out = Angle_Range(lo, hi);
    return true;
}

// Extra room for the error of the own position when the ball was seen.
const double SPOT_SLACK = 0.5;

// Grows the corners of a region by where the referee may put a player that
// stands within `radius` of a spot known within `margin`: out along the
// line from the spot onto the circle.  The arc of the circle that the
// region's directions from the spot cover, widened by what the spot's error
// does to them, is added between its radius less the margin and an outer
// polygon around its radius plus the margin.  False when the region stays
// clear of the circle.
bool add_circle_moves(std::vector<D2_Vector>* corners, const D2_Region& region,
                      const D2_Vector& spot, double radius, double margin) {
    const size_t n = corners->size();
    double nearest = region.in_region(spot) ? 0.0 : HUGE_VAL;
    for (size_t i = 0; i < n; ++i) {
        const D2_Vector& a = (*corners)[i];
        const D2_Vector& b = (*corners)[(i + 1) % n];
        // Distance from the spot to the side a-b.
        const D2_Vector ab = b - a;
        const double len2 = ab.x() * ab.x() + ab.y() * ab.y();
        double t = len2 > 0.0 ? ((spot - a).x() * ab.x() + (spot - a).y() * ab.y()) / len2 : 0.0;
        t = std::min(std::max(t, 0.0), 1.0);
        nearest = std::min(nearest, (a + ab * t - spot).r());
    }
    if (nearest >= radius + margin) {
        return false;
    }
    // The directions from the spot to the region, widened by the spot's error.
    double from = -M_PI;
    double to = M_PI;
    if (nearest > margin) {
        const D2_Vector centre_dir = (*corners)[0] - spot;
        double lo = 0.0;
        double hi = 0.0;
        for (size_t i = 0; i < n; ++i) {
            const double d = Angle::normalize_angle(((*corners)[i] - spot).theta().radian() -
                                                    centre_dir.theta().radian());
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        const double widen = std::asin(margin / nearest);
        from = centre_dir.theta().radian() + lo - widen;
        to = centre_dir.theta().radian() + hi + widen;
    }
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / (M_PI / 8.0))));
    const double step = (to - from) / steps;
    const double outer = (radius + margin) / std::cos(step / 2.0);
    const double inner = std::max(radius - margin, 0.0);
    for (int k = 0; k <= steps; ++k) {
        const Radian a(from + k * step);
        corners->push_back(spot + D2_Vector(D2_Vector::Pole, inner, a));
        if (k < steps) {
            // Outer corners between the directions, so that the polygon's
            // sides pass outside the arc.
            corners->push_back(spot +
                               D2_Vector(D2_Vector::Pole, outer, Radian(from + (k + 0.5) * step)));
        }
    }
    corners->push_back(spot + D2_Vector(D2_Vector::Pole, radius + margin, Radian(from)));
    corners->push_back(spot + D2_Vector(D2_Vector::Pole, radius + margin, Radian(to)));
    return true;
}

// The corners of a polygon or point region; none for any other region.
std::vector<D2_Vector> region_corner_list(const D2_Region& region) {
    std::vector<D2_Vector> corners;
    region_corners(region, &corners);
    return corners;
}

void append_corners(const D2_Region& region, std::vector<D2_Vector>* corners) {
    const std::vector<D2_Vector> more = region_corner_list(region);
    corners->insert(corners->end(), more.begin(), more.end());
}

} // namespace

const double Field_Recog::Field_Recog_State::EPS = 1e-6;

// ------------------------------------------------------------ Info_Buffer

Field_Recog::Info_Buffer::Info_Buffer()
    : sight_info(), body_info(), debug_info(), info_time(-1), sight_info_time(-1),
      body_info_time(-1), audio_info_time(-1), whistle_info_time(-1), debug_info_time(-1),
      sight_info_time_stamp(), body_info_time_stamp(), debug_info_time_stamp(),
      turn_neck_sent(false), turn_neck_moment(), turn_neck_time_stamp(),
      command(Soccer_Command::No_Command()) {}

// ------------------------------------------------------- Field_Recog_State

Field_Recog::Field_Recog_State::Field_Recog_State(const SServer_Param* p)
    : Field_Recog_Snapshot(p), buffer() {}

Field_Recog::Field_Recog_State::Field_Recog_State(const Field_Recog_State& s)
    : Field_Recog_Snapshot(s), buffer() {}

Field_Recog::Field_Recog_State::~Field_Recog_State() = default;

void Field_Recog::Field_Recog_State::update_state(const Field_Recog_State& old_state,
                                                  const SServer_Param& param,
                                                  const Soccer_Composite_Command& prev_com,
                                                  bool true_view) {
    // Time: a new server cycle, or one more step in a standing cycle.  A
    // step without any message, or with messages of past cycles only, stays
    // in the cycle it was in: the time never goes back.
    if (buffer.info_time >= 0 && buffer.info_time > old_state.game_state.current_time.main_step()) {
        game_state.current_time.set(buffer.info_time, 0);
    } else {
        game_state.current_time.set(game_state.current_time.main_step(),
                                    old_state.game_state.current_time.sub_step() + 1);
    }
    const long t = game_state.current_time.main_step();
    const bool new_body = buffer.body_info_time == t && buffer.body_info;
    const bool new_sight = buffer.sight_info_time == t && buffer.sight_info;
    const bool new_debug = buffer.debug_info_time == t && buffer.debug_info;

    bool turn_neck_accepted = true;
    if (new_body && old_state.buffer.body_info) {
        turn_neck_accepted =
            old_state.buffer.body_info->n_turn_neck < buffer.body_info->n_turn_neck;
    }

    if (new_debug) {
        debug.latest_debug = buffer.debug_info;
    }

    update_neck_angle(old_state, param, new_body, turn_neck_accepted);

    std::unique_ptr<Sight_Info_Analyzer> analyzer;
    if (new_sight) {
        analyzer.reset(new Sight_Info_Analyzer(buffer.sight_info, &param, body.neck_angle.range()));
    }

    our_team_goalie_number = old_state.our_team_goalie_number;
    opponent_team_goalie_number = old_state.opponent_team_goalie_number;
    if (analyzer && (our_team_goalie_number == -1 || opponent_team_goalie_number == -1)) {
        int our = -1;
        int opp = -1;
        analyzer->get_goalie_number(&our, &opp);
        if (our_team_goalie_number == -1 && our != -1) {
            our_team_goalie_number = our;
        }
        if (opponent_team_goalie_number == -1 && opp != -1) {
            opponent_team_goalie_number = opp;
        }
    }

    update_view_mode(new_body);
    update_stamina_effort(old_state, param, prev_com, true, new_body);
    update_speed(old_state, param, prev_com, true, new_body);
    update_body_angle(analyzer.get(), old_state, param, prev_com, true);
    if (analyzer) {
        // Without a line in sight the landmarks are read with the predicted
        // direction.
        analyzer->advice_body_angle(body.my_body_angle);
    }
    update_self_velocity(old_state, param, new_body);
    const bool predicted = update_self_coordinate(analyzer.get(), old_state, prev_com, true);
    if (analyzer) {
        analyzer->advice_self_velocity(body.my_velocity);
    }
    update_ball_coordinate_and_velocity(old_state, param, analyzer.get(), prev_com);
    if (predicted) {
        // The referee moves players after the ball has been placed for a
        // set piece, so its moves use this step's ball.
        body.my_coordinate = Region_Info(include_referee_moves(body.my_coordinate.region()),
                                         include_referee_moves(body.my_coordinate.point()));
    }
    update_player_coordinate(old_state, param, analyzer.get());

    if (new_debug && new_body && !true_view &&
        game_state.game_info.play_mode == Play_Mode::Play_On) {
        report_true_view_errors(*buffer.debug_info);
    }
    if (true_view && new_debug) {
        apply_true_view(*buffer.debug_info);
    }
    update_offside();
}

void Field_Recog::Field_Recog_State::update_neck_angle(const Field_Recog_State& old_state,
                                                       const SServer_Param& param,
                                                       bool have_current_body_info,
                                                       bool last_turn_neck_accepted) {
    Angle lo = old_state.body.neck_angle.range().min();
    Angle hi = old_state.body.neck_angle.range().max();
    if (last_turn_neck_accepted) {
        lo += buffer.turn_neck_moment;
        hi += buffer.turn_neck_moment;
    }
    lo = clip_angle(lo, param.MIN_NECK_ANGLE(), param.MAX_NECK_ANGLE());
    hi = clip_angle(hi, param.MIN_NECK_ANGLE(), param.MAX_NECK_ANGLE());
    if (have_current_body_info) {
        const Angle_Range sensed =
            param.server_neck_angle_info_to_real_range(buffer.body_info->neck_angle);
        const Angle mid = (lo + hi) / 2.0;
        // The prediction is kept while the sensor agrees with it, since it
        // is usually the narrower interval.
        if (!(sensed.min() - Degree(1e-6) < mid && mid < sensed.max() + Degree(1e-6))) {
            lo = sensed.min();
            hi = sensed.max();
        }
    }
    body.neck_angle.set(Angle_Range(lo, hi), (lo + hi) / 2.0);
}

void Field_Recog::Field_Recog_State::update_view_mode(bool have_current_body_info) {
    if (!have_current_body_info) {
        return;
    }
    if (buffer.body_info->v_width != View_Width::Unknown) {
        body.view_width.set(buffer.body_info->v_width);
    }
    if (buffer.body_info->v_quality != View_Quality::Unknown) {
        body.view_quality.set(buffer.body_info->v_quality);
    }
}

void Field_Recog::Field_Recog_State::update_stamina_effort(const Field_Recog_State& old_state,
                                                           const SServer_Param& param,
                                                           const Soccer_Composite_Command& prev_com,
                                                           bool last_command_accepted,
                                                           bool have_current_body_info) {
    if (!have_current_body_info) {
        return;
    }
    const Server_Raw_Body_Info& sensed = *buffer.body_info;
    body.effort.set(param.server_effort_info_to_real_range(sensed.effort), sensed.effort);

    double lo = old_state.body.stamina.range().min();
    double hi = old_state.body.stamina.range().max();
    if (last_command_accepted && prev_com.base_type() == Soccer_Command::Dash_Command) {
        const double dec = param.dash_power_to_stamina_dec(prev_com.base_command().dash_power());
        lo = std::max(lo - dec, 0.0);
        hi = std::max(hi - dec, 0.0);
    }
    lo = std::min(lo + param.STAMINA_INC_MAX(), param.STAMINA_MAX());
    hi = std::min(hi + param.STAMINA_INC_MAX(), param.STAMINA_MAX());

    const Double_Range r = param.server_stamina_info_to_real_range(sensed.stamina);
    const double mid = (lo + hi) / 2.0;
    if (r.min() - EPS < mid && mid < r.max() + EPS) {
        body.stamina.set(Double_Range(lo, hi), (lo + hi) * 0.5);
    } else {
        body.stamina.set(r, (r.min() + r.max()) * 0.5);
    }
}

void Field_Recog::Field_Recog_State::update_speed(const Field_Recog_State&,
                                                  const SServer_Param& param,
                                                  const Soccer_Composite_Command&, bool,
                                                  bool have_current_body_info) {
    if (have_current_body_info) {
        const double s = buffer.body_info->speed;
        body.speed.set(param.server_speed_info_to_real_range(s), s);
    } else {
        body.speed.set(Double_Range(-param.PLAYER_SPEED_MAX(), param.PLAYER_SPEED_MAX()), 0.0);
    }
}

void Field_Recog::Field_Recog_State::update_body_angle(Sight_Info_Analyzer* sight_analyzer,
                                                       const Field_Recog_State& old_state,
                                                       const SServer_Param& param,
                                                       const Soccer_Composite_Command& prev_com,
                                                       bool last_command_accepted) {
    if (sight_analyzer) {
        Angle_Info seen;
        if (sight_analyzer->get_body_angle_range(&seen)) {
            body.my_body_angle = seen;
            return;
        }
        // A sight without a line says nothing about the direction: predict.
    }
    body.my_body_angle = old_state.body.my_body_angle;
    if (prev_com.base_type() != Soccer_Command::Turn_Command || !last_command_accepted) {
        return;
    }
    // The server turns by moment * (1 + noise) / (1 + inertia * speed), with
    // the noise within +-PLAYER_RAND and the speed the one the body sense
    // reported in the old state.  Its interval bounds the turn.
    if (buffer.body_info && old_state.buffer.body_info &&
        !(old_state.buffer.body_info->n_turn < buffer.body_info->n_turn)) {
        return; // the server's counter shows that the turn was not executed
    }
    const Angle moment = prev_com.base_command().turn_moment();
    const Double_Range& speed = old_state.body.speed.range();
    const double s_lo = std::max(speed.min(), 0.0);
    // A speed interval reaching below zero is the "no body sense" bound;
    // a heterogeneous player may then run faster than the default.
    const double s_hi =
        speed.min() < 0.0 ? param.player_speed_max_max() : std::max(speed.max(), s_lo);
    // The inertia is the agent's type's, which may be any announced one.
    const Double_Range inertia =
        possible_own(&Server_Raw_Player_Type_Info::inertia_moment, param.INERTIA_MOMENT());
    const Angle full = param.turn_moment_to_angle(moment, 0.0);
    const Angle fast_turn = full / (1.0 + inertia.min() * s_lo);
    const Angle slow_turn = full / (1.0 + inertia.max() * s_hi);
    const double k_lo = 1.0 - param.PLAYER_RAND();
    const double k_hi = 1.0 + param.PLAYER_RAND();
    Angle t_min;
    Angle t_max;
    if (moment >= Angle()) {
        t_min = slow_turn * k_lo;
        t_max = fast_turn * k_hi;
    } else {
        t_min = fast_turn * k_hi;
        t_max = slow_turn * k_lo;
    }
    const Angle_Info& old = old_state.body.my_body_angle;
    const double s_point = std::max(old_state.body.speed.point(), 0.0);
    const Angle point = old.point() + param.turn_moment_to_angle(moment, s_point);
    const Angle shift = point.normalize() - point;
    Angle_Range turned(old.range().min() + t_min + shift, old.range().max() + t_max + shift);
    Angle_Range seen;
    if (body_range_from_velocity(old_state, param, &seen) &&
        intersect_angle_ranges(turned, seen, &turned)) {
        body.my_body_angle.set(turned, (turned.min() + turned.max()) / 2.0);
        return;
    }
    body.my_body_angle.set(turned, point + shift);
}

bool Field_Recog::Field_Recog_State::body_range_from_velocity(const Field_Recog_State& old_state,
                                                              const SServer_Param& param,
                                                              Angle_Range* out) const {
    // Too slow a speed says nothing about its direction.
    const double MIN_SPEED = 0.01;
    const long t = game_state.current_time.main_step();
    const Server_Raw_Body_Info* now = buffer.body_info.get();
    const Server_Raw_Body_Info* before = old_state.buffer.body_info.get();
    if (buffer.body_info_time != t || now == nullptr || before == nullptr ||
        old_state.buffer.body_info_time != t - 1 || now->speed < MIN_SPEED ||
        before->speed < MIN_SPEED) {
        return false;
    }
    // A turn leaves the velocity alone but for the server's noise, which
    // turns it by at most asin(sqrt(2) rand).  The absolute direction of the
    // velocity before, seen from the old face, thus bounds it now; seen from
    // the new face it bounds the face, and with the neck the body.
    const Angle_Range old_rel = param.server_speed_angle_info_to_real_range(before->speed_angle);
    const Angle_Range new_rel = param.server_speed_angle_info_to_real_range(now->speed_angle);
    const Angle_Range& old_body = old_state.body.my_body_angle.range();
    const Angle_Range& old_neck = old_state.body.neck_angle.range();
    const Angle_Range& neck = body.neck_angle.range();
    const Angle noise(Angle::Radian,
                      std::asin(std::min(1.0, std::sqrt(2.0) * param.PLAYER_RAND())));
    const Angle lo =
        old_rel.min() + old_body.min() + old_neck.min() - noise - new_rel.max() - neck.max();
    const Angle hi =
        old_rel.max() + old_body.max() + old_neck.max() + noise - new_rel.min() - neck.min();
    *out = Angle_Range(lo, hi);
    return true;
}

void Field_Recog::Field_Recog_State::update_self_velocity(const Field_Recog_State&,
                                                          const SServer_Param& param,
                                                          bool have_current_body_info) {
    Angle d = body.my_body_angle.point();
    if (have_current_body_info) {
        const Angle_Range sensed =
            param.server_speed_angle_info_to_real_range(buffer.body_info->speed_angle);
        d = ((sensed.min() + sensed.max()) / 2.0 + body.my_body_angle.point() +
             body.neck_angle.point())
                .normalize();
    }
    body.my_velocity = universal_at(D2_Vector(D2_Vector::Pole, body.speed.point(), d));
}

bool Field_Recog::Field_Recog_State::update_self_coordinate(
    Sight_Info_Analyzer* sight_analyzer, const Field_Recog_State& old_state,
    const Soccer_Composite_Command& prev_com, bool last_command_accepted) {
    const bool is_move = prev_com.base_type() == Soccer_Command::Move_Command;
    const Soccer_Command& c = prev_com.base_command();
    // The server refuses moves while the ball is in play; its counter tells.
    const bool move_refused = is_move && buffer.body_info && old_state.buffer.body_info &&
                              !(old_state.buffer.body_info->n_move < buffer.body_info->n_move);
    if (is_move && last_command_accepted && !move_refused && c.move_x() < 0.0) {
        const D2_Vector target(c.move_x(), c.move_y());
        body.my_coordinate = Region_Info(include_referee_moves(D2_Region(target)), target);
        return false;
    }
    const Play_Mode pm = game_state.game_info.play_mode;
    const bool stopped = pm == Play_Mode::Before_Kick_Off || pm == Play_Mode::Our_Goal ||
                         pm == Play_Mode::Opponent_Goal;
    const bool move_to_other_half = is_move && c.move_x() >= 0.0;
    if (stopped && !move_to_other_half && old_state.body.my_coordinate.point().x() < 0.0) {
        body.my_coordinate = old_state.body.my_coordinate;
        return false;
    }
    Region_Info seen;
    if (sight_analyzer && sight_analyzer->get_self_coordinate(&seen)) {
        body.my_coordinate = seen;
        // The localisation narrows the face direction and so the body's.
        Angle_Info refined;
        if (sight_analyzer->get_body_angle_range(&refined)) {
            body.my_body_angle = refined;
        }
        return false;
    }
    advance_self_coordinate(old_state, prev_com);
    return true;
}

Field_Recog::Field_Recog_State::Displacement
Field_Recog::Field_Recog_State::sensed_displacement() const {
    const SServer_Param& param = *sserver_param;
    const long t = game_state.current_time.main_step();
    if (buffer.body_info_time != t || !buffer.body_info) {
        // Nothing sensed: any move a player can make.
        return Displacement{D2_Vector(0.0, 0.0), param.player_speed_max_max()};
    }
    // The server moves a player by its velocity before the decay, and the
    // body sense reports the velocity after it: the move was the sensed
    // velocity divided by the decay, which is known only within the decays
    // the agent's type may have.  The speed and its direction relative to
    // the face are known within their quantisation, the face within the body
    // and neck intervals.
    const Double_Range speed = param.server_speed_info_to_real_range(buffer.body_info->speed);
    const Double_Range decay =
        possible_own(&Server_Raw_Player_Type_Info::player_decay, param.PLAYER_DECAY());
    const double r_lo = std::max(speed.min(), 0.0) / decay.max();
    const double r_hi = std::max(speed.max(), 0.0) / decay.min();
    const Angle_Range& b = body.my_body_angle.range();
    const Angle_Range& n = body.neck_angle.range();
    const Angle_Range dir =
        param.server_speed_angle_info_to_real_range(buffer.body_info->speed_angle);
    const Angle lo = dir.min() + b.min() + n.min();
    const Angle hi = dir.max() + b.max() + n.max();
    const double half_arc = std::min(((hi - lo) / 2.0).abs().radian(), M_PI);
    return Displacement{D2_Vector(D2_Vector::Pole, (r_lo + r_hi) / 2.0, (lo + hi) / 2.0),
                        (r_hi - r_lo) / 2.0 + r_hi * half_arc};
}

Field_Recog::Field_Recog_State::Displacement Field_Recog::Field_Recog_State::commanded_displacement(
    const Field_Recog_State& old_state, const Soccer_Composite_Command& prev_com) const {
    const SServer_Param& param = *sserver_param;
    // The velocity the previous step believed in, within its quantisation:
    // speed within half a step, direction within its interval.
    const Double_Range& speed = old_state.body.speed.range();
    const D2_Vector v = old_state.body.my_velocity.point();
    const Angle_Range& b = old_state.body.my_body_angle.range();
    const Angle_Range& n = old_state.body.neck_angle.range();
    const double face_width = ((b.max() - b.min()) + (n.max() - n.min())).abs().radian();
    double margin = (speed.max() - speed.min()) / 2.0 + v.r() * (face_width + M_PI / 180.0);
    D2_Vector u = v;
    // The server's counter tells whether it executed the dash.
    const bool dashed = prev_com.base_type() == Soccer_Command::Dash_Command &&
                        !(buffer.body_info && old_state.buffer.body_info &&
                          !(old_state.buffer.body_info->n_dash < buffer.body_info->n_dash));
    if (dashed) {
        // A dash accelerates along the body by the power times the type's
        // dash rate and the effort.
        const double power =
            std::min(std::max(prev_com.base_command().dash_power(), param.MIN_DASH_POWER()),
                     param.MAX_DASH_POWER());
        const Double_Range rate =
            possible_own(&Server_Raw_Player_Type_Info::dash_power_rate, param.DASH_POWER_RATE());
        const double effort = body.effort.point();
        const double a_lo = std::fabs(power) * rate.min() * effort;
        const double a_hi = std::fabs(power) * rate.max() * effort;
        const Angle dir =
            old_state.body.my_body_angle.point() + (power < 0.0 ? Degree(180.0) : Angle());
        const double body_width = ((b.max() - b.min()) / 2.0).abs().radian();
        u += D2_Vector(D2_Vector::Pole, (a_lo + a_hi) / 2.0, dir);
        margin += (a_hi - a_lo) / 2.0 + a_hi * body_width;
    }
    // The server disturbs each component of the move by up to its noise
    // rate times the move's length.
    margin += std::sqrt(2.0) * param.PLAYER_RAND() * (u.r() + margin);
    return Displacement{u, margin};
}

void Field_Recog::Field_Recog_State::advance_self_coordinate(
    const Field_Recog_State& old_state, const Soccer_Composite_Command& prev_com) {
    const Region_Info& old = old_state.body.my_coordinate;
    if (!old.valid()) {
        body.my_coordinate = old;
        return;
    }
    const SServer_Param& param = *sserver_param;
    if (game_state.game_info.play_mode == Play_Mode::Time_Over) {
        // After the end of the game the server moves nobody, although it
        // goes on reporting the last velocity.
        body.my_coordinate = old;
        return;
    }
    const Displacement sensed = sensed_displacement();
    const D2_Region moved = move_region(old.region(), sensed.shift, sensed.margin);
    D2_Vector point = old.point() + body.my_velocity.point() / param.PLAYER_DECAY();
    std::vector<D2_Vector> corners;
    if (game_state.current_time.sub_step() > 0) {
        // The server's clock stood still: it may not have moved anyone.
        corners = region_corner_list(moved);
        append_corners(old.region(), &corners);
    } else {
        const Displacement commanded = commanded_displacement(old_state, prev_com);
        if ((sensed.shift - commanded.shift).r() > sensed.margin + commanded.margin &&
            sensed.shift.r() < commanded.shift.r()) {
            // The sensed velocity falls short of what the command gives: a
            // collision turned it back, or the referee stopped the agent.
            // Either moved it by what the command did, give or take how far
            // a collision pushes players apart.
            const double push =
                2.0 *
                possible_own(&Server_Raw_Player_Type_Info::player_size, param.PLAYER_SIZE()).max();
            corners = region_corner_list(moved);
            append_corners(move_region(old.region(), commanded.shift, commanded.margin + push),
                           &corners);
            point = old.point() + commanded.shift;
        }
    }
    body.my_coordinate = Region_Info(corners.empty() ? moved : convex_region(corners), point);
}

Double_Range
Field_Recog::Field_Recog_State::possible_own(double Server_Raw_Player_Type_Info::*field,
                                             double default_value) const {
    double low = default_value;
    double high = default_value;
    // A type the server told is the one in force, and the parameter set the
    // default comes from is that type's.  The server also gives types
    // without telling them, so until it tells (a type other than the
    // default) any announced type may be the agent's.
    const int n = game_state.game_info.self_player_number;
    if (n >= 1 && n <= static_cast<int>(game_state.teammate_player_type.size()) &&
        game_state.teammate_player_type[static_cast<size_t>(n - 1)] > 0) {
        return Double_Range(low, high);
    }
    const Player_Type_Manager& types = *game_state.player_type;
    for (int i = 0; i < types.n_type(); ++i) {
        const ref_count_ptr<const Server_Raw_Player_Type_Info> type = types.get_type(i);
        if (type && (*type).*field > 0.0) {
            low = std::min(low, (*type).*field);
            high = std::max(high, (*type).*field);
        }
    }
    return Double_Range(low, high);
}

bool Field_Recog::Field_Recog_State::clearing_circle(D2_Vector* spot, double* radius,
                                                     double* margin) const {
    const SServer_Param& param = *sserver_param;
    const Play_Mode pm = game_state.game_info.play_mode;
    if (pm == Play_Mode::Opponent_Kick_Off) {
        *spot = D2_Vector(0.0, 0.0);
        *margin = 0.0;
    } else if ((pm == Play_Mode::Opponent_Kick_In || pm == Play_Mode::Opponent_Free_Kick ||
                pm == Play_Mode::Opponent_Indirect_Free_Kick ||
                pm == Play_Mode::Opponent_Corner_Kick || pm == Play_Mode::Opponent_Goal_Kick) &&
               ball.coordinate.valid()) {
        *spot = ball.coordinate.point();
        if (pm == Play_Mode::Opponent_Kick_In) {
            // A kick-in is taken from the touch line.
            spot->set(spot->x(),
                      spot->y() < 0.0 ? -param.field_half_width() : param.field_half_width());
        }
        // The ball was placed from a sight, whose distance the server
        // quantises in steps of its logarithm: the spot is known within that
        // share of its distance, and within the own position's error.
        const double distance_share = std::exp(param.QUANTIZE_STEP() / 2.0) - 1.0;
        *margin = distance_share * (*spot - body.my_coordinate.point()).r() + SPOT_SLACK;
    } else {
        return false;
    }
    // The referee keeps the taker's opponents so far from the ball that
    // their bodies stay outside the clearing distance.
    *radius = param.free_kick_clear_distance() +
              possible_own(&Server_Raw_Player_Type_Info::player_size, param.PLAYER_SIZE()).max();
    return true;
}

D2_Region Field_Recog::Field_Recog_State::include_referee_moves(const D2_Region& region) const {
    std::vector<D2_Vector> corners;
    if (!region_corners(region, &corners)) {
        return region;
    }
    const Play_Mode pm = game_state.game_info.play_mode;
    const size_t n = corners.size();
    bool grown = false;
    if (pm == Play_Mode::Our_Kick_Off || pm == Play_Mode::Opponent_Kick_Off) {
        // At a kick-off a player in the other half is put back into its own.
        for (size_t i = 0; i < n; ++i) {
            if (corners[i].x() > 0.0) {
                for (size_t j = 0; j < n; ++j) {
                    corners.push_back(D2_Vector(-corners[j].x(), corners[j].y()));
                }
                grown = true;
                break;
            }
        }
    }
    D2_Vector spot;
    double radius = 0.0;
    double margin = 0.0;
    if (clearing_circle(&spot, &radius, &margin)) {
        grown = add_circle_moves(&corners, region, spot, radius, margin) || grown;
    }
    return grown ? convex_region(corners) : region;
}

D2_Vector Field_Recog::Field_Recog_State::include_referee_moves(const D2_Vector& point) const {
    D2_Vector spot;
    double radius = 0.0;
    double margin = 0.0;
    if (!clearing_circle(&spot, &radius, &margin)) {
        return point;
    }
    const D2_Vector r = point - spot;
    if (r.r() >= radius) {
        return point;
    }
    // Put out along the line from the spot, as the referee does.
    return spot + (r.r() > 0.0 ? r * (radius / r.r()) : D2_Vector(radius, 0.0));
}

void Field_Recog::Field_Recog_State::update_ball_coordinate_and_velocity(
    const Field_Recog_State& old_state, const SServer_Param& param,
    Sight_Info_Analyzer* sight_analyzer, const Soccer_Composite_Command& prev_com) {
    const Play_Mode pm = game_state.game_info.play_mode;
    if (pm == Play_Mode::Before_Kick_Off || pm == Play_Mode::Our_Kick_Off ||
        pm == Play_Mode::Opponent_Kick_Off) {
        ball.coordinate = point_region(D2_Vector(0.0, 0.0));
        ball.velocity = point_region(D2_Vector(0.0, 0.0));
        ball.coordinate_accuracy = 0;
        ball.velocity_accuracy = 0;
        return;
    }
    const bool held_still =
        !(pm == Play_Mode::Play_On || pm == Play_Mode::Time_Over ||
          pm == Play_Mode::Our_Goal_Kick || pm == Play_Mode::Opponent_Goal_Kick ||
          pm == Play_Mode::Our_Penalty_Taken || pm == Play_Mode::Opponent_Penalty_Taken);
    const Ball_Info& old_ball = old_state.ball;

    if (sight_analyzer) {
        // Only the observation is taken; the times of earlier observations
        // stay until this one replaces them.
        Ball_Info seen = ball;
        sight_analyzer->get_ball_info(&seen);
        ball.coordinate = seen.coordinate;
        ball.velocity = seen.velocity;
        ball.in_sight = seen.in_sight;
        if (ball.coordinate.valid()) {
            ball.last_coordinate_info_time = game_state.current_time;
            ball.coordinate_accuracy = 0;
        }
        if (ball.velocity.valid()) {
            ball.last_velocity_info_time = game_state.current_time;
            ball.velocity_accuracy = 0;
        }
    } else {
        ball.coordinate = Region_Info();
        ball.velocity = Region_Info();
        ball.coordinate_accuracy = NO_ACCURACY;
        ball.velocity_accuracy = NO_ACCURACY;
    }
    if (held_still) {
        ball.velocity = point_region(D2_Vector(0.0, 0.0));
        ball.velocity_accuracy = 0;
    }

    const bool seen = ball.coordinate.valid();
    const bool kicked = prev_com.base_type() == Soccer_Command::Kick_Command;
    // Right after a kick the prediction from the known kick is usually
    // better than the quantised sight.
    const bool check_kick = kicked && old_ball.coordinate.valid() && seen;
    const D2_Vector seen_point = ball.coordinate.point();
    if (check_kick) {
        Debug_Stream::dbg.printf("## use_calculated_ball_coordinate!!\n");
    }
    if (seen && ball.velocity.valid() && !check_kick) {
        return;
    }

    D2_Vector v = old_ball.velocity.valid() ? old_ball.velocity.point() : D2_Vector(0.0, 0.0);
    if (kicked) {
        const D2_Vector r = old_ball.coordinate.point() - old_state.body.my_coordinate.point();
        if (r.r() < param.kickable_distance()) {
            const Angle body_dir = old_state.body.my_body_angle.point();
            const Angle dir = (r.theta() - body_dir).normalize();
            const double a =
                param.kick_power_to_accel(prev_com.base_command().kick_power(), r.r(), dir);
            v += D2_Vector(D2_Vector::Pole, a, body_dir + prev_com.base_command().kick_direction());
            if (v.r() > param.BALL_SPEED_MAX()) {
                v = v.normalize() * param.BALL_SPEED_MAX();
            }
        }
    }
    if (!held_still) {
        ball.velocity = universal_at(v * param.BALL_DECAY());
        ball.velocity_accuracy = aged(old_ball.velocity_accuracy);
    }
    if ((!seen || check_kick) && old_ball.coordinate.valid()) {
        ball.coordinate = universal_at(old_ball.coordinate.point() + v);
        ball.coordinate_accuracy = aged(old_ball.coordinate_accuracy);
        if (check_kick) {
            if ((ball.coordinate.point() - seen_point).r() >= KICK_PREDICTION_TOLERANCE) {
                Debug_Stream::dbg.printf("## bad ball update!!\n");
                Debug_Stream::dbg.printf("## fail back to sight info\n");
                ball.coordinate = universal_at(seen_point);
            }
            ball.coordinate_accuracy = 0;
        }
    }

    // A ball predicted where the sight would surely have shown it, but not
    // seen, is probably elsewhere.
    if (!seen && sight_analyzer && ball.coordinate.valid()) {
        const D2_Vector r = ball.coordinate.point() - body.my_coordinate.point();
        const Angle face = body.my_body_angle.point() + body.neck_angle.point();
        if (r.r() <= param.SHORT_SENSOR_LENGTH() - 0.5 ||
            sure_in_view(r, face, BALL_SURE_VISIBLE_DISTANCE)) {
            Debug_Stream::dbg.printf("## ball coordinate canceled!!\n");
            ball.coordinate_accuracy = penalised(ball.coordinate_accuracy, BALL_MISSING_PENALTY);
            ball.velocity_accuracy = penalised(ball.velocity_accuracy, BALL_MISSING_PENALTY);
        }
    }
}

void Field_Recog::Field_Recog_State::update_player_coordinate(const Field_Recog_State& old_state,
                                                              const SServer_Param& param,
                                                              Sight_Info_Analyzer* sight_analyzer) {
    if (sight_analyzer) {
        sight_analyzer->get_player_info(&teammate, &opponent, &unknown_teammate, &unknown_opponent,
                                        &unknown_player);
    } else {
        for (Player_Info& p : teammate) {
            invalidate(&p);
        }
        for (Player_Info& p : opponent) {
            invalidate(&p);
        }
        unknown_teammate.clear();
        unknown_opponent.clear();
        unknown_player.clear();
    }
    const int n = game_state.game_info.self_player_number;
    const bool self_listed = n >= 1 && static_cast<size_t>(n) <= teammate.size();
    if (self_listed) {
        teammate[n - 1].coordinate = body.my_coordinate;
    }

    match_unknown_player(old_state, param);

    const D2_Vector self = body.my_coordinate.point();
    const Angle face = body.my_body_angle.point() + body.neck_angle.point();
    for (size_t i = 0; i < teammate.size() && i < old_state.teammate.size(); ++i) {
        Player_Info& p = teammate[i];
        if (p.coordinate.valid()) {
            p.coordinate_accuracy = 0;
            continue;
        }
        const Player_Info& old = old_state.teammate[i];
        p.coordinate = old.coordinate;
        if (old.coordinate_accuracy == NO_ACCURACY) {
            p.coordinate_accuracy = NO_ACCURACY;
            continue;
        }
        const bool missed =
            sight_analyzer && old.coordinate.valid() &&
            sure_in_view(old.coordinate.point() - self, face, TEAMMATE_SURE_VISIBLE_DISTANCE);
        p.coordinate_accuracy = missed
                                    ? penalised(old.coordinate_accuracy, TEAMMATE_MISSING_PENALTY)
                                    : aged(old.coordinate_accuracy);
    }
    for (size_t i = 0; i < opponent.size() && i < old_state.opponent.size(); ++i) {
        Player_Info& p = opponent[i];
        if (p.coordinate.valid()) {
            p.coordinate_accuracy = 0;
            continue;
        }
        p.coordinate = old_state.opponent[i].coordinate;
        p.coordinate_accuracy = aged(old_state.opponent[i].coordinate_accuracy);
    }
    if (self_listed) {
        Player_Info& me = teammate[n - 1];
        me.coordinate = body.my_coordinate;
        me.velocity = body.my_velocity;
        me.body_angle = body.my_body_angle;
        me.face_angle = body.neck_angle;
        me.coordinate_accuracy = body.my_coordinate.valid() ? 0 : NO_ACCURACY;
        me.velocity_accuracy = body.my_velocity.valid() ? 0 : NO_ACCURACY;
    }
}

namespace {

const int32_t MATCH_ACCURACY_THRESHOLD = -100;

// Counts, up to `limit`, the entries of `known` that the unnamed observation
// u may be: not placed this cycle, placed recently enough before, and near
// enough to have run to u.  The last one counted goes to *found.
int count_candidates(const Field_Recog_Abstract::Player_Info& u,
                     const std::vector<Field_Recog_Abstract::Player_Info>& known,
                     const std::vector<Field_Recog_Abstract::Player_Info>& old_known,
                     double speed_max, int limit, int already, size_t* found) {
    int count = already;
    for (size_t j = 0; j < known.size() && j < old_known.size() && count < limit; ++j) {
        if (known[j].coordinate.valid()) {
            continue;
        }
        const Field_Recog_Abstract::Player_Info& old = old_known[j];
        if (!old.coordinate.valid() || old.coordinate_accuracy < MATCH_ACCURACY_THRESHOLD) {
            continue;
        }
        const double reach = speed_max * (1.0 - static_cast<double>(old.coordinate_accuracy));
        if ((old.coordinate.point() - u.coordinate.point()).r() < reach) {
            ++count;
            *found = j;
        }
    }
    return count;
}

// Gives each unnamed observation of one team to the only named entry that
// it may be, repeating while that places anyone.
void match_team(std::vector<Field_Recog_Abstract::Player_Info>* unknown,
                std::vector<Field_Recog_Abstract::Player_Info>* known,
                const std::vector<Field_Recog_Abstract::Player_Info>& old_known, double speed_max) {
    bool matched = true;
    while (matched) {
        matched = false;
        std::vector<Field_Recog_Abstract::Player_Info> rest;
        for (const Field_Recog_Abstract::Player_Info& u : *unknown) {
            size_t j = 0;
            if (count_candidates(u, *known, old_known, speed_max, 2, 0, &j) == 1) {
                (*known)[j] = u;
                matched = true;
            } else {
                rest.push_back(u);
            }
        }
        unknown->swap(rest);
    }
}

} // namespace

void Field_Recog::Field_Recog_State::match_unknown_player(const Field_Recog_State& old_state,
                                                          const SServer_Param& param) {
    const double speed_max = param.player_speed_max_max();
    match_team(&unknown_teammate, &teammate, old_state.teammate, speed_max);
    match_team(&unknown_opponent, &opponent, old_state.opponent, speed_max);

    std::vector<Player_Info> rest;
    for (const Player_Info& u : unknown_player) {
        size_t mate = 0;
        size_t opp = 0;
        const int mates = count_candidates(u, teammate, old_state.teammate, speed_max, 2, 0, &mate);
        int total = mates;
        if (total < 2) {
            total = count_candidates(u, opponent, old_state.opponent, speed_max, 2, total, &opp);
        }
        if (total == 1) {
            (mates == 1 ? teammate[mate] : opponent[opp]) = u;
        } else {
            rest.push_back(u);
        }
    }
    unknown_player.swap(rest);
}

void Field_Recog::Field_Recog_State::report_true_view_errors(const Server_Raw_Debug_Info& truth) {
    const Server_Raw_Debug_Info::Player_Debug_Info& me = truth.self;
    const bool trace = !Debug_Stream::dbg.inhibited();
    const D2_Vector& point = body.my_coordinate.point();
    if (trace) {
        Debug_Stream::dbg.printf(
            "&&& neck_angle_error %f\n",
            (body.neck_angle.point() - me.true_neck_angle).normalize().degree());
        Debug_Stream::dbg.printf(
            "&&& body_angle_error %f\n",
            (body.my_body_angle.point() - me.true_body_angle).normalize().degree());
        Debug_Stream::dbg.printf("&&& coordinate_error %f\n", (point - me.true_coordinate).r());
        Debug_Stream::dbg.printf("&&& coordinate_x_error %f\n", point.x() - me.true_coordinate.x());
        Debug_Stream::dbg.printf("&&& coordinate_y_error %f\n", point.y() - me.true_coordinate.y());
    }
    const Angle_Range& r = body.my_body_angle.range();
    if (r.min() <= r.max()) {
        const Angle mid = (r.min() + r.max()) / 2.0;
        const Angle half = (r.max() - r.min()) / 2.0;
        if ((mid - me.true_body_angle).normalize().abs() > half + Degree(0.05)) {
            std::fprintf(stderr, "body angle error!!\n");
            if (trace) {
                Debug_Stream::dbg.printf("body angle error!!\n");
                Debug_Stream::dbg.printf("body angle range = %f,%f\n", r.min().degree(),
                                         r.max().degree());
                Debug_Stream::dbg.printf("true body angle = %f\n", me.true_body_angle.degree());
            }
        }
    }
    if (body.my_coordinate.valid() && !body.my_coordinate.region().in_region(me.true_coordinate)) {
        std::fprintf(stderr, "coordinate error!!\n");
        if (trace) {
            Debug_Stream::dbg.printf("coordinate error!!\n");
        }
    }
}

void Field_Recog::Field_Recog_State::apply_true_view(const Server_Raw_Debug_Info& truth) {
    body.my_coordinate = point_region(truth.self.true_coordinate);
    body.my_velocity = point_region(truth.self.true_velocity);
    body.last_info_time = game_state.current_time;

    ball.coordinate = point_region(truth.ball_true_coordinate);
    ball.velocity = point_region(truth.ball_true_velocity);
    ball.coordinate_accuracy = 0;
    ball.velocity_accuracy = 0;
    ball.last_coordinate_info_time = game_state.current_time;
    ball.last_velocity_info_time = game_state.current_time;

    auto fill = [this](std::vector<Player_Info>* list,
                       const Server_Raw_Debug_Info::Player_Debug_Info* players) {
        for (size_t i = 0; i < 11 && i < list->size(); ++i) {
            const Server_Raw_Debug_Info::Player_Debug_Info& d = players[i];
            if (!d.have_info) {
                continue;
            }
            Player_Info& p = (*list)[i];
            p.coordinate = point_region(d.true_coordinate);
            p.velocity = point_region(d.true_velocity);
            p.coordinate_accuracy = 0;
            p.velocity_accuracy = 0;
            p.body_angle.set(Angle_Range(d.true_body_angle, d.true_body_angle), d.true_body_angle);
            p.face_angle.set(Angle_Range(d.true_neck_angle, d.true_neck_angle), d.true_neck_angle);
            p.last_info_time = game_state.current_time;
        }
    };
    fill(&teammate, truth.teammate);
    fill(&opponent, truth.opponent);
    unknown_teammate.clear();
    unknown_opponent.clear();
    unknown_player.clear();
}

namespace {

// The x of every reliably placed player in the lists, for the offside lines.
void reliable_x(const std::vector<Field_Recog_Abstract::Player_Info>& list,
                std::vector<double>* xs) {
    const int32_t OFFSIDE_ACCURACY_THRESHOLD = -40;
    for (const Field_Recog_Abstract::Player_Info& p : list) {
        if (p.coordinate.valid() && p.coordinate_accuracy >= OFFSIDE_ACCURACY_THRESHOLD) {
            xs->push_back(p.coordinate.point().x());
        }
    }
}

} // namespace

void Field_Recog::Field_Recog_State::update_offside() {
    std::vector<double> ours;
    reliable_x(teammate, &ours);
    reliable_x(unknown_teammate, &ours);
    std::sort(ours.begin(), ours.end());
    defence_line = ours.size() >= 2 ? ours[1] : 0.0;
    defence_line = std::min(defence_line, 0.0);
    if (ball.coordinate.valid()) {
        defence_line = std::min(defence_line, ball.coordinate.point().x());
    }

    std::vector<double> theirs;
    reliable_x(opponent, &theirs);
    reliable_x(unknown_opponent, &theirs);
    std::sort(theirs.begin(), theirs.end());
    offence_line = theirs.size() >= 2 ? theirs[theirs.size() - 2] : 0.0;
    offence_line = std::max(offence_line, 0.0);
    if (ball.coordinate.valid()) {
        offence_line = std::max(offence_line, ball.coordinate.point().x());
    }
}

// ------------------------------------------------------------ Field_Recog

Field_Recog::Field_Recog(const SServer_Param* p, const Game_Info& game_info, bool goalie,
                         bool true_view)
    : param(p), self_goalie_flag(goalie), true_view_flag(true_view),
      current_state(new Field_Recog_State(p)), next_state() {
    Field_Recog_State& s = *current_state;
    s.game_state.game_info = game_info;
    s.game_state.play_mode_start_time = 0;
    s.our_team_goalie_number = goalie ? game_info.self_player_number : -1;
    s.opponent_team_goalie_number = -1;

    s.body.view_width.set(View_Width::Normal);
    s.body.view_quality.set(View_Quality::High);
    s.body.stamina.set(Double_Range(p->STAMINA_MAX(), p->STAMINA_MAX()), p->STAMINA_MAX());
    s.body.effort.set(Double_Range(1.0, 1.0), 1.0);
    s.body.speed.set(Double_Range(0.0, 0.0), 0.0);
    s.body.neck_angle.set(Angle_Range(Angle(), Angle()), Angle());
    // Players enter the field facing the positive x of the server's frame,
    // which is the negative x of the right team's frame.
    const Angle facing = game_info.our_side == S_Side_LR::Right_Side ? Degree(-180.0) : Angle();
    s.body.my_body_angle.set(Angle_Range(facing, facing), facing);
    s.body.my_coordinate =
        point_region(p->initial_position(game_info.our_side, game_info.self_player_number));
    s.body.my_velocity = point_region(D2_Vector(0.0, 0.0));
    s.ball.coordinate = point_region(D2_Vector(0.0, 0.0));
    s.ball.velocity = point_region(D2_Vector(0.0, 0.0));

    s.sserver_param = &own_param(s);

    next_state = ref_count_ptr<Field_Recog_State>(new Field_Recog_State(s));
}

Field_Recog::~Field_Recog() = default;

namespace {

// A sensor record of an older cycle than the one already buffered (a late or
// duplicated datagram) must not replace the newer one; neither may a record
// of a cycle before the one the world model has already reached.
bool takes_over(long time, int32_t buffered_time, long reached_time) {
    return time >= buffered_time && time >= reached_time;
}

} // namespace

void Field_Recog::register_info(const Server_Raw_Info& info, const Time_Stamp& time_stamp) {
    Info_Buffer& b = next_state->buffer;
    const long time = info.time();
    const long reached = current_state->game_state.current_time.main_step();
    switch (info.type()) {
    case Server_Raw_Info::Type_Sight:
        if (!takes_over(time, b.sight_info_time, reached)) {
            return;
        }
        b.sight_info = info.get_sight_info();
        b.sight_info_time = time;
        b.sight_info_time_stamp = time_stamp;
        break;
    case Server_Raw_Info::Type_Body:
        if (!takes_over(time, b.body_info_time, reached)) {
            return;
        }
        b.body_info = info.get_body_info();
        b.body_info_time = time;
        b.body_info_time_stamp = time_stamp;
        break;
    case Server_Raw_Info::Type_Debug:
        if (!takes_over(time, b.debug_info_time, reached)) {
            return;
        }
        b.debug_info = info.get_debug_info();
        b.debug_info_time = time;
        b.debug_info_time_stamp = time_stamp;
        break;
    case Server_Raw_Info::Type_Whistle:
        register_whistle_info(next_state, info.get_whistle_info(), time);
        break;
    case Server_Raw_Info::Type_Audio:
        break;
    case Server_Raw_Info::Type_Server_Param:
        current_state->game_state.player_type->register_server_param(info.get_server_param_info());
        return;
    case Server_Raw_Info::Type_Player_Param:
        current_state->game_state.player_type->register_player_param(info.get_player_param_info());
        return;
    case Server_Raw_Info::Type_Player_Type:
        current_state->game_state.player_type->register_player_type(info.get_player_type_info());
        return;
    case Server_Raw_Info::Type_Change_Player_Type:
        register_player_type_change(next_state, *info.get_change_player_type_info());
        return;
    default:
        return;
    }
    if (time > b.info_time) {
        b.info_time = static_cast<int32_t>(time);
    }
}

void Field_Recog::register_whistle_info(const ref_count_ptr<Field_Recog_State>& state,
                                        const ref_count_ptr<const Server_Raw_Whistle_Info>& w,
                                        long time) {
    Game_State_Info& g = state->game_state;
    const Judgement_Type type = w->type;
    if (type == Judgement_Type::Time_Up || type == Judgement_Type::Time_Up_Without_A_Team ||
        (type == Judgement_Type::One_of_Play_Modes && w->play_mode == Play_Mode::Time_Over)) {
        g.game_over_flag = true;
    }
    // A decision older than the latest one taken in (a late or duplicated
    // datagram) would turn the game state back.
    if (time < g.play_mode_start_time || time < g.last_judgement_time) {
        return;
    }
    if (type == Judgement_Type::One_of_Play_Modes) {
        g.game_info.play_mode = w->play_mode;
        g.play_mode_start_time = time;
        g.restart_pending = false;
        return;
    }
    g.last_judgement = *w;
    g.last_judgement_time = time;
    if (type == Judgement_Type::Goal) {
        if (w->side == S_Side::Our_Side) {
            g.game_info.our_score = w->score;
        } else {
            g.game_info.opponent_score = w->score;
        }
        g.game_info.play_mode = Play_Mode::Before_Kick_Off;
        g.play_mode_start_time = time;
        g.restart_pending = false;
        return;
    }
    Play_Mode next = w->play_mode;
    if (type == Judgement_Type::Offside && next == Play_Mode::Unknown) {
        if (w->side == S_Side::Our_Side) {
            next = Play_Mode::Opponent_Free_Kick;
        } else if (w->side == S_Side::Opponent_Side) {
            next = Play_Mode::Our_Free_Kick;
        }
    }
    if (type == Judgement_Type::Offside) {
        g.play_mode_start_time = time;
    }
    // A fault stops the play at once: the team goes over to the restart
    // that follows, which the referee announces later.
    if (next != Play_Mode::Unknown) {
        g.game_info.play_mode = next;
        g.play_mode_start_time = time;
        g.restart_pending = true;
    }
}

void Field_Recog::register_player_type_change(const ref_count_ptr<Field_Recog_State>& state,
                                              const Server_Raw_Change_Player_Type_Info& c) {
    Game_State_Info& g = state->game_state;
    if (c.player_number < 1 || c.player_number > static_cast<int>(g.teammate_player_type.size())) {
        return;
    }
    const size_t i = static_cast<size_t>(c.player_number - 1);
    if (c.side == S_Side::Our_Side && c.player_type >= 0) {
        g.teammate_player_type[i] = c.player_type;
    } else if (c.side == S_Side::Opponent_Side) {
        // The server does not say which type the opponent now has.
        g.opponent_player_type[i] = -1;
    }
}

const SServer_Param& Field_Recog::own_param(const Field_Recog_State& state) {
    const Game_State_Info& g = state.game_state;
    const int n = g.game_info.self_player_number;
    const int type = (n >= 1 && n <= static_cast<int>(g.teammate_player_type.size()))
                         ? g.teammate_player_type[n - 1]
                         : 0;
    return g.player_type->param(type);
}

void Field_Recog::turn_neck_sent(const Angle& moment, const Time_Stamp& time_stamp) {
    Info_Buffer& b = next_state->buffer;
    b.turn_neck_moment = clip_angle(moment, param->MIN_NECK_MOMENT(), param->MAX_NECK_MOMENT());
    b.turn_neck_time_stamp = time_stamp;
    b.turn_neck_sent = true;
}

void Field_Recog::base_command_sent(const Soccer_Command& command, const Time_Stamp&) {
    next_state->buffer.command = command;
}

void Field_Recog::update() {
    const Soccer_Composite_Command c(next_state->buffer.command);
    // The agent's own physics: the server's parameters with its player type.
    const SServer_Param& own = own_param(*next_state);
    next_state->sserver_param = &own;
    next_state->update_state(*current_state, own, c, true_view_flag);
    current_state = next_state;
    next_state = ref_count_ptr<Field_Recog_State>(new Field_Recog_State(*current_state));
}

ref_count_ptr<const Field_Recog_Abstract::Field_Recog_Snapshot> Field_Recog::snapshot() const {
    return current_state;
}

Soccer_Composite_Command Field_Recog::previous_command() const {
    Soccer_Composite_Command c(current_state->buffer.command);
    if (current_state->buffer.turn_neck_sent) {
        c.add_turn_neck(current_state->buffer.turn_neck_moment);
    }
    return c;
}

void Field_Recog::set_dash_power_range(double min_dash_power, double max_dash_power) {
    // Every state shares the one type table.
    current_state->game_state.player_type->set_dash_power_range(min_dash_power, max_dash_power);
}

const SServer_Param& Field_Recog::sserver_param() const {
    return *current_state->sserver_param;
}

const Field_Recog_Abstract::Ball_Info& Field_Recog::ball_info() const {
    return current_state->ball;
}

const std::vector<Field_Recog_Abstract::Player_Info>& Field_Recog::teammate_info() const {
    return current_state->teammate;
}

const std::vector<Field_Recog_Abstract::Player_Info>& Field_Recog::opponent_info() const {
    return current_state->opponent;
}

const std::vector<Field_Recog_Abstract::Player_Info>& Field_Recog::unknown_player_info() const {
    return current_state->unknown_player;
}

const Field_Recog_Abstract::Body_Info& Field_Recog::body_info() const {
    return current_state->body;
}

const Field_Recog_Abstract::Sight_Info& Field_Recog::sight_info() const {
    return current_state->sight;
}

const Field_Recog_Abstract::Game_State_Info& Field_Recog::game_state_info() const {
    return current_state->game_state;
}

const Field_Recog_Abstract::Debug_Info& Field_Recog::debug_info() const {
    return current_state->debug;
}
