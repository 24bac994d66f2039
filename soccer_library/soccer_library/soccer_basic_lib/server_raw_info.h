// One parsed server message: its kind, cycle, text and typed content record.
#pragma once

#include <string>
#include <vector>

#include "angle.h"
#include "d2_vector.h"
#include "ref_count_ptr.h"
#include "s_basic.h"
#include "server_raw_param_info.h"

// What was seen of one object, relative to the agent's face direction.
struct Raw_SObject_Locational_Info {
    bool have_distance = false;
    bool have_direction = false;
    bool have_d_distance = false;
    bool have_d_direction = false;
    bool have_body_direction = false;
    bool have_face_direction = false;
    double distance = 0;
    Angle direction;
    double d_distance = 0;
    Angle d_direction;
    Angle body_direction;
    Angle face_direction;
    bool in_sight = true;
};

// The ball needs no identification.
struct SObject_Ball_Identifier {};

// A seen player: its team relative to the agent and its uniform number.
struct SObject_Player_Identifier {
    S_Side side = S_Side::Unknown;
    int player_number = -1;

    bool operator==(const SObject_Player_Identifier& other) const {
        return side == other.side && player_number == other.player_number;
    }
    bool operator!=(const SObject_Player_Identifier& other) const { return !(*this == other); }
};

// A seen flag or goal with its position in the agent's frame when known.
struct SObject_Field_Marker_Identifier {
    bool marker_flag = true;
    bool location_known = false;
    D2_Vector location;
};

// A seen field line, named in the agent's frame.
struct SObject_Line_Identifier {
    enum Which_Line {
        Opponent_Goal_Line = 0,
        Positive_Y_Side_Line = 1,
        Our_Goal_Line = 2,
        Negative_Y_Side_Line = 3
    };
    Which_Line which_line = Opponent_Goal_Line;
};

// The ball as seen.
struct Raw_Ball_Info {
    SObject_Ball_Identifier entity;
    Raw_SObject_Locational_Info relative;
};

// A player as seen, with whether the message told if it is the goalie.
struct Raw_Player_Info {
    SObject_Player_Identifier entity;
    Raw_SObject_Locational_Info relative;
    bool have_goalie_info = false;
    bool goalie = false;
};

// A flag or goal as seen.
struct Raw_Field_Marker_Info {
    SObject_Field_Marker_Identifier entity;
    Raw_SObject_Locational_Info relative;
};

// A line as seen.
struct Raw_Line_Info {
    SObject_Line_Identifier entity;
    Raw_SObject_Locational_Info relative;
};

// The content of one visual message, objects in message order.
struct Server_Raw_Sight_Info {
    std::vector<Raw_Ball_Info> ball;
    std::vector<Raw_Player_Info> player;
    std::vector<Raw_Field_Marker_Info> field_marker;
    std::vector<Raw_Line_Info> line;
};

// Field by field equality of visual records (every field, present or not;
// positions and angles exactly), for comparing the two visual scanners.
bool operator==(const Raw_SObject_Locational_Info& a, const Raw_SObject_Locational_Info& b);
bool operator==(const Raw_Ball_Info& a, const Raw_Ball_Info& b);
bool operator==(const Raw_Player_Info& a, const Raw_Player_Info& b);
bool operator==(const Raw_Field_Marker_Info& a, const Raw_Field_Marker_Info& b);
bool operator==(const Raw_Line_Info& a, const Raw_Line_Info& b);
bool operator==(const Server_Raw_Sight_Info& a, const Server_Raw_Sight_Info& b);

// One heard message that did not come from the referee.
struct Server_Raw_Audio_Info {
    enum Sender_Type {
        ST_Self = 0,
        ST_Player = 1,
        ST_Our_Online_Coach = 2,
        ST_Opponent_Online_Coach = 3
    };
    Angle direction;
    Sender_Type sender = ST_Self;
    std::string message;
};

// A player's type changed: "(change_player_type UNUM TYPE)" names a player
// of the agent's own team and its new type, "(change_player_type UNUM)" a
// player of the other team, whose type the server does not tell.
struct Server_Raw_Change_Player_Type_Info {
    S_Side side = S_Side::Unknown;
    int player_number = -1;
    int player_type = -1; // -1 when not told
};

// One referee decision.  `play_mode` is the mode the decision starts: the
// announced mode for One_of_Play_Modes, the restart that follows for a fault
// (a free kick or an indirect free kick for the other team), Paused after a
// penalty kick; Unknown when the decision leaves the mode as it is.
struct Server_Raw_Whistle_Info {
    Judgement_Type type = Judgement_Type::Unknown;
    Play_Mode play_mode = Play_Mode::Unknown;
    S_Side side = S_Side::Unknown;
    int player_number = -1;
    int score = 0;
};

// One body-sense message.
struct Server_Raw_Body_Info {
    View_Width v_width = View_Width::Unknown;
    View_Quality v_quality = View_Quality::Unknown;
    double stamina = 0;
    double effort = 0;
    bool have_speed_angle = false;
    double speed = 0;
    Angle speed_angle;
    Angle neck_angle;
    int n_kick = 0;
    int n_dash = 0;
    int n_turn = 0;
    int n_say = 0;
    int n_turn_neck = 0;
    int n_catch = 0;
    int n_move = 0;
    int n_change_view = 0;
};

// An error reply of the server.
struct Server_Raw_Error_Info {
    std::string error_message;
};

// The true state sent by a full-state server, in the agent's frame.
struct Server_Raw_Debug_Info {
    // The true state of one player.
    struct Player_Debug_Info {
        bool have_info = false;
        D2_Vector true_coordinate;
        D2_Vector true_velocity;
        Angle true_body_angle;
        Angle true_neck_angle;
        double true_stamina = 0;
        double true_effort = 0;
    };

    D2_Vector ball_true_coordinate;
    D2_Vector ball_true_velocity;
    Player_Debug_Info teammate[11];
    Player_Debug_Info opponent[11];
    Player_Debug_Info self;
};

// One parsed server message: its kind, cycle, text and content record.
class Server_Raw_Info {
public:
    enum Info_Type {
        Type_Unknown = 0,
        Type_Sight = 1,
        Type_Audio = 2,
        Type_Whistle = 3,
        Type_Body = 4,
        Type_OK = 5,
        Type_Error = 6,
        Type_No_Info = 7,
        Type_Server_Param = 8,
        Type_Player_Param = 9,
        Type_Player_Type = 10,
        Type_Debug = 11,
        Type_Change_Player_Type = 12,
        // The online coach's view of the whole field, "(see_global T ...)":
        // only its cycle is read.
        Type_Global_Sight = 13
    };

    Server_Raw_Info();

    void reset_info();
    void set_raw_message(const ref_count_ptr<const std::string>& mes);
    void set_time(long t);
    void set_sight_info(const ref_count_ptr<const Server_Raw_Sight_Info>& s);
    void set_audio_info(const ref_count_ptr<const Server_Raw_Audio_Info>& a);
    void set_whistle_info(const ref_count_ptr<const Server_Raw_Whistle_Info>& w);
    void set_body_info(const ref_count_ptr<const Server_Raw_Body_Info>& b);
    void set_error_info(const ref_count_ptr<const Server_Raw_Error_Info>& e);
    void set_server_param_info(const ref_count_ptr<const Server_Raw_Server_Param_Info>& p);
    void set_player_param_info(const ref_count_ptr<const Server_Raw_Player_Param_Info>& p);
    void set_player_type_info(const ref_count_ptr<const Server_Raw_Player_Type_Info>& p);
    void set_debug_info(const ref_count_ptr<const Server_Raw_Debug_Info>& d);
    void
    set_change_player_type_info(const ref_count_ptr<const Server_Raw_Change_Player_Type_Info>& c);
    void set_no_info();
    // A reply "(ok ...)" to a request, or the coach's global view of the
    // cycle set with set_time(): known kinds whose content is not read.
    void set_ok();
    void set_global_sight();

    const ref_count_ptr<const std::string>& raw_message() const { return raw_mes; }
    Info_Type type() const { return type_of_info; }
    long time() const { return time_of_info; }
    bool illegal() const { return type_of_info == Type_Unknown; }
    bool no_info() const { return type_of_info == Type_No_Info; }

    const ref_count_ptr<const Server_Raw_Sight_Info>& get_sight_info() const { return sight; }
    const ref_count_ptr<const Server_Raw_Audio_Info>& get_audio_info() const { return audio; }
    const ref_count_ptr<const Server_Raw_Whistle_Info>& get_whistle_info() const { return whistle; }
    const ref_count_ptr<const Server_Raw_Body_Info>& get_body_info() const { return body; }
    const ref_count_ptr<const Server_Raw_Error_Info>& get_error_info() const { return err; }
    const ref_count_ptr<const Server_Raw_Server_Param_Info>& get_server_param_info() const {
        return s_param;
    }
    const ref_count_ptr<const Server_Raw_Player_Param_Info>& get_player_param_info() const {
        return p_param;
    }
    const ref_count_ptr<const Server_Raw_Player_Type_Info>& get_player_type_info() const {
        return pl_type;
    }
    const ref_count_ptr<const Server_Raw_Debug_Info>& get_debug_info() const { return debug; }
    const ref_count_ptr<const Server_Raw_Change_Player_Type_Info>&
    get_change_player_type_info() const {
        return change_type;
    }

protected:
    Info_Type type_of_info;
    long time_of_info;
    ref_count_ptr<const std::string> raw_mes;
    ref_count_ptr<const Server_Raw_Sight_Info> sight;
    ref_count_ptr<const Server_Raw_Audio_Info> audio;
    ref_count_ptr<const Server_Raw_Whistle_Info> whistle;
    ref_count_ptr<const Server_Raw_Body_Info> body;
    ref_count_ptr<const Server_Raw_Error_Info> err;
    ref_count_ptr<const Server_Raw_Server_Param_Info> s_param;
    ref_count_ptr<const Server_Raw_Player_Param_Info> p_param;
    ref_count_ptr<const Server_Raw_Player_Type_Info> pl_type;
    ref_count_ptr<const Server_Raw_Debug_Info> debug;
    ref_count_ptr<const Server_Raw_Change_Player_Type_Info> change_type;
};
