// The stand-in world model that follows only the state of the game.
#include <gtest/gtest.h>

#include "game_state_recog.h"

namespace {

// Builds a message that holds one whistle and its time. The fields are filled through the raw
// pointer first, because set_whistle_info receives a pointer to const. The defaults let a
// judgement such as Time_Up be sent without a mode, side or score.
Server_Raw_Info whistle(long t, Judgement_Type::Type j, Play_Mode::Mode m = Play_Mode::Unknown,
                        S_Side::Side side = S_Side::Unknown, int score = 0) {
    Server_Raw_Whistle_Info* w = new Server_Raw_Whistle_Info();
    w->type = j;
    w->play_mode = m;
    w->side = side;
    w->score = score;
    Server_Raw_Info info;
    info.set_whistle_info(ref_count_ptr<const Server_Raw_Whistle_Info>(w));
    info.set_time(t);
    return info;
}

Server_Raw_Info body(long t) {
    Server_Raw_Info info;
    info.set_body_info(ref_count_ptr<const Server_Raw_Body_Info>(new Server_Raw_Body_Info()));
    info.set_time(t);
    return info;
}

class Game_State_Recog_Test : public ::testing::Test {
protected:
    // The constructor of recog receives the address of param, so param must stay declared before
    // it: members are initialised in declaration order.
    Game_State_Recog_Test() : recog(&param, registration()) {}

    static Game_Info registration() {
        Game_Info g;
        g.play_mode = Play_Mode::Before_Kick_Off;
        g.our_side = S_Side_LR::Left_Side;
        g.self_player_number = 3;
        return g;
    }
    // Asks for the snapshot on each call, so an expectation placed after update() reads what that
    // update left. Use the reference at once rather than keeping it across an update.
    const Field_Recog_Abstract::Game_State_Info& state() const {
        return recog.snapshot()->game_state;
    }

    SServer_Param param;
    Game_State_Recog recog;
    Time_Stamp now;
};

TEST_F(Game_State_Recog_Test, StartsFromTheRegistration) {
    EXPECT_FALSE(state().game_over_flag);
    EXPECT_EQ(Play_Mode::Before_Kick_Off, state().game_info.play_mode);
    EXPECT_EQ(3, state().game_info.self_player_number);
}

TEST_F(Game_State_Recog_Test, EndOfTheGameShowsAfterTheNextUpdate) {
    const Judgement_Type::Type ends[] = {Judgement_Type::Time_Up,
                                         Judgement_Type::Time_Up_Without_A_Team};
    for (Judgement_Type::Type j : ends) {
        // A fresh recogniser for each judgement keeps the flag set by the first from satisfying
        // the check on the second.
        Game_State_Recog r(&param, registration());
        r.register_info(whistle(3000, j), now);
        EXPECT_FALSE(r.snapshot()->game_state.game_over_flag);
        r.update();
        EXPECT_TRUE(r.snapshot()->game_state.game_over_flag);
    }
    // The end can also arrive as a plain change of play mode, which must set both the flag and the
    // mode.
    recog.register_info(whistle(3000, Judgement_Type::One_of_Play_Modes, Play_Mode::Time_Over),
                        now);
    recog.update();
    EXPECT_TRUE(state().game_over_flag);
    EXPECT_EQ(Play_Mode::Time_Over, state().game_info.play_mode);
}

TEST_F(Game_State_Recog_Test, FollowsPlayModesGoalsAndTime) {
    // Steps taken while the server clock stands still count as sub-steps.
    recog.register_info(body(0), now);
    recog.update();
    // Only the difference is checked: the second update has no new message, so the main step stays
    // 0 and the sub-step grows by one.
    const int sub = state().current_time.sub_step();
    recog.update();
    EXPECT_EQ(0, state().current_time.main_step());
    EXPECT_EQ(sub + 1, state().current_time.sub_step());

    recog.register_info(whistle(1, Judgement_Type::One_of_Play_Modes, Play_Mode::Play_On), now);
    recog.register_info(body(1), now);
    recog.update();
    EXPECT_EQ(Play_Mode::Play_On, state().game_info.play_mode);
    EXPECT_EQ(1, state().play_mode_start_time);
    EXPECT_EQ(SServer_Time(1), state().current_time);

    // The whistle carries Unknown as its mode, so Before_Kick_Off must follow from the goal
    // itself. The 1 belongs to the opponent's score, and ours stays 0.
    recog.register_info(
        whistle(40, Judgement_Type::Goal, Play_Mode::Unknown, S_Side::Opponent_Side, 1), now);
    recog.update();
    EXPECT_EQ(1, state().game_info.opponent_score);
    EXPECT_EQ(0, state().game_info.our_score);
    EXPECT_EQ(Play_Mode::Before_Kick_Off, state().game_info.play_mode);
    EXPECT_EQ(40, state().last_judgement_time);
    EXPECT_FALSE(state().game_over_flag);
}

} // namespace
