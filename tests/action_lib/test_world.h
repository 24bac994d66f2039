// A world model for action tests whose simulation time is set by hand.
#pragma once

#include "field_recog_abstract.h"
#include "field_recog_interface.h"
#include "ref_count_ptr.h"
#include "sserver_param.h"

// Hands out a snapshot whose only content of interest is the current time.
class Test_World : public Field_Recog_Abstract {
public:
    explicit Test_World(long step) : state(new Field_Recog_Snapshot(&param)) {
        state->game_state.game_info.self_player_number = 1;
        set_step(step);
    }

    void set_step(long step) {
        ref_count_ptr<Field_Recog_Snapshot> next(new Field_Recog_Snapshot(*state));
        next->game_state.current_time = SServer_Time(step);
        state = next;
    }

    ref_count_ptr<const Field_Recog_Snapshot> snapshot() const override { return state; }

private:
    SServer_Param param;
    ref_count_ptr<Field_Recog_Snapshot> state;
};
