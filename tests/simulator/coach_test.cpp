// The online coach: its commands and answers, the global view, what it hears
// and what the players hear of it, and changes of player type.  The message
// forms are checked against the recorded public server.
#include "core/sim_vec.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The recorded scene: player 1, goalkeeper 2, player 3 and the coach of
// "TestTeam", placed as in the transcripts, before the kick-off.
struct Coach_Session : ::testing::Test {
    Sim_Config config;
    std::unique_ptr<Sim_Match> match;
    int player = -1, goalie = -1, mate = -1, coach = -1;
    std::vector<Sim_Outgoing> out;

    void SetUp() override {
        config.kick_off_wait = -1;
        match.reset(new Sim_Match(config));
        match->set_noise_free(true);
        player = join(*match, "TestTeam");
        goalie = join(*match, "TestTeam", true);
        mate = join(*match, "TestTeam");
        coach = join(*match, "TestTeam", false, true);
        match->receive(player, "(move -10 0)");
        match->receive(goalie, "(move -50 0)");
        match->receive(mate, "(move -5 2)");
        match->receive(player, "(turn_neck 20)");
        cycle();
    }
    // Runs one cycle; the messages stay in `out`.
    void cycle() {
        out.clear();
        for (int i = 0; i < 10; ++i) {
            match->tick();
            for (Sim_Outgoing& o : match->take_outbox())
                out.push_back(std::move(o));
        }
    }
    std::vector<std::string> to(int client, const std::string& head = "(") {
        std::vector<std::string> texts;
        for (const Sim_Outgoing& o : out)
            if (o.client == client && o.text.compare(0, head.size(), head) == 0)
                texts.push_back(o.text);
        return texts;
    }
    // The immediate answers to one coach command.
    std::vector<std::string> ask(const std::string& command) {
        match->receive(coach, command);
        out = match->take_outbox();
        return to(coach);
    }
};

TEST_F(Coach_Session, AnswersAndGlobalViewAsRecorded) {
    const std::string file = "coach.recv.txt";
    EXPECT_EQ(ask("(eye on)"), std::vector<std::string>{recorded(file, 423, "(ok eye on)")});
    cycle();
    EXPECT_EQ(to(coach, "(see_global "),
              std::vector<std::string>{recorded(file, 575, "(see_global ")});
    EXPECT_EQ(ask("(look)"), std::vector<std::string>{recorded(file, 625, "(ok look ")});
    EXPECT_EQ(ask("(team_names)"), std::vector<std::string>{recorded(file, 524, "(ok team_")});
    EXPECT_EQ(ask("(check_ball)"), std::vector<std::string>{recorded(file, 716, "(ok check")});

    // One global view per cycle, none after "(eye off)"; never a body or
    // visual sensor message.
    for (int i = 0; i < 5; ++i) {
        cycle();
        EXPECT_EQ(to(coach, "(see_global ").size(), 1u);
        EXPECT_TRUE(to(coach, "(see ").empty());
        EXPECT_TRUE(to(coach, "(sense_body ").empty());
    }
    EXPECT_EQ(ask("(eye off)"), std::vector<std::string>{"(ok eye off)"});
    cycle();
    EXPECT_TRUE(to(coach, "(see_global ").empty());
}

TEST_F(Coach_Session, SayingAndHearing) {
    // The players' words reach the coach with the speaker's name at the next
    // cycle, however far away it is.
    match->receive(player, "(say hello)");
    match->receive(goalie, "(say hello)");
    cycle();
    EXPECT_EQ(to(coach, "(hear "),
              (std::vector<std::string>{recorded("coach.recv.txt", 615, "(hear "),
                                        recorded("coach.recv.txt", 716, "(hear ")}));

    // Free text before the kick-off: accepted, and every player hears that
    // its coach spoke in a language it cannot read.
    EXPECT_EQ(ask("(say (freeform \"hello\"))"),
              std::vector<std::string>{recorded("coach.recv.txt", 819, "(ok say)")});
    cycle();
    for (int id : {player, goalie, mate})
        EXPECT_EQ(to(id, "(hear "),
                  std::vector<std::string>{recorded("player.recv.txt", 880, "(hear ")});

    // During play it is refused and nobody hears anything.
    match->set_play_mode("play_on");
    match->take_outbox();
    EXPECT_EQ(ask("(say (freeform \"hi\"))"),
              std::vector<std::string>{recorded("coach.recv.txt", 3097, "(error ")});
    cycle();
    EXPECT_TRUE(to(player, "(hear ").empty());
}

TEST_F(Coach_Session, ChangePlayerTypeAsRecorded) {
    const std::vector<std::string> answers = ask("(change_player_type 2 1)");
    EXPECT_EQ(answers,
              (std::vector<std::string>{recorded("coach.recv.txt", 920, "(change_player_type "),
                                        recorded("coach.recv.txt", 920, "(ok change_")}));
    for (int id : {player, goalie, mate})
        EXPECT_EQ(to(id), std::vector<std::string>{recorded("goalie.recv.txt", 920, "(change_")});
    // The new type comes on with its own effort.
    EXPECT_NE(match->sense_body_message(goalie).find("(stamina 8000 0.93106)"), std::string::npos);
}

TEST(Sim_Coach, ChangePlayerTypeRules) {
    Sim_Config config;
    config.kick_off_wait = -1;
    config.subs_max = 2;
    config.pt_max = 1;
    Sim_Match match(config);
    std::vector<int> left;
    for (int n = 0; n < 4; ++n)
        left.push_back(join(match, "L"));
    const int right = join(match, "R");
    const int coach = join(match, "L", false, true);
    const int other_coach = join(match, "R", false, true);
    match.take_outbox();

    struct Step {
        const char* mode; // play mode set before the command; empty: keep
        const char* command;
        const char* answer; // the coach's last answer
    };
    const Step steps[] = {
        // Before the kick-off changes are free.
        {"", "(change_player_type 1 3)", "(ok change_player_type 1 3)"},
        {"", "(change_player_type 1 4)", "(ok change_player_type 1 4)"},
        {"", "(change_player_type 2 4)", "(warning max_of_that_type_on_field)"},
        {"", "(change_player_type 9 2)", "(warning no_such_player)"},
        {"", "(change_player_type 2 18)", "(error illegal_command_form)"},
        {"play_on", "(change_player_type 2 5)", "(error cannot_sub_while_playon)"},
        // After the kick-off at most subs_max changes; type 0 is unlimited.
        {"free_kick_l", "(change_player_type 2 5)", "(ok change_player_type 2 5)"},
        {"", "(change_player_type 3 0)", "(ok change_player_type 3 0)"},
        {"", "(change_player_type 4 0)", "(warning no_subs_left)"},
    };
    for (const Step& s : steps) {
        if (*s.mode)
            match.set_play_mode(s.mode);
        match.take_outbox();
        match.receive(coach, std::string(s.command));
        std::vector<std::string> to_coach;
        std::vector<std::string> to_right, to_other_coach;
        for (const Sim_Outgoing& o : match.take_outbox()) {
            if (o.client == coach)
                to_coach.push_back(o.text);
            if (o.client == right)
                to_right.push_back(o.text);
            if (o.client == other_coach)
                to_other_coach.push_back(o.text);
        }
        ASSERT_FALSE(to_coach.empty()) << s.command;
        EXPECT_EQ(to_coach.back(), s.answer) << s.command;
        // The opponents learn only that a player changed.
        if (std::string(s.answer).compare(0, 4, "(ok ") == 0) {
            const std::string unum(1, s.command[20]);
            EXPECT_EQ(to_right, std::vector<std::string>{"(change_player_type " + unum + ")"});
            EXPECT_EQ(to_other_coach, to_right);
        } else {
            EXPECT_TRUE(to_right.empty()) << s.command;
        }
    }
}

TEST(Sim_Coach, CheckBall) {
    struct Case {
        double x, y;
        const char* answer;
    };
    const Case cases[] = {
        {0, 0, "in_field"},   {52.5, 34, "in_field"},    {-53, 3, "goal_l"},
        {53, -6.9, "goal_r"}, {53, 7.2, "out_of_field"}, {10, -34.5, "out_of_field"},
    };
    Sim_Config config;
    Sim_Match match(config);
    join(match, "L");
    const int coach = join(match, "L", false, true);
    for (const Case& c : cases) {
        match.place_ball(c.x, c.y);
        match.take_outbox();
        match.receive(coach, "(check_ball)");
        EXPECT_EQ(drain(match, coach),
                  std::vector<std::string>{std::string("(ok check_ball 0 ") + c.answer + ")"})
            << c.x << " " << c.y;
    }
}

} // namespace
