/*
 * These tests drive a player type table through the three server announcements that feed it: the
 * server parameters, the player parameters with the number of types, and one record for each type.
 * The count sizes the table and the records fill it by id, in whatever order they come. From both,
 * the manager keeps a parameter set for each type, handed out by reference, so several tests hold
 * such a reference while they send further announcements and then read it again. Announcements
 * with an unusable count, id or null pointer must leave the table as it was.
 */
#include "player_type_manager.h"

#include <gtest/gtest.h>

typedef ref_count_ptr<const Server_Raw_Player_Type_Info> Type_Ptr;

// Sets the id and one recognisable speed, and leaves the other fields as the constructor made
// them. The speed shows later which record sits in a slot.
static Type_Ptr make_type(int id, double speed_max) {
    Server_Raw_Player_Type_Info* t = new Server_Raw_Player_Type_Info();
    t->id = id;
    t->player_speed_max = speed_max;
    return Type_Ptr(t);
}

static ref_count_ptr<const Server_Raw_Player_Param_Info> make_param(int player_types) {
    Server_Raw_Player_Param_Info* p = new Server_Raw_Player_Param_Info();
    p->player_types = player_types;
    return ref_count_ptr<const Server_Raw_Player_Param_Info>(p);
}

TEST(Player_Type_Manager, StartsWithOneZeroType) {
    const SServer_Param param;
    const Player_Type_Manager m(param);
    EXPECT_EQ(m.n_type(), 1);
    EXPECT_TRUE(m.valid());
    ASSERT_TRUE(m.get_type(0));
    EXPECT_EQ(m.get_type(0)->id, 0);
    EXPECT_EQ(m.get_type(0)->player_speed_max, 0.0);
    // Ids past the end and below zero give an empty pointer, so a caller can test the result
    // instead of checking the range first.
    EXPECT_FALSE(m.get_type(1));
    EXPECT_FALSE(m.get_type(-1));
}

TEST(Player_Type_Manager, FillsSlotsAsTypesArrive) {
    const SServer_Param param;
    Player_Type_Manager m(param);
    m.register_server_param(
        ref_count_ptr<const Server_Raw_Server_Param_Info>(new Server_Raw_Server_Param_Info()));
    // The count replaces the initial single type with three empty slots. The table is therefore
    // not valid, and id 0, which had a record before, is empty again.
    m.register_player_param(make_param(3));
    EXPECT_EQ(m.n_type(), 3);
    EXPECT_FALSE(m.valid());
    EXPECT_FALSE(m.get_type(0));

    m.register_player_type(make_type(2, 1.2));
    m.register_player_type(make_type(0, 1.0));
    m.register_player_type(make_type(3, 9.9));  // outside the table: ignored
    m.register_player_type(make_type(-1, 9.9)); // likewise
    // Four records have arrived, but only ids 2 and 0 fit a table of three. Slot 1 is still empty,
    // so validity depends on filled slots and not on the number of messages.
    EXPECT_FALSE(m.valid());
    m.register_player_type(make_type(1, 1.1));
    EXPECT_TRUE(m.valid());
    EXPECT_DOUBLE_EQ(m.get_type(2)->player_speed_max, 1.2);

    // A later type with a known id replaces the record.
    m.register_player_type(make_type(2, 1.15));
    EXPECT_DOUBLE_EQ(m.get_type(2)->player_speed_max, 1.15);

    // The same count again keeps the records; a different one empties.
    m.register_player_param(make_param(3));
    EXPECT_TRUE(m.valid());
    EXPECT_DOUBLE_EQ(m.get_type(1)->player_speed_max, 1.1);
    m.register_player_param(make_param(2));
    EXPECT_EQ(m.n_type(), 2);
    // Id 1 is inside the new table of two and had a record before. An empty pointer here shows
    // that a changed count drops the records rather than just cutting the table short.
    EXPECT_FALSE(m.get_type(1));
}

TEST(Player_Type_Manager, UnusableCountsFromTheServerAreIgnored) {
    const SServer_Param param;
    Player_Type_Manager m(param);
    // A negative count, a count one above the maximum and two null pointers come in turn. The
    // table must still hold its initial single type afterwards, so none of them may clear it on
    // the way to being refused.
    m.register_player_param(make_param(-5));
    m.register_player_param(make_param(Player_Type_Manager::MAX_PLAYER_TYPES + 1));
    m.register_player_param(ref_count_ptr<const Server_Raw_Player_Param_Info>());
    m.register_player_type(Type_Ptr());
    EXPECT_EQ(m.n_type(), 1);
    EXPECT_TRUE(m.valid());
}

TEST(Player_Type_Manager, ParameterSetsOfTheAnnouncedTypes) {
    const SServer_Param param;
    Player_Type_Manager m(param);
    // Before the server speaks every id gives the server's parameters.
    const SServer_Param& before = m.param(0);
    EXPECT_DOUBLE_EQ(before.PLAYER_DECAY(), SServer_Param::DEFAULT_PLAYER_DECAY);
    // The addresses are compared, not the values: ids outside the table, on either side, share one
    // fallback object.
    EXPECT_EQ(&m.param(5), &m.param(-1));

    Server_Raw_Server_Param_Info server;
    server.stamina_max = 8000.0;
    // The server's decay of 0.4 differs from the 0.45 in the type record below, so the value read
    // back tells which of the two announcements won.
    server.player_decay = 0.4;
    m.register_server_param(ref_count_ptr<const Server_Raw_Server_Param_Info>(
        new Server_Raw_Server_Param_Info(server)));
    m.register_player_param(make_param(3));
    Server_Raw_Player_Type_Info* t = new Server_Raw_Player_Type_Info();
    t->id = 2;
    t->player_speed_max = 1.05;
    t->stamina_inc_max = 42.0;
    t->player_decay = 0.45;
    t->inertia_moment = 6.0;
    t->dash_power_rate = 0.0055;
    t->player_size = 0.3;
    t->kickable_margin = 0.75;
    t->kick_rand = 0.15;
    t->extra_stamina = 80.0;
    t->effort_max = 0.88;
    t->effort_min = 0.48;
    m.register_player_type(Type_Ptr(t));

    // The reference is held across the next server announcement, so the manager must update this
    // set in place and not build a new one elsewhere.
    const SServer_Param& two = m.param(2);
    EXPECT_EQ(two.player_type_id(), 2);
    EXPECT_DOUBLE_EQ(two.PLAYER_DECAY(), 0.45);
    EXPECT_DOUBLE_EQ(two.KICKABLE_MARGIN(), 0.75);
    EXPECT_DOUBLE_EQ(two.STAMINA_MAX(), 8000.0);
    // Types not announced (yet) play with the server's parameters.
    EXPECT_EQ(m.param(1).player_type_id(), 0);
    EXPECT_DOUBLE_EQ(m.param(1).STAMINA_MAX(), 8000.0);
    EXPECT_DOUBLE_EQ(m.param(7).STAMINA_MAX(), 8000.0);
    // The earlier reference is still good and follows the announcements.
    EXPECT_DOUBLE_EQ(before.STAMINA_MAX(), 8000.0);

    // A later server announcement reaches every type's set; the reference
    // handed out stays the same object.
    Server_Raw_Server_Param_Info* later = new Server_Raw_Server_Param_Info(server);
    // Only the stamina limit changes in this copy, and its decay is still 0.4. Reading 0.45
    // afterwards shows that the type's own values are laid over the server's again after each
    // server announcement.
    later->stamina_max = 6000.0;
    m.register_server_param(ref_count_ptr<const Server_Raw_Server_Param_Info>(later));
    EXPECT_EQ(&m.param(2), &two);
    EXPECT_DOUBLE_EQ(two.STAMINA_MAX(), 6000.0);
    EXPECT_DOUBLE_EQ(two.PLAYER_DECAY(), 0.45);
}

// The dash power range, which no message announces, reaches every type's set
// and survives later announcements.
TEST(Player_Type_Manager, DashPowerRangeReachesEveryTypeAndStays) {
    const SServer_Param param;
    Player_Type_Manager m(param);
    m.register_player_param(make_param(2));
    m.register_player_type(make_type(1, 1.1));
    const SServer_Param& one = m.param(1);
    EXPECT_DOUBLE_EQ(one.MIN_DASH_POWER(), 0.0);

    m.set_dash_power_range(-100.0, 100.0);
    EXPECT_DOUBLE_EQ(one.MIN_DASH_POWER(), -100.0);
    EXPECT_DOUBLE_EQ(m.param(0).MIN_DASH_POWER(), -100.0);
    // This message and the type record after it both make the manager refresh parameter sets. The
    // range has to be carried over each time, or the minimum would fall back from -100 to 0.
    m.register_server_param(
        ref_count_ptr<const Server_Raw_Server_Param_Info>(new Server_Raw_Server_Param_Info()));
    m.register_player_type(make_type(0, 1.0));
    EXPECT_DOUBLE_EQ(one.MIN_DASH_POWER(), -100.0);
    EXPECT_DOUBLE_EQ(m.param(0).MIN_DASH_POWER(), -100.0);

    // An empty range is refused and changes nothing.
    m.set_dash_power_range(50.0, 10.0);
    EXPECT_DOUBLE_EQ(one.MIN_DASH_POWER(), -100.0);
    EXPECT_DOUBLE_EQ(one.MAX_DASH_POWER(), 100.0);
}
