/*
 * Fills and empties the record that carries one parsed message, and compares visual records
 * exactly. Each typed setter stores a shared content pointer and sets the matching kind, so type()
 * tells a reader which getter belongs to the latest message. The time and the raw text are set
 * separately and do not touch the kind. Setters do not clear the content of an earlier kind; an
 * object that is reused needs reset_info() or set_no_info() for that. The equality operators build
 * on each other, from one located object up to a whole sight message.
 */
#include "server_raw_info.h"

// raw_mes starts at an empty string of its own, while the content pointers are default
// constructed.
Server_Raw_Info::Server_Raw_Info()
    : type_of_info(Type_Unknown), time_of_info(0), raw_mes(new std::string()) {}

// Clears the kind and the content pointers but keeps time_of_info and raw_mes. Until a setter
// runs, illegal() is true.
void Server_Raw_Info::reset_info() {
    type_of_info = Type_Unknown;
    sight = ref_count_ptr<const Server_Raw_Sight_Info>();
    audio = ref_count_ptr<const Server_Raw_Audio_Info>();
    whistle = ref_count_ptr<const Server_Raw_Whistle_Info>();
    body = ref_count_ptr<const Server_Raw_Body_Info>();
    err = ref_count_ptr<const Server_Raw_Error_Info>();
    s_param = ref_count_ptr<const Server_Raw_Server_Param_Info>();
    p_param = ref_count_ptr<const Server_Raw_Player_Param_Info>();
    pl_type = ref_count_ptr<const Server_Raw_Player_Type_Info>();
    debug = ref_count_ptr<const Server_Raw_Debug_Info>();
    change_type = ref_count_ptr<const Server_Raw_Change_Player_Type_Info>();
}

void Server_Raw_Info::set_raw_message(const ref_count_ptr<const std::string>& mes) {
    raw_mes = mes;
}

void Server_Raw_Info::set_time(long t) {
    time_of_info = t;
}

// Only this pointer and the kind change. After set_sight_info() and then set_audio_info(), type()
// is Type_Audio while get_sight_info() still returns the earlier sight.
void Server_Raw_Info::set_sight_info(const ref_count_ptr<const Server_Raw_Sight_Info>& s) {
    sight = s;
    type_of_info = Type_Sight;
}

void Server_Raw_Info::set_audio_info(const ref_count_ptr<const Server_Raw_Audio_Info>& a) {
    audio = a;
    type_of_info = Type_Audio;
}

void Server_Raw_Info::set_whistle_info(const ref_count_ptr<const Server_Raw_Whistle_Info>& w) {
    whistle = w;
    type_of_info = Type_Whistle;
}

void Server_Raw_Info::set_body_info(const ref_count_ptr<const Server_Raw_Body_Info>& b) {
    body = b;
    type_of_info = Type_Body;
}

void Server_Raw_Info::set_error_info(const ref_count_ptr<const Server_Raw_Error_Info>& e) {
    err = e;
    type_of_info = Type_Error;
}

void Server_Raw_Info::set_server_param_info(
    const ref_count_ptr<const Server_Raw_Server_Param_Info>& p) {
    s_param = p;
    type_of_info = Type_Server_Param;
}

void Server_Raw_Info::set_player_param_info(
    const ref_count_ptr<const Server_Raw_Player_Param_Info>& p) {
    p_param = p;
    type_of_info = Type_Player_Param;
}

void Server_Raw_Info::set_player_type_info(
    const ref_count_ptr<const Server_Raw_Player_Type_Info>& p) {
    pl_type = p;
    type_of_info = Type_Player_Type;
}

void Server_Raw_Info::set_debug_info(const ref_count_ptr<const Server_Raw_Debug_Info>& d) {
    debug = d;
    type_of_info = Type_Debug;
}

void Server_Raw_Info::set_change_player_type_info(
    const ref_count_ptr<const Server_Raw_Change_Player_Type_Info>& c) {
    change_type = c;
    type_of_info = Type_Change_Player_Type;
}

// Sets the kind alone; content pointers stored earlier stay as they are.
void Server_Raw_Info::set_ok() {
    type_of_info = Type_OK;
}

void Server_Raw_Info::set_global_sight() {
    type_of_info = Type_Global_Sight;
}

// The reset has to come first: it sets Type_Unknown, which would otherwise replace Type_No_Info
// and make illegal() true.
void Server_Raw_Info::set_no_info() {
    reset_info();
    type_of_info = Type_No_Info;
}

namespace {

// Exact comparison without tolerance: angles that differ in the last bit count as different.
bool same_angle(const Angle& a, const Angle& b) {
    return a.radian() == b.radian();
}

} // namespace

bool operator==(const Raw_SObject_Locational_Info& a, const Raw_SObject_Locational_Info& b) {
    return a.have_distance == b.have_distance && a.have_direction == b.have_direction &&
           a.have_d_distance == b.have_d_distance && a.have_d_direction == b.have_d_direction &&
           a.have_body_direction == b.have_body_direction &&
           a.have_face_direction == b.have_face_direction && a.distance == b.distance &&
           same_angle(a.direction, b.direction) && a.d_distance == b.d_distance &&
           same_angle(a.d_direction, b.d_direction) &&
           same_angle(a.body_direction, b.body_direction) &&
           same_angle(a.face_direction, b.face_direction) && a.in_sight == b.in_sight;
}

// Only the location is compared, because the ball's identifier has no fields.
bool operator==(const Raw_Ball_Info& a, const Raw_Ball_Info& b) {
    return a.relative == b.relative;
}

bool operator==(const Raw_Player_Info& a, const Raw_Player_Info& b) {
    return a.entity == b.entity && a.relative == b.relative &&
           a.have_goalie_info == b.have_goalie_info && a.goalie == b.goalie;
}

bool operator==(const Raw_Field_Marker_Info& a, const Raw_Field_Marker_Info& b) {
    return a.entity.marker_flag == b.entity.marker_flag &&
           a.entity.location_known == b.entity.location_known &&
           a.entity.location.x() == b.entity.location.x() &&
           a.entity.location.y() == b.entity.location.y() && a.relative == b.relative;
}

bool operator==(const Raw_Line_Info& a, const Raw_Line_Info& b) {
    return a.entity.which_line == b.entity.which_line && a.relative == b.relative;
}

// The vectors must agree in length and order, so the same objects listed in another order are not
// equal.
bool operator==(const Server_Raw_Sight_Info& a, const Server_Raw_Sight_Info& b) {
    return a.ball == b.ball && a.player == b.player && a.field_marker == b.field_marker &&
           a.line == b.line;
}
