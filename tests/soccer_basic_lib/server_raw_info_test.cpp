/*
 * Checks the holder for one parsed server message and the defaults of the records around it.
 * Storing a record also sets the message type, and resetting drops the records but leaves time and
 * raw text in place. Records are handed over as reference-counted pointers to const.
 */
#include "server_raw_info.h"

#include <gtest/gtest.h>
#include <string>

#include "game_info.h"
#include "sserver_time.h"

namespace {

TEST(Server_Raw_Info, RecordsSetTheTypeAndResetKeepsTimeAndText) {
    Server_Raw_Info info;
    EXPECT_TRUE(info.illegal());
    EXPECT_EQ(0, info.time());
    ASSERT_TRUE(static_cast<bool>(info.raw_message()));
    EXPECT_TRUE(info.raw_message()->empty());

    info.set_raw_message(ref_count_ptr<const std::string>(new std::string("(see 3)")));
    info.set_time(3);
    info.set_sight_info(ref_count_ptr<const Server_Raw_Sight_Info>(new Server_Raw_Sight_Info()));
    EXPECT_EQ(Server_Raw_Info::Type_Sight, info.type());
    // The type follows the record stored last, while the sight record stored before stays
    // readable.
    info.set_body_info(ref_count_ptr<const Server_Raw_Body_Info>(new Server_Raw_Body_Info()));
    EXPECT_EQ(Server_Raw_Info::Type_Body, info.type());
    EXPECT_TRUE(static_cast<bool>(info.get_sight_info()));

    info.reset_info();
    EXPECT_TRUE(info.illegal());
    EXPECT_FALSE(static_cast<bool>(info.get_sight_info()));
    EXPECT_FALSE(static_cast<bool>(info.get_body_info()));
    EXPECT_EQ(3, info.time());
    EXPECT_EQ("(see 3)", *info.raw_message());

    info.set_error_info(ref_count_ptr<const Server_Raw_Error_Info>(new Server_Raw_Error_Info()));
    // Marking the message as carrying no information also drops the error record just stored.
    info.set_no_info();
    EXPECT_TRUE(info.no_info());
    EXPECT_FALSE(static_cast<bool>(info.get_error_info()));
}

TEST(Server_Raw_Info, RecordDefaults) {
    Server_Raw_Whistle_Info w;
    EXPECT_EQ(Judgement_Type::Unknown, w.type);
    EXPECT_EQ(Play_Mode::Unknown, w.play_mode);
    EXPECT_EQ(S_Side::Unknown, w.side);
    EXPECT_EQ(-1, w.player_number);
    EXPECT_EQ(0, w.score);

    // Both start out alike, so the player number alone makes them differ and then agree again.
    SObject_Player_Identifier a, b;
    b.player_number = 3;
    EXPECT_FALSE(a == b);
    a.player_number = 3;
    EXPECT_TRUE(a == b);

    Game_Info g;
    EXPECT_EQ(Play_Mode::Unknown, g.play_mode);
    EXPECT_EQ(S_Side_LR::Unknown, g.our_side);
    EXPECT_EQ(-1, g.self_player_number);

    EXPECT_EQ(SServer_Time(-1), SServer_Time());
    SServer_Time t;
    // Keeps the default first part, -1, so the second part alone has to make the times unequal.
    t.set(-1, 1);
    EXPECT_NE(SServer_Time(), t);
}

} // namespace
