/*
 * Supplies the default behaviour of the world-model interface and the starting values of the
 * records it publishes. The default model drops the messages and commands it is told of, and its
 * update() changes nothing. Its snapshot() therefore builds a fresh, belief-free snapshot on each
 * call, while a model that keeps beliefs overrides these methods.
 */
#include "field_recog_abstract.h"

namespace {
// Parameters of the snapshots handed out by a model that keeps no state.
const SServer_Param& dummy_sserver_param() {
    // Static because snapshots keep this object's address after the call returns.
    static const SServer_Param param;
    return param;
}
} // namespace

constexpr int32_t Field_Recog_Abstract::NO_INFO_ACCURACY;

Field_Recog_Abstract::Game_State_Info::Game_State_Info(const SServer_Param& param)
    : game_over_flag(false), current_time(0), game_info(), play_mode_start_time(-1),
      last_judgement_time(-1), last_judgement(), player_type(new Player_Type_Manager(param)),
      restart_pending(false), teammate_player_type(), opponent_player_type() {
    teammate_player_type.fill(0);
    opponent_player_type.fill(0);
}

Server_Raw_Whistle_Info Field_Recog_Abstract::Game_State_Info::play_mode_start_reason() const {
    // Before any decision both times are -1 and count as equal, which returns the still empty
    // last_judgement.
    const bool same_cycle = play_mode_start_time == last_judgement_time;
    // The server announces the free kick one cycle after the offside call.
    const bool after_offside = last_judgement.type == Judgement_Type::Offside &&
                               play_mode_start_time == last_judgement_time + 1;
    // An offside called at 120 explains a mode started at 120 or 121; another decision at 120
    // explains only 120.
    if (same_cycle || after_offside) {
        return last_judgement;
    }
    return Server_Raw_Whistle_Info();
}

// `param` must not be null, as game_state dereferences it, and must outlive the snapshot, which
// stores only the pointer.
Field_Recog_Abstract::Field_Recog_Snapshot::Field_Recog_Snapshot(const SServer_Param* param)
    : sserver_param(param), ball(), teammate(11), opponent(11), unknown_teammate(),
      unknown_opponent(), unknown_player(), body(), sight(), game_state(*param),
      our_team_goalie_number(-1), opponent_team_goalie_number(-1), offence_line(0.0),
      defence_line(0.0), debug() {}

Field_Recog_Abstract::Field_Recog_Snapshot::~Field_Recog_Snapshot() = default;

Field_Recog_Abstract::~Field_Recog_Abstract() = default;

void Field_Recog_Abstract::register_info(const Server_Raw_Info&, const Time_Stamp&) {}

void Field_Recog_Abstract::turn_neck_sent(const Angle&, const Time_Stamp&) {}

void Field_Recog_Abstract::base_command_sent(const Soccer_Command&, const Time_Stamp&) {}

void Field_Recog_Abstract::update() {}

ref_count_ptr<const Field_Recog_Abstract::Field_Recog_Snapshot>
Field_Recog_Abstract::snapshot() const {
    return ref_count_ptr<const Field_Recog_Snapshot>(
        new Field_Recog_Snapshot(&dummy_sserver_param()));
}

const Field_Recog_Abstract::Field_Recog_Snapshot* Field_Recog_Abstract::current_snapshot() const {
    // Null, because a snapshot made here would have no owner to keep it alive.
    return nullptr;
}

Soccer_Composite_Command Field_Recog_Abstract::previous_command() const {
    return Soccer_Composite_Command::No_Command();
}
