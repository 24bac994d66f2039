// Interpretation of one visual message: own direction and position, and the
// seen ball and players placed in the field frame.
#pragma once

#include <utility>
#include <vector>

#include "angle.h"
#include "d2_composite_straight_line_divided_region.h"
#include "d2_region.h"
#include "d2_vector.h"
#include "field_recog_abstract.h"
#include "range.h"
#include "ref_count_ptr.h"
#include "server_raw_info.h"
#include "sserver_param.h"

// Reads one visual message in isolation.  Every reported value is widened
// into the interval of true values that the server could have quantised to
// it; the own position is the intersection of the half-planes each seen
// landmark allows.  Results are computed on first request and cached for
// the lifetime of the analyser (one decision step).
class Sight_Info_Analyzer {
public:
    // One seen landmark with the intervals its report allows.
    struct Relative_Field_Marker_Info {
        Raw_Field_Marker_Info ident;
        // Position in the field frame; (0, 0) when the identity is unknown.
        D2_Vector absolute_point;
        // Directions relative to the face consistent with the report.
        Angle_Range relative_angle_range;
        // True distances consistent with the report.
        Double_Range relative_dist_range;
    };

protected:
    ref_count_ptr<const Server_Raw_Sight_Info> sight;
    const SServer_Param* param;
    Angle_Range neck_angle;

    bool view_angle_cached;
    Angle_Info view_angle;
    bool body_angle_cached;
    Angle_Info body_angle;
    bool self_coordinate_cached;
    Region_Info self_coordinate;
    bool self_velocity_cached;
    Region_Info self_velocity;
    // The body direction the world model predicted, for a sight without a
    // line; invalid until advised.
    Angle_Info advised_body_angle;
    bool ball_info_cached;
    bool ball_info_valid;
    Field_Recog_Abstract::Ball_Info ball_info;
    bool player_info_cached;
    bool player_info_valid;
    std::vector<Field_Recog_Abstract::Player_Info> teammate_info;
    std::vector<Field_Recog_Abstract::Player_Info> opponent_info;
    std::vector<Field_Recog_Abstract::Player_Info> unknown_teammate_info;
    std::vector<Field_Recog_Abstract::Player_Info> unknown_opponent_info;
    std::vector<Field_Recog_Abstract::Player_Info> unknown_player_info;
    bool relative_field_marker_info_cached;
    std::vector<Relative_Field_Marker_Info> relative_field_marker_info;
    std::vector<Relative_Field_Marker_Info> unknown_marker_info;

    // Orders (record index, reported distance) pairs nearest first.
    struct Compare_by_Distance {
        bool operator()(const std::pair<size_t, double>& a,
                        const std::pair<size_t, double>& b) const {
            return a.second < b.second;
        }
    };

    bool require_relative_field_marker_info();
    bool require_view_angle();
    bool require_body_angle();
    bool require_self_coordinate();
    bool require_self_velocity();
    bool require_ball_info();
    bool require_player_info();

    bool calc_view_angle_from_line(Angle_Info* out);
    // The face direction from the advised body direction and the neck.
    bool calc_view_angle_from_advice(Angle_Info* out);
    bool calc_body_angle(Angle_Info* out);
    bool calc_self_coordinate_by_composite(Region_Info* out);
    // The intersection of every known landmark's bounds.  On success it
    // also narrows the face direction (and so the body direction) to what
    // the region allows, through set_view_angle.
    bool calc_self_coordinate_by_region_cut(D2_Region* out);
    bool calc_ball_info(Field_Recog_Abstract::Ball_Info* out);
    bool calc_player_info();

    // Adds the bounds one landmark puts on the agent's position: the wedge
    // of its direction interval (seen with the face interval `view`) and,
    // when its distance interval is usable, a far and a near bound across
    // the wedge.
    static void add_landmark_bounds(D2_Composite_Straight_Line_Divided_Region_Interface* region,
                                    const Relative_Field_Marker_Info& marker,
                                    const Angle_Range& view);
    // The face interval narrowed to what the localisation region allows.
    Angle_Range view_angle_consistent_with(
        const D2_Composite_Straight_Line_Divided_Region_Interface& region) const;
    // Replaces the face direction and recomputes the body direction from it.
    void set_view_angle(const Angle_Range& range);

    // The self velocity the ball and player placement use: the advised one,
    // or a valid zero velocity when none was advised.
    Region_Info self_velocity_or_zero();

public:
    Sight_Info_Analyzer(const ref_count_ptr<const Server_Raw_Sight_Info>& sight,
                        const SServer_Param* param, const Basic_Range<Angle>& neck_angle);

    bool get_body_angle_range(Angle_Info* out);
    bool get_self_coordinate(Region_Info* out);
    bool get_self_velocity(Region_Info* out);
    void get_ball_info(Field_Recog_Abstract::Ball_Info* out);
    bool get_player_info(std::vector<Field_Recog_Abstract::Player_Info>* teammate,
                         std::vector<Field_Recog_Abstract::Player_Info>* opponent,
                         std::vector<Field_Recog_Abstract::Player_Info>* unknown_teammate,
                         std::vector<Field_Recog_Abstract::Player_Info>* unknown_opponent,
                         std::vector<Field_Recog_Abstract::Player_Info>* unknown_player);
    void get_goalie_number(int* our, int* opponent);
    void advice_self_velocity(const Region_Info& vel);
    // The predicted body direction: a sight without a line takes its face
    // direction from it and the neck interval.
    void advice_body_angle(const Angle_Info& body);

    // The interval [a - 0.5 deg, a + 0.5 deg] of true directions that the
    // server rounds to a (a folded into [-PI, PI) first when normalize).
    static void server_angle_to_angle_range(Basic_Range<Angle>* range, const Angle& a,
                                            bool normalize);
    // Position of a seen object relative to the agent, in the face frame.
    static bool relative_sight_to_relative_point(D2_Vector* point,
                                                 const Raw_SObject_Locational_Info& relative);
    // Velocity of a seen object relative to the agent, in the face frame.
    static bool relative_sight_to_relative_velocity(D2_Vector* vel,
                                                    const Raw_SObject_Locational_Info& relative);
    static bool relative_sight_to_absolute_point_and_velocity(
        Region_Info* coord, Region_Info* vel, const Raw_SObject_Locational_Info& relative,
        const Region_Info& self_coord, const Angle_Info& view_ang, const Region_Info& self_vel);
    static bool relative_sight_to_player_info(Region_Info* coord, Region_Info* vel,
                                              Angle_Info* body_angle, Angle_Info* face_angle,
                                              const Raw_SObject_Locational_Info& relative,
                                              const Region_Info& self_coord,
                                              const Angle_Info& view_ang,
                                              const Region_Info& self_vel);
    // The own position implied by one landmark of known position.
    static D2_Vector
    object_coordinate_info_to_self_coordinate(const Relative_Field_Marker_Info& marker,
                                              const Angle_Info& view_ang);
};
