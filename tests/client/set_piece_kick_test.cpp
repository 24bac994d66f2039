#include "../basic_action/skill_scene.h"
#include "act_set_piece_kick.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The taker's one kick: a shot where a goal may come straight from the set
// piece, a pass to an open teammate, a cross near the opponents' goal line,
// a clearance otherwise.
TEST(Act_Set_Piece_Kick, Choose) {
    using Kick = Act_Set_Piece_Kick;
    const struct {
        const char* name;
        Play_Mode::Mode mode;
        D2_Vector ball;
        D2_Vector mate; // teammate 7; (0, 0): none
        Kick::Play expected;
    } cases[] = {
        {"free kick in front of goal", Play_Mode::Our_Free_Kick, {40, 0}, {}, Kick::Shot},
        {"indirect free kick there", Play_Mode::Our_Indirect_Free_Kick, {40, 0}, {}, Kick::Cross},
        {"indirect, a teammate open",
         Play_Mode::Our_Indirect_Free_Kick,
         {40, 0},
         {35, 10},
         Kick::Pass},
        {"kick-in, a teammate open", Play_Mode::Our_Kick_In, {0, -34}, {-5, -25}, Kick::Pass},
        {"kick-in, nobody", Play_Mode::Our_Kick_In, {0, -34}, {}, Kick::Clear},
        {"kick-off, a teammate open", Play_Mode::Our_Kick_Off, {0, 0}, {-2.65, 11.05}, Kick::Pass},
    };
    for (const auto& c : cases) {
        Skill_Scene s;
        s.w.teammate(1) = Hand_Built_World::Player_Info();
        s.w.snap->game_state.game_info.self_player_number = 10;
        s.f = Field_Recog_Interface(&s.w);
        s.w.self(c.ball - D2_Vector(0.5, 0.0), 0.0);
        s.w.ball(c.ball, D2_Vector(0.0, 0.0));
        s.w.snap->offence_line = std::max(c.ball.x(), 0.0);
        s.w.play_mode(c.mode);
        if (c.mate.r() > 0.0) {
            Hand_Built_World::place(&s.w.teammate(7), c.mate);
        }
        s.refresh();
        int receiver = -1;
        D2_Vector target;
        EXPECT_EQ(Kick::choose(s.f, &receiver, &target), c.expected) << c.name;
        if (c.expected == Kick::Pass) {
            EXPECT_EQ(receiver, 7) << c.name;
        }
    }
}

} // namespace
