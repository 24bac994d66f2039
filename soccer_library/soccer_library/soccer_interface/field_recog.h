// The agent's world model: collects messages and sent commands between
// decision steps and turns them into one new snapshot per step.
#pragma once

#include <cstdint>

#include "angle.h"
#include "field_recog_abstract.h"
#include "ref_count_ptr.h"
#include "server_raw_info.h"
#include "soccer_command.h"
#include "soccer_composite_command.h"
#include "sserver_param.h"
#include "time_stamp.h"

class Sight_Info_Analyzer;

// The concrete world model.  Between steps it only buffers what arrives;
// update() predicts by the server's physics what was not observed, takes
// over what sight and body sense measured, marks every estimate with its
// accuracy level and publishes the result as an immutable snapshot.
class Field_Recog : public Field_Recog_Abstract {
public:
    // What arrived for one state: the last record of each kind with its
    // cycle and arrival time, and the commands sent.
    struct Info_Buffer {
        ref_count_ptr<const Server_Raw_Sight_Info> sight_info;
        ref_count_ptr<const Server_Raw_Body_Info> body_info;
        ref_count_ptr<const Server_Raw_Debug_Info> debug_info;
        int32_t info_time;
        int32_t sight_info_time;
        int32_t body_info_time;
        int32_t audio_info_time;
        int32_t whistle_info_time;
        int32_t debug_info_time;
        Time_Stamp sight_info_time_stamp;
        Time_Stamp body_info_time_stamp;
        Time_Stamp debug_info_time_stamp;
        bool turn_neck_sent;
        Angle turn_neck_moment;
        Time_Stamp turn_neck_time_stamp;
        Soccer_Command command;

        Info_Buffer();
    };

    // One complete belief of the world together with the messages and
    // commands collected for it.
    class Field_Recog_State : public Field_Recog_Abstract::Field_Recog_Snapshot {
    public:
        Info_Buffer buffer;

        static const double EPS;

        explicit Field_Recog_State(const SServer_Param* param);
        // Copies the beliefs and starts with a fresh buffer.
        Field_Recog_State(const Field_Recog_State& s);
        ~Field_Recog_State() override;

        void update_state(const Field_Recog_State& old_state, const SServer_Param& param,
                          const Soccer_Composite_Command& prev_com, bool true_view);

        // The view width and quality the body sense reports, which the
        // visual messages of the cycle follow.
        void update_view_mode(bool have_current_body_info);
        void update_stamina_effort(const Field_Recog_State& old_state, const SServer_Param& param,
                                   const Soccer_Composite_Command& prev_com,
                                   bool last_command_accepted, bool have_current_body_info);
        void update_speed(const Field_Recog_State& old_state, const SServer_Param& param,
                          const Soccer_Composite_Command& prev_com, bool last_command_accepted,
                          bool have_current_body_info);
        void update_neck_angle(const Field_Recog_State& old_state, const SServer_Param& param,
                               bool have_current_body_info, bool last_turn_neck_accepted);
        void update_body_angle(Sight_Info_Analyzer* sight_analyzer,
                               const Field_Recog_State& old_state, const SServer_Param& param,
                               const Soccer_Composite_Command& prev_com,
                               bool last_command_accepted);
        // True when the position was carried over by prediction.
        bool update_self_coordinate(Sight_Info_Analyzer* sight_analyzer,
                                    const Field_Recog_State& old_state,
                                    const Soccer_Composite_Command& prev_com,
                                    bool last_command_accepted);
        void update_self_velocity(const Field_Recog_State& old_state, const SServer_Param& param,
                                  bool have_current_body_info);
        void update_ball_coordinate_and_velocity(const Field_Recog_State& old_state,
                                                 const SServer_Param& param,
                                                 Sight_Info_Analyzer* sight_analyzer,
                                                 const Soccer_Composite_Command& prev_com);
        void update_player_coordinate(const Field_Recog_State& old_state,
                                      const SServer_Param& param,
                                      Sight_Info_Analyzer* sight_analyzer);
        void match_unknown_player(const Field_Recog_State& old_state, const SServer_Param& param);
        void update_offside();

    protected:
        // Carries the own position region over a cycle without localisation:
        // moved by the displacement the body sense implies, grown by its
        // uncertainty.
        void advance_self_coordinate(const Field_Recog_State& old_state,
                                     const Soccer_Composite_Command& prev_com);
        // A move of the agent over one cycle: the true move lies within
        // `margin` of `shift`.
        struct Displacement {
            D2_Vector shift;
            double margin;
        };
        // The body directions that the sensed velocity allows after a turn,
        // which leaves the velocity's direction alone but for the noise;
        // false when the body sense does not tell.
        bool body_range_from_velocity(const Field_Recog_State& old_state,
                                      const SServer_Param& param, Angle_Range* out) const;
        // The move the body sense implies.
        Displacement sensed_displacement() const;
        // The move the previous velocity and the last command imply.
        Displacement commanded_displacement(const Field_Recog_State& old_state,
                                            const Soccer_Composite_Command& prev_com) const;
        // The interval of one parameter of the agent's player type: the told
        // type's value, or while none was told, any announced type's or the
        // default.
        Double_Range possible_own(double Server_Raw_Player_Type_Info::*field,
                                  double default_value) const;
        // The region grown by the places to which the referee may move the
        // agent in the current play mode.
        D2_Region include_referee_moves(const D2_Region& region) const;
        // Where the referee puts the agent believed at `point`.
        D2_Vector include_referee_moves(const D2_Vector& point) const;
        // The circle around the spot of an opponents' set piece (or kick-off)
        // out of which the referee keeps the agent, and how far the spot may
        // be from its estimate; false when no such circle applies.
        bool clearing_circle(D2_Vector* spot, double* radius, double* margin) const;
        // Compares the estimate with the true-view record on the error stream
        // and the trace stream.
        void report_true_view_errors(const Server_Raw_Debug_Info& truth);
        // Replaces the estimates by the true-view record.
        void apply_true_view(const Server_Raw_Debug_Info& truth);
    };

protected:
    const SServer_Param* param;
    bool self_goalie_flag;
    bool true_view_flag;
    ref_count_ptr<Field_Recog_State> current_state;
    ref_count_ptr<Field_Recog_State> next_state;

    void register_whistle_info(const ref_count_ptr<Field_Recog_State>& state,
                               const ref_count_ptr<const Server_Raw_Whistle_Info>& w, long time);
    // Records a player's new type in the state's game state.
    void register_player_type_change(const ref_count_ptr<Field_Recog_State>& state,
                                     const Server_Raw_Change_Player_Type_Info& c);
    // The parameter set of the agent's own type in that state.
    static const SServer_Param& own_param(const Field_Recog_State& state);

public:
    Field_Recog(const SServer_Param* param, const Game_Info& game_info, bool self_goalie_flag,
                bool true_view_flag);
    ~Field_Recog() override;

    void register_info(const Server_Raw_Info& info, const Time_Stamp& time_stamp) override;
    void turn_neck_sent(const Angle& moment, const Time_Stamp& time_stamp) override;
    void base_command_sent(const Soccer_Command& command, const Time_Stamp& time_stamp) override;
    void update() override;
    ref_count_ptr<const Field_Recog_Snapshot> snapshot() const override;
    Soccer_Composite_Command previous_command() const override;
    // The dash powers the server executes, which no parameter message
    // announces (Player_Type_Manager::set_dash_power_range).
    void set_dash_power_range(double min_dash_power, double max_dash_power);

    // The agent's own physics: the server's parameters with its own player
    // type applied.
    virtual const SServer_Param& sserver_param() const;
    virtual const Ball_Info& ball_info() const;
    virtual const std::vector<Player_Info>& teammate_info() const;
    virtual const std::vector<Player_Info>& opponent_info() const;
    virtual const std::vector<Player_Info>& unknown_player_info() const;
    virtual const Body_Info& body_info() const;
    virtual const Sight_Info& sight_info() const;
    virtual const Game_State_Info& game_state_info() const;
    virtual const Debug_Info& debug_info() const;
};
