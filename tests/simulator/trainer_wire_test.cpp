// The trainer's channel over UDP: registration and answers on the trainer's
// own port, a second trainer, strangers, and the choice of the port.
#include "sim_udp_support.h"

#include <gtest/gtest.h>

namespace {

Sim_Config coach_mode_config() {
    Sim_Config c;
    c.kick_off_wait = -1;
    c.coach_mode = 1;
    c.speed = 5;
    return c;
}

TEST(Sim_Trainer_Wire, TheTrainerIsServedOnItsOwnPort) {
    Running_Server sim(coach_mode_config());
    ASSERT_NE(sim.trainer_port(), 0);
    Test_Peer player;
    Arrival a;
    player.send(sim.port(), "(init TestTeam (version 7.08))");
    ASSERT_TRUE(player.expect("(init l 1 ", a));

    // Answers come from the trainer's port itself, each one message with its
    // NUL, "(init ok)" first and the parameter messages after it.
    Test_Peer trainer;
    trainer.send(sim.trainer_port(), "(init (version 7))");
    ASSERT_TRUE(trainer.expect("(init ok)", a));
    EXPECT_EQ(a.port, sim.trainer_port());
    EXPECT_EQ(a.raw, "(init ok)" + std::string(1, '\0'));
    for (const std::string& message : coach_mode_config().parameter_messages()) {
        ASSERT_TRUE(trainer.expect("(", a));
        EXPECT_EQ(a.text, message);
    }
    trainer.send(sim.trainer_port(), "(look)");
    ASSERT_TRUE(trainer.expect("(ok look ", a, sim.trainer_port()));
    EXPECT_EQ(a.text, "(ok look 0 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0) "
                      "((p \"TestTeam\" 1) -3 -37 0 0 0 0))");

    // A second trainer is refused; the first one stays served.  Strangers'
    // commands are not taken.
    Test_Peer second;
    second.send(sim.trainer_port(), "(init (version 7))");
    ASSERT_TRUE(second.expect("(error ", a));
    EXPECT_EQ(a.text, "(error no_more_trainer)");
    second.send(sim.trainer_port(), "(change_mode play_on)");
    ASSERT_TRUE(second.expect("(error ", a));
    EXPECT_EQ(a.text, "(error unknown_command)");
    trainer.send(sim.trainer_port(), "(eye on)(ear on)");
    ASSERT_TRUE(trainer.expect("(ok eye on)", a));
    ASSERT_TRUE(trainer.expect("(ok ear on)", a));
    ASSERT_TRUE(trainer.expect("(see_global 0 ", a));

    trainer.send(sim.trainer_port(), "(move (player TestTeam 1) -10 0 90)");
    ASSERT_TRUE(trainer.expect("(ok move)", a));
    trainer.send(sim.trainer_port(), "(change_mode play_on)");
    ASSERT_TRUE(trainer.expect("(hear referee 0 play_on)", a));
    ASSERT_TRUE(trainer.expect("(ok change_mode)", a));
    ASSERT_TRUE(player.expect("(hear 0 referee play_on)", a));
    ASSERT_TRUE(trainer.expect("(see_global 1 ", a));
    EXPECT_NE(a.text.find("((p \"TestTeam\" 1) -10 0 0 0 90 0)"), std::string::npos) << a.text;

    // After the first trainer's goodbye the second one may register.
    trainer.send(sim.trainer_port(), "(bye)");
    second.send(sim.trainer_port(), "(init (version 7))");
    ASSERT_TRUE(second.expect("(init ok)", a));
    second.send(sim.trainer_port(), "(team_names)");
    ASSERT_TRUE(second.expect("(ok team_names ", a));
    EXPECT_EQ(a.text, "(ok team_names (team l TestTeam))\n");
}

TEST(Sim_Trainer_Wire, ThePortFollowsThePlayersPortUnlessGiven) {
    // The default (players' port + 1) is skipped with a warning when it is
    // taken; a port given explicitly must be free.
    Udp_Socket players_probe;
    std::string error;
    ASSERT_TRUE(players_probe.open("127.0.0.1", 0, error)) << error;
    const int players_port = players_probe.local_port();
    players_probe.close();
    Udp_Socket taken;
    const bool holding = taken.open("127.0.0.1", players_port + 1, error);

    Sim_Config config;
    config.players_port = players_port;
    config.coach_port = 0;
    Sim_Server defaulted(config);
    ASSERT_TRUE(defaulted.open(error)) << error;
    if (holding) {
        EXPECT_EQ(defaulted.trainer_port(), 0);
    }

    config.players_port = 0;
    config.trainer_port = taken.is_open() ? taken.local_port() : players_port + 1;
    Sim_Server explicit_port(config);
    if (holding) {
        EXPECT_FALSE(explicit_port.open(error));
    }
}

} // namespace
