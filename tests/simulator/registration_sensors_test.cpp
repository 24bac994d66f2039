// Registration rules, body sensor, hearing and the periods of the sensors.
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// join sends an init and connect queues the answer for the new client, followed by the parameter
// messages. The count is asserted before the fixed indices are read, because a short vector would
// make them invalid.
TEST(Sim_Registration, AnswersAndParameterMessages) {
    Sim_Config config;
    Sim_Match match(config);
    const int a = join(match, "Alpha");
    ASSERT_GE(a, 0);
    const std::vector<std::string> texts = drain(match, a);
    ASSERT_EQ(texts.size(), 1u + config.parameter_messages().size());
    EXPECT_EQ(texts[0], "(init l 1 before_kick_off)");
    EXPECT_EQ(texts[1].compare(0, 14, "(server_param "), 0);
    EXPECT_EQ(texts[2].compare(0, 14, "(player_param "), 0);
    EXPECT_EQ(texts.back().compare(0, 16, "(player_type 17 "), 0);

    struct Case {
        std::string team;
        bool goalie, coach;
        std::string answer; // empty: refused
    };
    // The cases run in order against one match, so each depends on those before it. Alpha already
    // holds number 1, the goalkeeper gets 2, and the last case gets 3, which shows that neither
    // the refused goalkeeper nor the coach used up a number.
    const Case cases[] = {
        {"Alpha", true, false, "(init l 2 before_kick_off)"},
        {"Alpha", true, false, ""}, // a second goalkeeper
        {"Beta", false, false, "(init r 1 before_kick_off)"},
        {"Gamma", false, false, ""}, // a third team
        {"Alpha", false, true, "(init l ok)"},
        {"Alpha", false, true, ""}, // a second coach
        {"Beta", false, true, "(init r ok)"},
        {"Alpha", false, false, "(init l 3 before_kick_off)"},
    };
    for (const Case& c : cases) {
        const int id = join(match, c.team, c.goalie, c.coach);
        if (c.answer.empty()) {
            // A refused connection gets no client id, so there is no outbox entry to drain and the
            // reason is read from last_refusal.
            EXPECT_EQ(id, -1) << c.team;
            EXPECT_EQ(match.last_refusal(), "(error no_more_team_or_player_or_goalie)");
        } else {
            ASSERT_GE(id, 0) << c.answer;
            EXPECT_EQ(drain(match, id).at(0), c.answer);
        }
    }
    EXPECT_EQ(match.team_name(0), "Alpha");
    EXPECT_EQ(match.team_name(1), "Beta");
}

TEST(Sim_Registration, ElevenPlayersAtMostAndStartingPlaces) {
    Sim_Config config;
    Sim_Match match(config);
    int last = -1;
    for (int n = 1; n <= 11; ++n) {
        last = join(match, "Alpha");
        ASSERT_GE(last, 0);
    }
    EXPECT_EQ(join(match, "Alpha"), -1);
    // The eleventh player's x and the right team's first x both fit 3 m per player number, on the
    // team's own side: -3 * 11 = -33 and 3 * 1 = 3.
    EXPECT_NEAR(match.player_state(last).x, -33, 1e-12);
    EXPECT_NEAR(match.player_state(last).y, -37, 1e-12);
    const int right = join(match, "Beta");
    EXPECT_NEAR(match.player_state(right).x, 3, 1e-12);
    EXPECT_NEAR(match.player_state(right).body, 0, 1e-12);
}

TEST(Sim_Registration, ReconnectTakesOverAPlayer) {
    Sim_Config config;
    Sim_Match match(config);
    join(match, "Alpha");
    const int second = join(match, "Alpha");
    // The move marks this player with a position other than its starting place, so the check after
    // reconnecting can tell a resumed player from a fresh one. No tick runs in between, so the
    // move has to take effect without one.
    match.receive(second, "(move -20 10)");
    match.disconnect(second);
    // Clears the earlier answers, so that the first text drained after reconnecting is the
    // reconnect answer.
    match.take_outbox();
    // Alpha has only numbers 1 and 2, so number 5 names no player. connect is called directly
    // because join can only build an init.
    EXPECT_EQ(match.connect(Sim_Command::parse("(reconnect Alpha 5)"), false), -1);
    EXPECT_EQ(match.connect(Sim_Command::parse("(reconnect Nobody 2)"), false), -1);
    const int again = match.connect(Sim_Command::parse("(reconnect Alpha 2)"), false);
    ASSERT_GE(again, 0);
    EXPECT_EQ(drain(match, again).at(0), "(reconnect l before_kick_off)");
    EXPECT_NEAR(match.player_state(again).x, -20, 1e-12);
}

TEST(Sim_Registration, ErrorsAreAnsweredAndIgnored) {
    Sim_Config config;
    Sim_Match match(config);
    const int a = join(match, "Alpha");
    match.take_outbox();
    match.receive(a, "(fly 3)");
    match.receive(a, "(dash)");
    match.receive(a, "garbage");
    match.receive(a, std::string(5000, '('));
    match.receive(a, "(catch 0)"); // not a goalkeeper
    const std::vector<std::string> texts = drain(match, a);
    // Each of the five messages gets exactly one answer, without a tick. Only the first two are
    // compared word for word.
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0], "(error unknown_command)");
    EXPECT_EQ(texts[1], "(error illegal_command_form)");
    // Messages to unknown or departed clients are ignored.
    match.receive(99, "(dash 100)");
    match.receive(-1, "(dash 100)");
    EXPECT_TRUE(match.take_outbox().empty());
}

// Each test starts with one registered player, no noise and an empty outbox. The match is held by
// pointer because kick_off_wait must be set in the config before the match is built from it.
struct Sensors : ::testing::Test {
    Sim_Config config;
    std::unique_ptr<Sim_Match> match;
    int me = -1;
    void SetUp() override {
        config.kick_off_wait = -1;
        match.reset(new Sim_Match(config));
        me = join(*match, "TestTeam");
        match->set_noise_free(true);
        match->take_outbox();
    }
};

TEST_F(Sensors, SenseBodyReportsTheRecordedForm) {
    run_cycles(*match, 1);
    const std::vector<std::string> texts = drain(*match, me);
    ASSERT_FALSE(with_head(texts, "(sense_body").empty());
    EXPECT_EQ(with_head(texts, "(sense_body")[0],
              "(sense_body 0 (view_mode high normal) (stamina 8000 1) (speed 0 0) (head_angle 0) "
              "(kick 0) (dash 0) (turn 0) (say 0) (turn_neck 0) (catch 0) (move 0) "
              "(change_view 0))");
    // A neck turn of 20: speed direction relative to the face, the counters.
    match->receive(me, "(turn_neck 20)");
    match->receive(me, "(change_view narrow high)");
    run_cycles(*match, 1);
    match->take_outbox();
    // Asking for the report straight after emptying the outbox, with no tick between, makes it the
    // only message.
    match->receive(me, "(sense_body)");
    const std::vector<std::string> now = drain(*match, me);
    ASSERT_EQ(now.size(), 1u);
    // The body faces 0 and the neck 20, so the speed direction relative to the face is 0 - 20 =
    // -20. The report gives quality before width, the reverse of the order in the change_view
    // command.
    EXPECT_EQ(now[0], "(sense_body 0 (view_mode high narrow) (stamina 8000 1) (speed 0 -20) "
                      "(head_angle 20) (kick 0) (dash 0) (turn 0) (say 0) (turn_neck 1) (catch 0) "
                      "(move 0) (change_view 1))");
    // Both directions are cut toward zero, as the public server's are:
    // a neck at 20.7 reads 20, the speed direction -20.7 reads -20.
    match->receive(me, "(turn_neck 0.7)");
    // The neck is now at 20 + 0.7 = 20.7. Rounding to nearest would print 21 and -21, and flooring
    // would print -21 for the direction, so the expected text admits only truncation.
    run_cycles(*match, 1);
    match->take_outbox();
    match->receive(me, "(sense_body)");
    const std::vector<std::string> cut = drain(*match, me);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_NE(cut[0].find("(speed 0 -20) (head_angle 20)"), std::string::npos) << cut[0];
}

TEST_F(Sensors, SayReachesSelfAtOnceAndOthersNextCycle) {
    const int mate = join(*match, "TestTeam");
    const int far = join(*match, "Other");
    Sim_Player_Placement p;
    p.x = -10;
    match->place_player(me, p);
    p.x = -10;
    p.y = 5; // 5 m to the right of me, who faces along +x
    match->place_player(mate, p);
    p.x = 45;
    p.y = 0;
    match->place_player(far, p); // 55 m away: beyond the audio range
    match->take_outbox();
    match->receive(me, "(say hello)");
    // Taken before any tick, so the single entry proves that the speaker hears itself at once and
    // that nobody else has been sent the words yet.
    std::vector<Sim_Outgoing> out = match->take_outbox();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].client, me);
    EXPECT_EQ(out[0].text, "(hear 0 self \"hello\")");
    run_cycles(*match, 1);
    // y grows to the right of a player facing +x, so from the mate at y = 5 the speaker at y = 0
    // lies to the left, at -90.
    EXPECT_EQ(with_head(drain(*match, mate), "(hear")[0], "(hear 0 -90 \"hello\")");
    run_cycles(*match, 1);
    EXPECT_TRUE(with_head(drain(*match, far), "(hear").empty());
}

TEST_F(Sensors, PeriodsAndStandingClockBeforeKickOff) {
    struct Case {
        const char* view;
        size_t sees_in_3s;
    };
    // Counts are for 30 cycles of 100 ms. 3000 ms / 20 is one see every 150 ms, 40 means every 75
    // ms and 10 means every 300 ms.
    const Case cases[] = {
        {"(change_view normal high)", 20}, {"(change_view narrow high)", 40},
        {"(change_view wide high)", 10},   {"(change_view normal low)", 40},
        {"(change_view wide low)", 20},
    };
    for (const Case& c : cases) {
        match->receive(me, c.view);
        // Three cycles are 300 ms, as long as the longest see period in the table, so the count
        // starts after the new view has taken hold.
        run_cycles(*match, 3); // settle the phase
        match->take_outbox();
        run_cycles(*match, 30);
        const std::vector<std::string> texts = drain(*match, me);
        EXPECT_EQ(with_head(texts, "(see ").size(), c.sees_in_3s) << c.view;
        EXPECT_EQ(with_head(texts, "(sense_body ").size(), 30u) << c.view;
        // Every message must be a see or a sense_body stamped 0, so a message of another kind
        // fails here as well as a clock that has moved.
        for (const std::string& t : texts)
            EXPECT_EQ(t.compare(0, 7, "(see 0 ") == 0 || t.compare(0, 14, "(sense_body 0 ") == 0,
                      true)
                << t;
    }
    // Five cases of 33 cycles make 165 cycles, and the match clock still reads 0.
    EXPECT_EQ(match->cycle(), 0);
}

} // namespace
