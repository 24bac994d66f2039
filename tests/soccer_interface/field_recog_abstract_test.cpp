/*
 * Pins the starting values of the world model's data types and the few rules they carry. Defaults
 * must be recognisable as "nothing known", through invalid flags, -1 numbers and the lowest int as
 * accuracy, so that a reader does not take a zero for an observation. Further tests cover a table
 * shared between copied snapshots, the choice of the judgement that explains a play mode, and the
 * snapshot that the base model hands out.
 */
#include <gtest/gtest.h>

#include "field_recog_abstract.h"
#include "sserver_param.h"

namespace {

typedef Field_Recog_Abstract::Field_Recog_Snapshot Snapshot;

TEST(SServer_Time, DefaultAndComparison) {
    const SServer_Time none;
    EXPECT_EQ(none.main_step(), -1);
    EXPECT_EQ(none.sub_step(), 0);
    // Equality has to look at the sub step too: this time shares the main step -1 with the default
    // and differs in the sub step alone.
    SServer_Time sub;
    sub.set(-1, 1);
    EXPECT_NE(none, sub);
    EXPECT_EQ(SServer_Time(7), SServer_Time(7));
}

TEST(Field_Momentary_Info, DefaultsAreInvalid) {
    const Region_Info region;
    EXPECT_FALSE(region.valid());
    // The default point is the origin, yet the default region does not contain it, so an unset
    // position cannot pass for one at (0, 0).
    EXPECT_FALSE(region.region().in_region(0.0, 0.0));
    EXPECT_DOUBLE_EQ(region.point().x(), 0.0);
    EXPECT_FALSE(Angle_Info().valid());
    EXPECT_FALSE(Double_Info().valid());
    EXPECT_FALSE(View_Width_Info().valid());
    EXPECT_FALSE(View_Quality_Info().valid());

    Bool_Info flag;
    EXPECT_FALSE(flag.valid());
    // Assigning a value is enough to make the flag valid; no separate call is needed.
    flag = true;
    EXPECT_TRUE(flag.valid());
    EXPECT_TRUE(flag);

    Region_Info set(D2_Region(D2_Vector(1.0, 2.0)), D2_Vector(1.0, 2.0));
    EXPECT_TRUE(set.valid());
    EXPECT_TRUE(set.region().in_region(1.0, 2.0));
    set.reset();
    EXPECT_FALSE(set.valid());

    Double_Info stamina;
    // The order is minimum, maximum, then the point estimate within them.
    stamina.set(3000.0, 4000.0, 3500.0);
    EXPECT_TRUE(stamina.valid());
    EXPECT_DOUBLE_EQ(stamina.range().max(), 4000.0);
    EXPECT_DOUBLE_EQ(stamina.point(), 3500.0);
}

TEST(Field_Recog_Snapshot, DefaultsHoldNoInformation) {
    const SServer_Param param;
    const Snapshot s(&param);
    EXPECT_EQ(s.sserver_param, &param);
    // Spelled as a subtraction because 2147483648 does not fit a 32-bit int, so the direct literal
    // would have a wider type.
    EXPECT_EQ(s.ball.coordinate_accuracy, -2147483647 - 1);
    EXPECT_EQ(s.ball.velocity_accuracy, -2147483647 - 1);
    EXPECT_FALSE(s.ball.coordinate.valid());
    EXPECT_FALSE(s.ball.coordinate.region().in_region(0.0, 0.0));
    EXPECT_FALSE(s.ball.in_sight);
    // Asserted rather than expected, since an element is read by index below.
    ASSERT_EQ(s.teammate.size(), 11u);
    ASSERT_EQ(s.opponent.size(), 11u);
    EXPECT_EQ(s.teammate[3].coordinate_accuracy, Field_Recog_Abstract::NO_INFO_ACCURACY);
    // A player's last information dates from the default time, main step -1, which differs from
    // the game's starting time 0 checked below.
    EXPECT_EQ(s.teammate[3].last_info_time, SServer_Time());
    EXPECT_TRUE(s.unknown_player.empty());
    EXPECT_FALSE(s.game_state.game_over_flag);
    EXPECT_EQ(s.game_state.current_time, SServer_Time(0));
    EXPECT_EQ(s.game_state.game_info.play_mode, Play_Mode::Unknown);
    EXPECT_EQ(s.game_state.game_info.self_player_number, -1);
    EXPECT_EQ(s.game_state.play_mode_start_time, -1);
    EXPECT_EQ(s.game_state.last_judgement.type, Judgement_Type::Unknown);
    EXPECT_EQ(s.our_team_goalie_number, -1);
    EXPECT_EQ(s.opponent_team_goalie_number, -1);
    EXPECT_EQ(s.debug.latest_debug_time, -1);
    EXPECT_FALSE(s.debug.latest_debug);
    EXPECT_FALSE(s.sight.latest_sight);
}

// Copying a snapshot copies the handle to the table and not its contents. A type registered
// through one copy is therefore visible through the other, even though both snapshots are const
// here.
TEST(Field_Recog_Snapshot, CopiesShareThePlayerTypeTable) {
    const SServer_Param param;
    const Snapshot original(&param);
    const Snapshot copied(original);
    ref_count_ptr<Server_Raw_Player_Type_Info> type(new Server_Raw_Player_Type_Info());
    type->id = 0;
    type->player_speed_max = 1.2;
    copied.game_state.player_type->register_player_type(type);
    // Stops before the next line would dereference an empty pointer.
    ASSERT_TRUE(original.game_state.player_type->get_type(0));
    EXPECT_DOUBLE_EQ(original.game_state.player_type->get_type(0)->player_speed_max, 1.2);
}

// A judgement explains the play mode if it came in the cycle the mode started, or one cycle
// earlier if it was an offside. With start 100, an offside at 99 counts, a foul at 99 does not,
// and an offside at 98 is too old.
TEST(Game_State_Info, PlayModeStartReason) {
    const SServer_Param param;
    const struct {
        int start;
        int judgement_time;
        Judgement_Type::Type judgement;
        bool reported;
    } cases[] = {
        {100, 99, Judgement_Type::Offside, true},  // free kick follows the offside call
        {100, 99, Judgement_Type::Foul, false},    // only offside is followed by a cycle
        {100, 100, Judgement_Type::Foul, true},    // same cycle: whatever its kind
        {100, 100, Judgement_Type::Goal, true},    //
        {100, 98, Judgement_Type::Offside, false}, // too old
        {-1, -1, Judgement_Type::Unknown, true},   // nothing yet: the all-zero record
    };
    for (const auto& c : cases) {
        Field_Recog_Abstract::Game_State_Info g(param);
        g.play_mode_start_time = c.start;
        g.last_judgement_time = c.judgement_time;
        g.last_judgement.type = c.judgement;
        // The number 7 marks the stored record, as a blank one has -1. In the last row both times
        // are -1 and therefore equal, so the record is returned; its type is Unknown either way
        // and the number alone tells the two apart.
        g.last_judgement.player_number = 7;
        const Server_Raw_Whistle_Info reason = g.play_mode_start_reason();
        if (c.reported) {
            EXPECT_EQ(reason.type, c.judgement) << c.start << " " << c.judgement_time;
            EXPECT_EQ(reason.player_number, 7);
        } else {
            EXPECT_EQ(reason.type, Judgement_Type::Unknown) << c.start << " " << c.judgement_time;
            EXPECT_EQ(reason.player_number, -1);
        }
    }
}

// The base model works without any setup: after update it gives a full snapshot with both teams of
// 11 and a parameter object, though none was passed in, and reports that no command was sent
// before.
TEST(Field_Recog_Abstract, BaseModelHandsOutDefaultSnapshots) {
    Field_Recog_Abstract model;
    model.update();
    const ref_count_ptr<const Snapshot> s = model.snapshot();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->teammate.size(), 11u);
    EXPECT_EQ(s->opponent.size(), 11u);
    EXPECT_NE(s->sserver_param, nullptr);
    EXPECT_EQ(model.previous_command().base_type(), Soccer_Command::No_Command_Command);
}

} // namespace
