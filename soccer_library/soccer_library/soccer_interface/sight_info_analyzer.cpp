#include "sight_info_analyzer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "d2_composite_straight_line_divided_region.h"
#include "fixed_sobject_location.h"
#include "quantize.h"

namespace {

const int32_t NO_ACCURACY = std::numeric_limits<int32_t>::min();

// Half of the server's direction quantisation step.
const Degree HALF_DIRECTION_STEP(0.5);

// How far the sides of a landmark's direction wedge are turned outward, so
// that the rounding of the line arithmetic cannot cut off a position on a
// side; far below the 0.5 deg of the server's direction step.
const Degree DIRECTION_SLACK(1e-6);

// How far the distance bounds of a landmark are moved outward, for the same
// reason: a tenth of the 0.1 m step of reported distances, large against
// rounding and small against the distance interval.
const double DISTANCE_SLACK = 0.01;

Region_Info invalid_region() {
    return Region_Info();
}

Region_Info valid_empty_region() {
    return Region_Info(D2_Region(), D2_Vector(0.0, 0.0));
}

Angle mid(const Angle_Range& r) {
    return (r.min() + r.max()) / 2.0;
}

// The table of landmark positions, built once for the whole run.  The table
// is symmetric under the half-turn, so the unmirrored positions serve both
// sides.
const Fixed_SObject_Location_Translator& landmark_table() {
    static const Fixed_SObject_Location_Translator table;
    return table;
}

} // namespace

Sight_Info_Analyzer::Sight_Info_Analyzer(const ref_count_ptr<const Server_Raw_Sight_Info>& s,
                                         const SServer_Param* p, const Basic_Range<Angle>& neck)
    : sight(s), param(p), neck_angle(neck), view_angle_cached(false), view_angle(),
      body_angle_cached(false), body_angle(), self_coordinate_cached(false), self_coordinate(),
      self_velocity_cached(false), self_velocity(), advised_body_angle(), ball_info_cached(false),
      ball_info_valid(false), ball_info(), player_info_cached(false), player_info_valid(false),
      teammate_info(11), opponent_info(11), unknown_teammate_info(), unknown_opponent_info(),
      unknown_player_info(), relative_field_marker_info_cached(false), relative_field_marker_info(),
      unknown_marker_info() {}

// ---------------------------------------------------------------- public

bool Sight_Info_Analyzer::get_body_angle_range(Angle_Info* out) {
    if (require_body_angle()) {
        *out = body_angle;
        return true;
    }
    out->set(Angle_Range(Angle(), Angle()), Angle());
    return false;
}

bool Sight_Info_Analyzer::get_self_coordinate(Region_Info* out) {
    if (require_self_coordinate()) {
        *out = self_coordinate;
        return true;
    }
    *out = valid_empty_region();
    return false;
}

bool Sight_Info_Analyzer::get_self_velocity(Region_Info* out) {
    if (require_self_velocity()) {
        *out = self_velocity;
        return true;
    }
    *out = valid_empty_region();
    return false;
}

void Sight_Info_Analyzer::get_ball_info(Field_Recog_Abstract::Ball_Info* out) {
    if (require_ball_info()) {
        *out = ball_info;
        return;
    }
    out->coordinate = invalid_region();
    out->velocity = invalid_region();
    out->in_sight = false;
}

bool Sight_Info_Analyzer::get_player_info(
    std::vector<Field_Recog_Abstract::Player_Info>* teammate,
    std::vector<Field_Recog_Abstract::Player_Info>* opponent,
    std::vector<Field_Recog_Abstract::Player_Info>* unknown_teammate,
    std::vector<Field_Recog_Abstract::Player_Info>* unknown_opponent,
    std::vector<Field_Recog_Abstract::Player_Info>* unknown_player) {
    require_player_info();
    *teammate = teammate_info;
    *opponent = opponent_info;
    *unknown_teammate = unknown_teammate_info;
    *unknown_opponent = unknown_opponent_info;
    *unknown_player = unknown_player_info;
    return true;
}

void Sight_Info_Analyzer::get_goalie_number(int* our, int* opponent) {
    if (our) {
        *our = -1;
    }
    if (opponent) {
        *opponent = -1;
    }
    for (const Raw_Player_Info& p : sight->player) {
        if (!p.have_goalie_info || !p.goalie) {
            continue;
        }
        if (p.entity.side == S_Side::Our_Side && our) {
            *our = p.entity.player_number;
        } else if (p.entity.side == S_Side::Opponent_Side && opponent) {
            *opponent = p.entity.player_number;
        }
    }
}

void Sight_Info_Analyzer::advice_body_angle(const Angle_Info& body) {
    advised_body_angle = body;
    if (view_angle_cached && !view_angle.valid()) {
        // Asked before the advice came: the face can now be derived.
        view_angle_cached = false;
        body_angle_cached = false;
    }
}

void Sight_Info_Analyzer::advice_self_velocity(const Region_Info& vel) {
    self_velocity = vel;
    self_velocity_cached = true;
}

// --------------------------------------------------------------- caches

bool Sight_Info_Analyzer::require_relative_field_marker_info() {
    if (relative_field_marker_info_cached) {
        return true;
    }
    relative_field_marker_info_cached = true;

    std::vector<std::pair<size_t, double>> known;
    std::vector<std::pair<size_t, double>> unknown;
    const std::vector<Raw_Field_Marker_Info>& markers = sight->field_marker;
    for (size_t i = 0; i < markers.size(); ++i) {
        const Raw_SObject_Locational_Info& rel = markers[i].relative;
        if (!rel.have_distance || !rel.have_direction) {
            continue;
        }
        (markers[i].entity.location_known ? known : unknown)
            .push_back(std::make_pair(i, rel.distance));
    }
    // Stable, so that equally distant landmarks keep the message's order.
    std::stable_sort(known.begin(), known.end(), Compare_by_Distance());
    std::stable_sort(unknown.begin(), unknown.end(), Compare_by_Distance());

    auto build = [&](const std::pair<size_t, double>& entry, bool location_known) {
        const Raw_Field_Marker_Info& raw = markers[entry.first];
        Relative_Field_Marker_Info m;
        m.ident = raw;
        m.absolute_point = location_known ? raw.entity.location : D2_Vector(0.0, 0.0);
        server_angle_to_angle_range(&m.relative_angle_range, raw.relative.direction, true);
        double dmin = 0.0;
        double dmax = 0.0;
        far_object_unquantized_distance(*param, raw.relative.distance, false, &dmin, &dmax);
        m.relative_dist_range.set(dmin, dmax);
        return m;
    };
    for (const auto& e : known) {
        relative_field_marker_info.push_back(build(e, true));
    }
    for (const auto& e : unknown) {
        unknown_marker_info.push_back(build(e, false));
    }
    return true;
}

bool Sight_Info_Analyzer::require_view_angle() {
    if (!view_angle_cached) {
        if (!calc_view_angle_from_line(&view_angle)) {
            calc_view_angle_from_advice(&view_angle);
        }
        view_angle_cached = true;
    }
    return view_angle.valid();
}

bool Sight_Info_Analyzer::require_body_angle() {
    if (!body_angle_cached) {
        calc_body_angle(&body_angle);
        body_angle_cached = true;
    }
    return body_angle.valid();
}

bool Sight_Info_Analyzer::require_self_coordinate() {
    if (!self_coordinate_cached) {
        if (!calc_self_coordinate_by_composite(&self_coordinate)) {
            self_coordinate = invalid_region();
        }
        self_coordinate_cached = true;
    }
    return self_coordinate.valid();
}

bool Sight_Info_Analyzer::require_self_velocity() {
    return self_velocity_cached;
}

bool Sight_Info_Analyzer::require_ball_info() {
    if (!ball_info_cached) {
        ball_info_valid = calc_ball_info(&ball_info);
        ball_info_cached = true;
    }
    return ball_info_valid;
}

bool Sight_Info_Analyzer::require_player_info() {
    if (!player_info_cached) {
        player_info_valid = calc_player_info();
        player_info_cached = true;
    }
    return player_info_valid;
}

// ---------------------------------------------------------- computations

bool Sight_Info_Analyzer::calc_view_angle_from_line(Angle_Info* out) {
    *out = Angle_Info();
    const Raw_Line_Info* line = nullptr;
    bool from_behind = false;
    if (sight->line.size() == 1) {
        line = &sight->line.front();
    } else if (!sight->line.empty()) {
        // From inside the field the face direction meets one line; from
        // outside it meets two: first the nearer one, crossed from behind,
        // then the far one seen from the field.  The server lists lines in
        // a fixed order, not by distance, so the nearer one is found by its
        // distance; without distances the two readings differ by half a
        // circle and the message cannot tell which holds.
        for (const Raw_Line_Info& l : sight->line) {
            if (!l.relative.have_distance) {
                return false;
            }
            if (line == nullptr || l.relative.distance < line->relative.distance) {
                line = &l;
            }
        }
        from_behind = true;
    }
    if (line == nullptr || !line->relative.have_direction) {
        return false;
    }
    const Angle& d = line->relative.direction;
    // The server reports the angle between the line of sight and the line,
    // signed by the side on which the line is crossed.
    Angle v = (d.radian() < 0.0) ? Degree(-90.0) - d : Degree(90.0) - d;
    v += Degree(90.0 * static_cast<int>(line->entity.which_line));
    if (from_behind) {
        v += Degree(180.0);
    }
    v = v.normalize();
    out->set(Angle_Range(v - HALF_DIRECTION_STEP, v + HALF_DIRECTION_STEP), v);
    return true;
}

bool Sight_Info_Analyzer::calc_view_angle_from_advice(Angle_Info* out) {
    *out = Angle_Info();
    if (!advised_body_angle.valid()) {
        return false;
    }
    const Angle_Range& b = advised_body_angle.range();
    const Angle v = (advised_body_angle.point() + mid(neck_angle)).normalize();
    const Angle shift = v - (advised_body_angle.point() + mid(neck_angle));
    out->set(Angle_Range(b.min() + neck_angle.min() + shift, b.max() + neck_angle.max() + shift),
             v);
    return true;
}

bool Sight_Info_Analyzer::calc_body_angle(Angle_Info* out) {
    if (!require_view_angle()) {
        *out = Angle_Info();
        return false;
    }
    const Angle_Range& n = neck_angle;
    const Angle_Range& v = view_angle.range();
    const Angle width = ((n.max() - n.min()) / 2.0).normalize().abs() +
                        ((v.max() - v.min()) / 2.0).normalize().abs();
    const Angle b = (mid(v) - mid(n)).normalize();
    out->set(Angle_Range(b - width, b + width), b);
    return true;
}

namespace {

typedef D2_Composite_Straight_Line_Divided_Region_Interface Convex_Region_Builder;

// Adds one boundary of the localisation region.  A boundary parallel to one
// of the first two (when the region is still open) crosses neither, so it
// cannot make a corner; it is left out, which keeps the region guaranteed,
// only less tight, and the later boundaries still close it.
void add_bound(Convex_Region_Builder* region, const D2_Vector& p, const Angle& dir,
               bool left_side) {
    try {
        region->add(p, dir, left_side, true);
    } catch (const D2_Region::No_Region_Error&) {
    }
}

} // namespace

void Sight_Info_Analyzer::add_landmark_bounds(
    D2_Composite_Straight_Line_Divided_Region_Interface* region,
    const Relative_Field_Marker_Info& marker, const Angle_Range& view) {
    const D2_Vector& p = marker.absolute_point;
    const Angle_Range& r = marker.relative_angle_range;
    const Double_Range& d = marker.relative_dist_range;
    // The interval of absolute directions from the agent to the landmark
    // and its middle; the agent lies behind the landmark, seen from it in
    // the direction m + 180 deg.
    const Angle a_min = r.min() + view.min();
    const Angle a_max = r.max() + view.max();
    const Angle m = (a_min + a_max) / 2.0;
    const Angle half_width = (a_max - a_min) / 2.0;

    // The wedge of the direction interval, its sides turned slightly
    // outward.  A line built from a direction has the left side positive;
    // the agent lies left of the side a_max and right of the side a_min.
    add_bound(region, p, a_max + DIRECTION_SLACK, true);
    add_bound(region, p, a_min - DIRECTION_SLACK, false);
    if (!d.valid()) {
        // No usable distance interval: the directions alone bound it.
        return;
    }
    // Far bound: the agent is no farther than d.max from the landmark, so
    // it lies on the landmark's side of the line across the wedge there.
    const D2_Vector far =
        p + D2_Vector(D2_Vector::Pole, d.max() + DISTANCE_SLACK, m + Degree(180.0));
    add_bound(region, far, m + Degree(90.0), false);
    // Near bound: the agent is at least d.min away, outside the circle of
    // that radius; within the wedge that part lies beyond the chord between
    // the circle's crossings with the wedge's sides.
    const double near_r = std::max(d.min() - DISTANCE_SLACK, 0.0);
    const Angle tilt = half_width + DIRECTION_SLACK;
    const D2_Vector near_point =
        p + D2_Vector(D2_Vector::Pole, near_r * std::cos(tilt.radian()), m + Degree(180.0));
    add_bound(region, near_point, m + Degree(90.0), true);
}

Angle_Range Sight_Info_Analyzer::view_angle_consistent_with(
    const D2_Composite_Straight_Line_Divided_Region_Interface& region) const {
    const Angle_Range& v_range = view_angle.range();
    const std::vector<D2_Vector> vertices = region.point_list();
    D2_Vector bary;
    try {
        bary = region.barycenter();
    } catch (const D2_Region::Cannot_Calculate&) {
        return v_range;
    }
    // The agent lies in the polygon, so the absolute direction to each
    // landmark lies within the directions seen from the polygon's corners;
    // with the reported relative direction that bounds the face direction.
    Angle low = v_range.min();
    Angle high = v_range.max();
    for (const Relative_Field_Marker_Info& marker : relative_field_marker_info) {
        const D2_Vector& p = marker.absolute_point;
        const Angle_Range& r = marker.relative_angle_range;
        const Angle c = (p - bary).theta().normalize();
        Angle lo;
        Angle hi;
        for (const D2_Vector& w : vertices) {
            const Angle delta = ((p - w).theta() - c).normalize();
            if (delta < lo) {
                lo = delta;
            } else if (delta > hi) {
                hi = delta;
            }
        }
        const Angle rm = mid(r);
        const Angle vm = (low + high) / 2.0;
        const Angle est = vm + ((c - rm) - vm).normalize();
        const Angle new_low = est + lo - (r.max() - rm);
        const Angle new_high = est + hi - (r.min() - rm);
        if (new_low > low) {
            low = new_low;
        }
        if (new_high < high) {
            high = new_high;
        }
    }
    const Angle m = (low + high) / 2.0;
    if (m >= Degree(180.0)) {
        low -= Degree(360.0);
        high -= Degree(360.0);
    } else if (m < Degree(-180.0)) {
        low += Degree(360.0);
        high += Degree(360.0);
    }
    return Angle_Range(low, high);
}

void Sight_Info_Analyzer::set_view_angle(const Angle_Range& range) {
    view_angle.set(range, (range.min() + range.max()) / 2.0);
    view_angle_cached = true;
    calc_body_angle(&body_angle);
    body_angle_cached = true;
}

bool Sight_Info_Analyzer::calc_self_coordinate_by_region_cut(D2_Region* out) {
    require_relative_field_marker_info();
    if (!require_view_angle() || relative_field_marker_info.empty()) {
        *out = D2_Region();
        return false;
    }
    D2_Composite_Straight_Line_Divided_Region_Interface region;
    for (const Relative_Field_Marker_Info& marker : relative_field_marker_info) {
        add_landmark_bounds(&region, marker, view_angle.range());
    }
    if (!region.closed()) {
        *out = D2_Region();
        return false;
    }
    *out = region.get_region();
    if (!region.point_list().empty()) {
        // The position narrows the face direction, and with it the body's.
        set_view_angle(view_angle_consistent_with(region));
    }
    return true;
}

bool Sight_Info_Analyzer::calc_self_coordinate_by_composite(Region_Info* out) {
    D2_Region region;
    if (!calc_self_coordinate_by_region_cut(&region)) {
        return false;
    }
    D2_Vector point;
    try {
        point = region.barycenter();
    } catch (const D2_Region::Cannot_Calculate&) {
        return false;
    }
    out->set(region, point);

    if (!unknown_marker_info.empty()) {
        // An unidentified landmark is one within the short sensing radius;
        // take it to be the table landmark nearest to the estimate.
        Relative_Field_Marker_Info& nearest = unknown_marker_info.front();
        D2_Vector location;
        landmark_table().get_closest_object_location(&location, point, true);
        nearest.absolute_point = location;
        out->set(region, object_coordinate_info_to_self_coordinate(nearest, view_angle));
    }
    return true;
}

Region_Info Sight_Info_Analyzer::self_velocity_or_zero() {
    if (require_self_velocity()) {
        return self_velocity;
    }
    return Region_Info(D2_Region::universal_region(), D2_Vector(0.0, 0.0));
}

bool Sight_Info_Analyzer::calc_ball_info(Field_Recog_Abstract::Ball_Info* out) {
    auto fail = [out]() {
        out->coordinate = invalid_region();
        out->velocity = invalid_region();
        out->in_sight = false;
        return false;
    };
    if (sight->ball.empty() || !require_view_angle() || !require_self_coordinate()) {
        return fail();
    }
    const Raw_Ball_Info& ball = sight->ball.front();
    out->in_sight = ball.relative.in_sight;
    return relative_sight_to_absolute_point_and_velocity(&out->coordinate, &out->velocity,
                                                         ball.relative, self_coordinate, view_angle,
                                                         self_velocity_or_zero());
}

bool Sight_Info_Analyzer::calc_player_info() {
    for (auto* list : {&teammate_info, &opponent_info}) {
        for (Field_Recog_Abstract::Player_Info& p : *list) {
            p.coordinate = invalid_region();
            p.velocity = invalid_region();
            p.body_angle = Angle_Info();
            p.face_angle = Angle_Info();
            p.coordinate_accuracy = NO_ACCURACY;
            p.velocity_accuracy = NO_ACCURACY;
        }
    }
    if (!require_view_angle() || !require_self_coordinate()) {
        return false;
    }
    const Region_Info self_vel = self_velocity_or_zero();
    for (const Raw_Player_Info& raw : sight->player) {
        Region_Info coord;
        Region_Info vel;
        Angle_Info body;
        Angle_Info face;
        relative_sight_to_player_info(&coord, &vel, &body, &face, raw.relative, self_coordinate,
                                      view_angle, self_vel);
        const int number = raw.entity.player_number;
        const bool named_side =
            raw.entity.side == S_Side::Our_Side || raw.entity.side == S_Side::Opponent_Side;
        if (named_side && 1 <= number && number <= 11) {
            Field_Recog_Abstract::Player_Info& entry =
                (raw.entity.side == S_Side::Our_Side ? teammate_info : opponent_info)[number - 1];
            entry.coordinate = coord;
            entry.velocity = vel;
            entry.body_angle = body;
            entry.face_angle = face;
            if (coord.valid()) {
                entry.coordinate_accuracy = 0;
            }
            if (vel.valid()) {
                entry.velocity_accuracy = 0;
            }
            continue;
        }
        Field_Recog_Abstract::Player_Info info;
        info.coordinate = coord;
        info.velocity = vel;
        info.body_angle = body;
        info.face_angle = face;
        info.coordinate_accuracy = 0;
        info.velocity_accuracy = NO_ACCURACY;
        if (raw.entity.side == S_Side::Our_Side) {
            unknown_teammate_info.push_back(info);
        } else if (raw.entity.side == S_Side::Opponent_Side) {
            unknown_opponent_info.push_back(info);
        } else {
            unknown_player_info.push_back(info);
        }
    }
    return true;
}

// ------------------------------------------------------- static helpers

void Sight_Info_Analyzer::server_angle_to_angle_range(Basic_Range<Angle>* range, const Angle& a,
                                                      bool normalize) {
    const Angle centre = normalize ? a.normalize() : a;
    range->set(centre - HALF_DIRECTION_STEP, centre + HALF_DIRECTION_STEP);
}

bool Sight_Info_Analyzer::relative_sight_to_relative_point(
    D2_Vector* point, const Raw_SObject_Locational_Info& relative) {
    if (!relative.have_direction || !relative.have_distance) {
        return false;
    }
    Angle_Range dir;
    server_angle_to_angle_range(&dir, relative.direction, true);
    *point = D2_Vector(D2_Vector::Pole, relative.distance, mid(dir));
    return true;
}

bool Sight_Info_Analyzer::relative_sight_to_relative_velocity(
    D2_Vector* vel, const Raw_SObject_Locational_Info& relative) {
    D2_Vector point;
    if (!relative.have_d_direction || !relative.have_d_distance ||
        !relative_sight_to_relative_point(&point, relative)) {
        return false;
    }
    Angle_Range change;
    server_angle_to_angle_range(&change, relative.d_direction, false);
    const double omega = mid(change).radian();
    // Radial and tangential components, turned into the face frame.
    *vel = D2_Vector(relative.d_distance, omega * relative.distance).rotate(relative.direction);
    return true;
}

bool Sight_Info_Analyzer::relative_sight_to_absolute_point_and_velocity(
    Region_Info* coord, Region_Info* vel, const Raw_SObject_Locational_Info& relative,
    const Region_Info& self_coord, const Angle_Info& view_ang, const Region_Info& self_vel) {
    D2_Vector rel_point;
    if (!relative_sight_to_relative_point(&rel_point, relative)) {
        *coord = invalid_region();
        *vel = invalid_region();
        return false;
    }
    coord->set(D2_Region::universal_region(),
               self_coord.point() + rel_point.rotate(view_ang.point()));
    D2_Vector rel_vel;
    if (relative_sight_to_relative_velocity(&rel_vel, relative)) {
        vel->set(D2_Region::universal_region(),
                 self_vel.point() + rel_vel.rotate(view_ang.point()));
    } else {
        *vel = invalid_region();
    }
    return true;
}

namespace {

// An absolute direction of a seen player from its reported direction
// relative to the agent's face, widened by the face interval.
Angle_Info seen_direction(const Angle& reported, const Angle_Info& view_ang) {
    Angle_Range r;
    Sight_Info_Analyzer::server_angle_to_angle_range(&r, reported, true);
    const Angle rm = mid(r);
    const Angle c = (rm + view_ang.point()).normalize();
    const Angle_Range& v = view_ang.range();
    Angle_Info out;
    out.set(Angle_Range(c + (r.min() - rm) + (v.min() - view_ang.point()),
                        c + (r.max() - rm) + (v.max() - view_ang.point())),
            c);
    return out;
}

} // namespace

bool Sight_Info_Analyzer::relative_sight_to_player_info(
    Region_Info* coord, Region_Info* vel, Angle_Info* body_angle, Angle_Info* face_angle,
    const Raw_SObject_Locational_Info& relative, const Region_Info& self_coord,
    const Angle_Info& view_ang, const Region_Info& self_vel) {
    const bool ok = relative_sight_to_absolute_point_and_velocity(coord, vel, relative, self_coord,
                                                                  view_ang, self_vel);
    *body_angle = relative.have_body_direction ? seen_direction(relative.body_direction, view_ang)
                                               : Angle_Info();
    *face_angle = relative.have_face_direction ? seen_direction(relative.face_direction, view_ang)
                                               : Angle_Info();
    return ok;
}

D2_Vector Sight_Info_Analyzer::object_coordinate_info_to_self_coordinate(
    const Relative_Field_Marker_Info& marker, const Angle_Info& view_ang) {
    const Double_Range& d = marker.relative_dist_range;
    return marker.absolute_point +
           D2_Vector(D2_Vector::Pole, (d.min() + d.max()) * 0.5,
                     mid(marker.relative_angle_range) + view_ang.point() + Degree(180.0));
}
