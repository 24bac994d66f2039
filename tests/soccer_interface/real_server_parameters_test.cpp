// The recorded parameter messages, parsed and applied to the parameter set
// and the player-type table the way the agent applies them.
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "fixture_path.h"
#include "player_type_manager.h"
#include "sserver_message_translator.h"
#include "sserver_param.h"

namespace {

// Replays a recorded session into a parameter set and a type table, so that a test only has to
// construct it and read the results. The table's constructor is given the parameter set, and
// members are initialised in the order of their declaration, so param must stay declared before
// types.
struct Recorded {
    SServer_Param param;
    Player_Type_Manager types;
    // Counts the parameter messages that were applied. If the transcript cannot be opened, the
    // loop never runs and this stays 0, which the first test reports as a wrong count.
    int applied = 0;

    Recorded() : param(), types(param) {
        std::ifstream in(fixture_path("real_server/player.recv.txt"));
        std::string line;
        while (std::getline(in, line)) {
            // A new object for each line, so nothing parsed from one message can linger into the
            // next.
            Server_Raw_Info info;
            // The message is what follows the first tab. For a line without a tab, find gives
            // npos, adding 1 wraps to 0, and the whole line is parsed.
            SServer_Message_Translator::parse_message(
                &info,
                ref_count_ptr<const std::string>(new std::string(line.substr(line.find('\t') + 1))),
                S_Side_LR::Left_Side, "TestTeam", 1, true);
            switch (info.type()) {
            case Server_Raw_Info::Type_Server_Param:
                // Server and player parameters go to both the set and the table, so that the sets
                // the table derives for each type rest on the same values as param.
                param.overwrite_server_param(*info.get_server_param_info());
                types.register_server_param(info.get_server_param_info());
                ++applied;
                break;
            case Server_Raw_Info::Type_Player_Param:
                param.overwrite_player_param(*info.get_player_param_info());
                types.register_player_param(info.get_player_param_info());
                ++applied;
                break;
            case Server_Raw_Info::Type_Player_Type:
                // A type record goes to the table alone. Overwriting param with it would leave the
                // physics of the last type there in place of the server's own values.
                types.register_player_type(info.get_player_type_info());
                ++applied;
                break;
            default:
                break;
            }
        }
    }
};

TEST(Real_Server_Parameters, ParameterMessagesUpdateParametersAndPlayerTypes) {
    const Recorded r;
    // The 20 messages fit one server announcement, one player announcement and 18 type records
    // with the ids 0 to 17.
    EXPECT_EQ(20, r.applied);
    EXPECT_EQ(18, r.types.n_type());
    EXPECT_TRUE(r.types.valid());
    // An assertion that stops the test, because the next line dereferences the pointer.
    ASSERT_TRUE(static_cast<bool>(r.types.get_type(17)));
    EXPECT_EQ(17, r.types.get_type(17)->id);
    EXPECT_DOUBLE_EQ(0.6, r.types.get_type(0)->effort_min);
}

// What the public server announces, as the models see it.
TEST(Real_Server_Parameters, AnnouncedValuesReachTheAccessors) {
    const Recorded r;
    const SServer_Param& p = r.param;
    // One row for each accessor. Integer values are cast to double so that a single comparison
    // serves them all, and the name appears only in a failure report.
    struct Case {
        const char* name;
        double value;
        double announced;
    } const cases[] = {
        {"ball speed max", p.BALL_SPEED_MAX(), 3.0},
        {"ball accel max", p.BALL_ACCEL_MAX(), 2.7},
        {"ball decay", p.BALL_DECAY(), 0.94},
        {"ball size", p.BALL_SIZE(), 0.085},
        {"player speed max", p.PLAYER_SPEED_MAX(), 1.05},
        {"player accel max", p.PLAYER_ACCEL_MAX(), 1.0},
        {"player decay", p.PLAYER_DECAY(), 0.4},
        {"player size", p.PLAYER_SIZE(), 0.3},
        {"inertia moment", p.INERTIA_MOMENT(), 5.0},
        {"dash power rate", p.DASH_POWER_RATE(), 0.006},
        {"kick power rate", p.KICK_POWER_RATE(), 0.027},
        {"kickable margin", p.KICKABLE_MARGIN(), 0.7},
        {"kick rand", p.KICK_RAND(), 0.1},
        {"stamina max", p.STAMINA_MAX(), 8000.0},
        {"stamina inc max", p.STAMINA_INC_MAX(), 45.0},
        {"effort min", p.EFFORT_MIN(), 0.6},
        {"effort max", p.EFFORT_MAX(), 1.0},
        {"catch area length", p.CATCHABLE_AREA_L(), 1.2},
        {"catch area width", p.CATCHABLE_AREA_W(), 1.0},
        {"catch probability", p.CATCH_PROBABILITY(), 1.0},
        {"catch ban cycle", static_cast<double>(p.CATCH_BAN_CYCLE()), 5.0},
        {"goalie max moves", static_cast<double>(p.GOALIE_MAX_MOVES()), 2.0},
        {"offside active area", p.OFFSIDE_ACTIVE_AREA_SIZE(), 2.5},
        {"offside kick margin", p.OFFSIDE_KICK_MARGIN(), 9.15},
        {"visible distance", p.SHORT_SENSOR_LENGTH(), 3.0},
        {"audio cut distance", p.AUDIO_CUT_DIST(), 50.0},
        {"say message size", static_cast<double>(p.SAY_MESSAGE_LENGTH()), 10.0},
        {"half", p.half_time_step(), 3000.0},
        {"simulator step", static_cast<double>(p.SIMULATOR_STEP()), 100.0},
        {"goal width", p.GOAL_WIDTH(), 14.02},
        {"max neck angle", p.MAX_NECK_ANGLE().degree(), 90.0},
        // Not in the protocol-7 message: today's server executes no
        // backward dash.
        {"min dash power", p.MIN_DASH_POWER(), 0.0},
    };
    // A mismatch does not end the loop, so one run lists every accessor that disagrees.
    for (const Case& c : cases) {
        EXPECT_NEAR(c.value, c.announced, 1e-9) << c.name;
    }
    // Every type's set carries the server's parameters and its own physics.
    const SServer_Param& type_3 = r.types.param(3);
    // Type 3 shows both sources in one set: its decay of 0.315105 replaces the server's 0.4, while
    // the ball speed limit of 3.0 comes from the server message.
    EXPECT_EQ(3, type_3.player_type_id());
    EXPECT_DOUBLE_EQ(0.315105, type_3.PLAYER_DECAY());
    EXPECT_DOUBLE_EQ(59.3783, type_3.EXTRA_STAMINA());
    EXPECT_DOUBLE_EQ(3.0, type_3.BALL_SPEED_MAX());
    EXPECT_DOUBLE_EQ(50.0, r.types.param(0).EXTRA_STAMINA());
}

} // namespace
