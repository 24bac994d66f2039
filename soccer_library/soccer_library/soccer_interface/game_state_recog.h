// A world model that follows only the state of the game.
#pragma once

#include "field_recog_abstract.h"
#include "game_info.h"
#include "ref_count_ptr.h"
#include "server_raw_info.h"
#include "sserver_param.h"
#include "time_stamp.h"

// A world model that keeps only the play mode, the score, the simulation time
// and the end of the game, all from the referee and the message times.  It
// lets the agent run its main loop before it has a full world model.
class Game_State_Recog : public Field_Recog_Abstract {
public:
    Game_State_Recog(const SServer_Param* param, const Game_Info& g_info);
    ~Game_State_Recog() override;

    void register_info(const Server_Raw_Info& info, const Time_Stamp& stamp) override;
    void update() override;
    ref_count_ptr<const Field_Recog_Snapshot> snapshot() const override;

private:
    ref_count_ptr<Field_Recog_Snapshot> current_state;
    ref_count_ptr<Field_Recog_Snapshot> next_state;
    // The largest cycle of any timed message since the last update.
    long info_time;
};
