// The full-state message: its exact form, its place among the messages of a
// cycle and who receives it.
#include "core/sim_full_state.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a world by hand, with one active player in each team, and checks the message text
// character by character. Slots left inactive must not appear, so only l_2 and r_11 are listed.
TEST(Sim_Full_State, FormatQuantisationAndAbsoluteFrame) {
    Sim_World world;
    // These values exercise the rounding. Positions and velocities go to 0.001, so 10.12345
    // becomes 10.123 and 0.0006 becomes 0.001, while -0.0004 must print as a plain 0 without a
    // minus sign.
    world.ball.pos = Sim_Vec(10.12345, -0.0004);
    world.ball.vel = Sim_Vec(-1.5, 0.0006);
    Sim_Player& l2 = world.players[Sim_World::slot(0, 2)];
    l2.active = true;
    l2.side = 0;
    l2.unum = 2;
    l2.pos = Sim_Vec(-3.14159, 7.5);
    l2.vel = Sim_Vec(0.01049, -0.2);
    l2.body = -123.45678;
    l2.neck = 45;
    // Stamina is written as a whole number, 7345.5 giving 7346, whereas effort keeps four
    // decimals, 0.876543 giving 0.8765.
    l2.stamina = 7345.5;
    l2.effort = 0.876543;
    l2.recovery = 0.5;
    Sim_Player& r11 = world.players[Sim_World::slot(1, 11)];
    r11.active = true;
    r11.side = 1;
    r11.unum = 11;
    r11.goalie = true;
    r11.pos = Sim_Vec(50, 0);
    r11.body = 180;
    r11.neck = -90;
    r11.stamina = 8000;
    r11.effort = 1;
    r11.recovery = 1;
    // Differs from l2's view mode, which stays at its defaults, so the two messages can show whose
    // mode is written. The message puts quality before width: "low narrow".
    r11.view_width = Sim_View_Width::narrow;
    r11.view_quality = Sim_View_Quality::low;
    const int score[2] = {2, 1};

    // Both sides read the same absolute numbers; only the view mode is the
    // recipient's own.
    std::string left;
    sim_append_full_state(left, 1234, "free_kick_r", score, world, l2);
    EXPECT_EQ(left, "(fullstate 1234 (pmode free_kick_r) (vmode high normal) (score 2 1) "
                    "(ball 10.123 0 -1.5 0.001) "
                    "(l_2 -3.142 7.5 0.01 -0.2 -123.457 45 7346 0.8765 0.5) "
                    "(r_11 50 0 0 0 180 -90 8000 1 1))");
    std::string right;
    sim_append_full_state(right, 1234, "free_kick_r", score, world, r11);
    EXPECT_EQ(right.find("(fullstate 1234 (pmode free_kick_r) (vmode low narrow) (score"), 0u);
    // From the score onwards both texts must be identical: nothing is mirrored for the right team.
    EXPECT_EQ(right.substr(right.find("(score")), left.substr(left.find("(score")));
}

struct Full_State_Match : ::testing::Test {
    Sim_Config config;
    std::unique_ptr<Sim_Match> match;

    // Must run before a test touches the match, which is null until then. The options are set
    // first because the match is constructed from the config.
    void start(bool left, bool right) {
        config.kick_off_wait = -1;
        config.full_state[0] = left;
        config.full_state[1] = right;
        match.reset(new Sim_Match(config));
    }
};

TEST_F(Full_State_Match, NewPlayerBeforeKickOff) {
    start(true, false);
    const int player = join(*match, "TestTeam");
    // Discards what the join itself produced, so that the count below covers just the one cycle.
    drain(*match, player);
    run_cycles(*match, 1);
    const std::vector<std::string> full = with_head(drain(*match, player), "(fullstate ");
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0], "(fullstate 0 (pmode before_kick_off) (vmode high normal) (score 0 0) "
                       "(ball 0 0 0 0) (l_1 -3 -37 0 0 0 0 8000 1 1))");
}

// Collects the messages tick by tick, since the order within one tick is what matters. The totals
// at the end also catch a message that is missing or sent twice, which the positions alone could
// hide.
TEST_F(Full_State_Match, OncePerCycleAfterTheBodySensorAndBeforeTheSee) {
    start(true, true);
    const int left = join(*match, "Left");
    const int right = join(*match, "Right");
    const int coach = join(*match, "Left", false, true);
    match->take_outbox();
    int full_states[2] = {0, 0};
    int sees[2] = {0, 0};
    for (int tick = 0; tick < 60; ++tick) {
        match->tick();
        const std::vector<Sim_Outgoing> sent = match->take_outbox();
        for (int k = 0; k < 2; ++k) {
            const int id = k == 0 ? left : right;
            std::vector<std::string> texts;
            for (const Sim_Outgoing& o : sent) {
                // The coach belongs to a team with the option on, yet must receive no full state.
                if (o.client == coach) {
                    EXPECT_NE(o.text.compare(0, 11, "(fullstate "), 0);
                }
                if (o.client == id)
                    texts.push_back(o.text);
            }
            // In a tick with a step: sense_body, then the full state, then
            // any visual message.
            std::size_t body = texts.size(), full = texts.size(), see = texts.size();
            for (std::size_t i = 0; i < texts.size(); ++i) {
                if (texts[i].compare(0, 12, "(sense_body ") == 0)
                    body = i;
                if (texts[i].compare(0, 11, "(fullstate ") == 0) {
                    full = i;
                    ++full_states[k];
                }
                if (texts[i].compare(0, 5, "(see ") == 0) {
                    see = i;
                    ++sees[k];
                }
            }
            // Both messages are present or both are absent. A see may also come in a tick without
            // them, and then there is no order to check.
            EXPECT_EQ(full != texts.size(), body != texts.size()) << "tick " << tick;
            if (full != texts.size()) {
                EXPECT_LT(body, full);
                if (see != texts.size()) {
                    EXPECT_LT(full, see);
                }
            }
        }
    }
    // Six in 60 ticks means one step every ten ticks; four sees in the same span average one per
    // 15 ticks.
    EXPECT_EQ(full_states[0], 6);
    EXPECT_EQ(full_states[1], 6);
    EXPECT_EQ(sees[0], 4);
}

TEST_F(Full_State_Match, OnlyTheTeamThatAskedForIt) {
    start(false, true);
    const int left = join(*match, "Left");
    const int right = join(*match, "Right");
    match->take_outbox();
    run_cycles(*match, 1);
    std::vector<int> receivers;
    for (const Sim_Outgoing& o : match->take_outbox())
        if (o.text.compare(0, 11, "(fullstate ") == 0)
            receivers.push_back(o.client);
    // Comparing the whole list also rules out a second copy to the right player, not just one to
    // the left.
    EXPECT_EQ(receivers, std::vector<int>{right});
    (void)left;
}

TEST(Sim_Full_State_Option, CommandLine) {
    struct Case {
        const char* value;
        bool ok, left, right;
    };
    const Case cases[] = {
        {"l", true, true, false},
        {"r", true, false, true},
        {"both", true, true, true},
        {"x", false, false, false},
    };
    for (const Case& c : cases) {
        // A fresh config for each case keeps a side switched on by an earlier value from leaking
        // into the next.
        Sim_Config config;
        const char* argv[] = {"soccer_sim", "--fullstate", c.value};
        std::string error;
        const Sim_Config::Parse_Result r = config.parse_command_line(3, argv, error);
        EXPECT_EQ(r == Sim_Config::Parse_Result::Run, c.ok) << c.value;
        // For the rejected value only the parse result is checked, not what the config holds
        // afterwards.
        if (c.ok) {
            EXPECT_EQ(config.full_state[0], c.left) << c.value;
            EXPECT_EQ(config.full_state[1], c.right) << c.value;
        }
    }
}

} // namespace
