// What registration tells the agent about the game.
#pragma once

#include "s_basic.h"

// The play mode, score, side and uniform number known from registration.
struct Game_Info {
    Play_Mode play_mode = Play_Mode::Unknown;
    int our_score = 0;
    int opponent_score = 0;
    S_Side_LR our_side = S_Side_LR::Unknown;
    int self_player_number = -1;
};
