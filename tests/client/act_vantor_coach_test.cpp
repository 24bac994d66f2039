/*
 * Checks the exact text the coach writes to the trace stream in one decision cycle, and in places
 * that its command has no body action. Each test sets a world's play mode and player types, then
 * passes it to a shared helper that runs a fresh coach and returns the captured output.
 */
#include "act_vantor_coach.h"

#include "debugstream.h"
#include "hand_built_world.h"

#include <gtest/gtest.h>

namespace {

// Runs one cycle of the coach with the trace stream on and returns what it
// wrote there.
std::string one_cycle(Hand_Built_World& w, Soccer_Composite_Command* command) {
    Field_Recog_Interface f = w.view();
    Act_Vantor_Coach coach(f);
    Debug_Stream::dbg.inhibit(false);
    // Capture must start before get_command(), because only stdout text written from here until
    // GetCapturedStdout() is returned.
    testing::internal::CaptureStdout();
    *command = coach.get_command();
    std::string out = testing::internal::GetCapturedStdout();
    // The stream is shared by all tests, so it is silenced again before returning.
    Debug_Stream::dbg.inhibit(true);
    EXPECT_FALSE(coach.finished());
    return out;
}

TEST(Act_Vantor_Coach, ReportsTheDefaultTypeBeforeKickOff) {
    Hand_Built_World w(0);
    w.snap->game_state.game_info.play_mode = Play_Mode::Before_Kick_Off;
    Soccer_Composite_Command c;
    EXPECT_EQ(one_cycle(w, &c), "Act_Vantor_Coach::action()\nType 0\n speed max = 0\n\n");
    EXPECT_EQ(c.base_type(), Soccer_Command::No_Command_Command);
}

TEST(Act_Vantor_Coach, ReportsEveryAnnouncedType) {
    Hand_Built_World w(0);
    w.snap->game_state.game_info.play_mode = Play_Mode::Before_Kick_Off;
    Server_Raw_Player_Param_Info param{};
    param.player_types = 2;
    Player_Type_Manager& types = *w.snap->game_state.player_type;
    types.register_player_param(
        ref_count_ptr<const Server_Raw_Player_Param_Info>(new Server_Raw_Player_Param_Info(param)));
    for (int id = 0; id < 2; ++id) {
        Server_Raw_Player_Type_Info t{};
        t.id = id;
        // Id 0 gets 1.0 and id 1 gets 1.1, so a swapped or repeated type would change the expected
        // text.
        t.player_speed_max = 1.0 + 0.1 * id;
        types.register_player_type(
            ref_count_ptr<const Server_Raw_Player_Type_Info>(new Server_Raw_Player_Type_Info(t)));
    }
    Soccer_Composite_Command c;
    EXPECT_EQ(one_cycle(w, &c), "Act_Vantor_Coach::action()\n"
                                "Type 0\n speed max = 1\n\n"
                                "Type 1\n speed max = 1.1\n\n");
}

TEST(Act_Vantor_Coach, SilentWhileTypesAreMissingOrAfterKickOff) {
    Hand_Built_World before(0);
    before.snap->game_state.game_info.play_mode = Play_Mode::Before_Kick_Off;
    Server_Raw_Player_Param_Info param{};
    // Three types are announced but none is registered, so only the header line is expected, not
    // the default type 0.
    param.player_types = 3;
    before.snap->game_state.player_type->register_player_param(
        ref_count_ptr<const Server_Raw_Player_Param_Info>(new Server_Raw_Player_Param_Info(param)));
    Soccer_Composite_Command c;
    EXPECT_EQ(one_cycle(before, &c), "Act_Vantor_Coach::action()\n");

    // As in the first test no types are announced, so the play mode alone accounts for the absent
    // type 0.
    Hand_Built_World playing(0);
    playing.snap->game_state.game_info.play_mode = Play_Mode::Play_On;
    EXPECT_EQ(one_cycle(playing, &c), "Act_Vantor_Coach::action()\n");
    EXPECT_EQ(c.base_type(), Soccer_Command::No_Command_Command);
}

} // namespace
