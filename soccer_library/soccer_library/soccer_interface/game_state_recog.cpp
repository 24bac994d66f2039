/*
 * Follows the referee's whistles and the message times in a pair of snapshots. register_info
 * writes only into the pending one; update stamps it with a time, publishes it as the current one
 * and clones it as the next working copy. A message therefore shows through snapshot only after
 * the following update, and score and play mode carry over from cycle to cycle until a whistle
 * changes them.
 */
#include "game_state_recog.h"

Game_State_Recog::Game_State_Recog(const SServer_Param* param, const Game_Info& g_info)
    : current_state(new Field_Recog_Snapshot(param)), next_state(), info_time(-1) {
    current_state->game_state.game_info = g_info;
    current_state->game_state.play_mode_start_time = 0;
    next_state = ref_count_ptr<Field_Recog_Snapshot>(new Field_Recog_Snapshot(*current_state));
}

Game_State_Recog::~Game_State_Recog() {}

void Game_State_Recog::register_info(const Server_Raw_Info& info, const Time_Stamp&) {
    switch (info.type()) {
    case Server_Raw_Info::Type_Whistle: {
        const ref_count_ptr<const Server_Raw_Whistle_Info> w = info.get_whistle_info();
        if (w) {
            Game_State_Info& g = next_state->game_state;
            const Judgement_Type::Type j = w->type;
            if (j == Judgement_Type::Time_Up || j == Judgement_Type::Time_Up_Without_A_Team ||
                (j == Judgement_Type::One_of_Play_Modes && w->play_mode == Play_Mode::Time_Over)) {
                g.game_over_flag = true;
            }
            if (j == Judgement_Type::One_of_Play_Modes) {
                g.game_info.play_mode = w->play_mode;
                g.play_mode_start_time = info.time();
            } else {
                // A play mode announcement leaves the last judgement alone; the other judgements
                // replace it.
                g.last_judgement = *w;
                g.last_judgement_time = info.time();
                if (j == Judgement_Type::Goal) {
                    if (w->side == S_Side::Our_Side) {
                        // The score is assigned, not added up, so a repeated goal message does not
                        // count twice.
                        g.game_info.our_score = w->score;
                    } else {
                        g.game_info.opponent_score = w->score;
                    }
                    g.game_info.play_mode = Play_Mode::Before_Kick_Off;
                    g.play_mode_start_time = info.time();
                }
            }
        }
        break;
    }
    case Server_Raw_Info::Type_Sight:
    case Server_Raw_Info::Type_Audio:
    case Server_Raw_Info::Type_Body:
    case Server_Raw_Info::Type_Debug:
        break;
    default:
        return;
    }
    // A late message with an older time must not move the clock back.
    if (info.time() > info_time) {
        info_time = info.time();
    }
}

void Game_State_Recog::update() {
    SServer_Time& t = next_state->game_state.current_time;
    // info_time survives an update, so without a newer cycle the sub-step grows instead: after
    // (10, 0) a second update gives (10, 1), and a message of cycle 11 then leads to (11, 0).
    if (info_time != current_state->game_state.current_time.main_step()) {
        t.set(info_time, 0);
    } else {
        t.set(current_state->game_state.current_time.main_step(),
              current_state->game_state.current_time.sub_step() + 1);
    }
    current_state = next_state;
    next_state = ref_count_ptr<Field_Recog_Snapshot>(new Field_Recog_Snapshot(*current_state));
}

ref_count_ptr<const Field_Recog_Abstract::Field_Recog_Snapshot> Game_State_Recog::snapshot() const {
    return current_state;
}
