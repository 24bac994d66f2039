// The world-model interface and the snapshot records it publishes.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "angle.h"
#include "field_momentary_info.h"
#include "game_info.h"
#include "player_type_manager.h"
#include "ref_count_ptr.h"
#include "server_raw_info.h"
#include "soccer_command.h"
#include "soccer_composite_command.h"
#include "sserver_param.h"
#include "sserver_time.h"
#include "time_stamp.h"

// Any component that keeps beliefs about the field: it is fed every parsed
// message and every sent command, updated once per decision step, and hands
// out immutable snapshots of its beliefs.
class Field_Recog_Abstract {
public:
    // Accuracy level of an object without any estimate; never decremented.
    static constexpr int32_t NO_INFO_ACCURACY = std::numeric_limits<int32_t>::min();

    // What is believed about the ball.
    struct Ball_Info {
        Region_Info coordinate;
        Region_Info velocity;
        SServer_Time last_coordinate_info_time;
        SServer_Time last_velocity_info_time;
        bool in_sight = false;
        int32_t coordinate_accuracy = NO_INFO_ACCURACY;
        int32_t velocity_accuracy = NO_INFO_ACCURACY;
    };

    // What is believed about one player.
    struct Player_Info {
        Region_Info coordinate;
        Region_Info velocity;
        Angle_Info body_angle;
        Angle_Info face_angle;
        SServer_Time last_info_time;
        int32_t coordinate_accuracy = NO_INFO_ACCURACY;
        int32_t velocity_accuracy = NO_INFO_ACCURACY;
    };

    // The agent's own body.
    struct Body_Info {
        View_Width_Info view_width;
        View_Quality_Info view_quality;
        Double_Info stamina;
        Double_Info effort;
        Double_Info speed;
        Angle_Info neck_angle;
        Angle_Info my_body_angle;
        Region_Info my_coordinate;
        Region_Info my_velocity;
        Server_Raw_Body_Info latest_body;
        SServer_Time last_info_time;
    };

    // The last visual message.
    struct Sight_Info {
        ref_count_ptr<const Server_Raw_Sight_Info> latest_sight;
        SServer_Time last_info_time;
    };

    // Play mode, score, time, the referee's last decision and the players'
    // types.
    struct Game_State_Info {
        bool game_over_flag;
        SServer_Time current_time;
        Game_Info game_info;
        int32_t play_mode_start_time;
        int32_t last_judgement_time;
        Server_Raw_Whistle_Info last_judgement;
        ref_count_ptr<Player_Type_Manager> player_type;
        // The play mode is the restart that the referee's last decision (a
        // fault) implies; the referee has not announced it yet, so the ball
        // is not in play.
        bool restart_pending;
        // Player type of each player, index uniform number - 1: everybody
        // starts with the default type 0; the server tells the types of our
        // team, while an opponent whose type changed has type -1 (unknown).
        std::array<int, 11> teammate_player_type;
        std::array<int, 11> opponent_player_type;

        explicit Game_State_Info(const SServer_Param& param);

        // The decision that started the current play mode, or an all-zero
        // record when the mode did not start with a referee decision.
        Server_Raw_Whistle_Info play_mode_start_reason() const;
    };

    // True state sent by a full-state server.
    struct Debug_Info {
        int32_t latest_debug_time = -1;
        ref_count_ptr<const Server_Raw_Debug_Info> latest_debug;
    };

    // Everything believed at one decision step.  Entry i of the named player
    // vectors is the player with uniform number i + 1.
    struct Field_Recog_Snapshot {
        const SServer_Param* sserver_param;
        Ball_Info ball;
        std::vector<Player_Info> teammate;
        std::vector<Player_Info> opponent;
        std::vector<Player_Info> unknown_teammate;
        std::vector<Player_Info> unknown_opponent;
        std::vector<Player_Info> unknown_player;
        Body_Info body;
        Sight_Info sight;
        Game_State_Info game_state;
        int our_team_goalie_number;
        int opponent_team_goalie_number;
        double offence_line;
        double defence_line;
        Debug_Info debug;

        explicit Field_Recog_Snapshot(const SServer_Param* param);
        Field_Recog_Snapshot(const Field_Recog_Snapshot&) = default;
        Field_Recog_Snapshot& operator=(const Field_Recog_Snapshot&) = default;
        virtual ~Field_Recog_Snapshot();
    };

    virtual ~Field_Recog_Abstract();
    // One parsed message and the local time at which it arrived.
    virtual void register_info(const Server_Raw_Info& info, const Time_Stamp& arrival);
    // A turn-neck command was sent.
    virtual void turn_neck_sent(const Angle& moment, const Time_Stamp& sent);
    // A body command was sent.
    virtual void base_command_sent(const Soccer_Command& command, const Time_Stamp& sent);
    // Computes the state of the current decision step.
    virtual void update();
    virtual ref_count_ptr<const Field_Recog_Snapshot> snapshot() const;
    // The object snapshot() would hand out now, without taking a share of
    // it, for a model that keeps its current snapshot until its next update
    // (the query interface asks for the snapshot at every accessor); null
    // when each call of snapshot() makes a new one.
    virtual const Field_Recog_Snapshot* current_snapshot() const;
    // The commands sent in the previous cycle, as far as they are known.
    virtual Soccer_Composite_Command previous_command() const;
};
