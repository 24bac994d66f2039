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

TEST(Real_Server_Parameters, ParameterMessagesUpdateParametersAndPlayerTypes) {
    SServer_Param param;
    const double kick_power_rate = param.KICK_POWER_RATE();
    const double stamina_max = param.STAMINA_MAX();
    const double stamina_inc_max = param.STAMINA_INC_MAX();
    Player_Type_Manager types(param);
    std::ifstream in(fixture_path("real_server/player.recv.txt"));
    ASSERT_TRUE(in.good());
    std::string line;
    int applied = 0;
    while (std::getline(in, line)) {
        Server_Raw_Info info;
        SServer_Message_Translator::parse_message(
            &info,
            ref_count_ptr<const std::string>(new std::string(line.substr(line.find('\t') + 1))),
            S_Side_LR::Left_Side, "TestTeam", 1, true);
        switch (info.type()) {
        case Server_Raw_Info::Type_Server_Param:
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
            types.register_player_type(info.get_player_type_info());
            ++applied;
            break;
        default:
            break;
        }
    }
    EXPECT_EQ(20, applied);
    EXPECT_DOUBLE_EQ(0.027, param.KICK_POWER_RATE());
    EXPECT_DOUBLE_EQ(8000, param.STAMINA_MAX());
    EXPECT_DOUBLE_EQ(45, param.STAMINA_INC_MAX());
    EXPECT_EQ(18, types.n_type());
    EXPECT_TRUE(types.valid());
    ASSERT_TRUE(static_cast<bool>(types.get_type(17)));
    EXPECT_EQ(17, types.get_type(17)->id);
    EXPECT_DOUBLE_EQ(0.6, types.get_type(0)->effort_min);

    // The three values are process-wide: give the other tests their defaults back.
    param.overwrite_server_param(kick_power_rate, stamina_max, stamina_inc_max);
}

} // namespace
