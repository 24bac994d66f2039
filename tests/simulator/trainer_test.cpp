// The trainer's channel in-process: the recorded session replayed command by
// command, every play-mode word, bad input, a second trainer, coach mode and
// the trainer's options.
#include "core/sim_play_mode.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

const char* const LOG = "trainer.log.txt";

// A global view with the ball's numbers masked: without noise the ball rolls
// along another path than on the recorded server.
std::string without_ball(const std::string& text) {
    const std::size_t at = text.find("((b) ");
    if (at == std::string::npos)
        return text;
    // The search starts past the bracket that closes "(b)", so it finds the one that ends the
    // ball's numbers: "((b) 10 5 0 0)" becomes "((b) _)". The rest of the view is still compared.
    const std::size_t end = text.find(')', at + 4);
    return text.substr(0, at + 5) + "_" + text.substr(end);
}

// The recorded session: "TestTeam" 1 and "Other" 1 registered, then the
// trainer, in coach mode without noise.
struct Trainer_Session : ::testing::Test {
    Sim_Config config;
    std::unique_ptr<Sim_Match> match;
    int player = -1, opponent = -1, trainer = -1;
    std::vector<std::string> heard_by_player, heard_by_opponent;
    std::vector<std::string> see_globals; // to the trainer, since the last cycles()
    std::vector<std::string> registration;

    // Both players join before the trainer and their own registration replies are thrown away, so
    // `registration` holds just what connecting the trainer produced. The trainer's id must be set
    // before sort_out() runs, because it decides which messages are returned.
    void SetUp() override {
        config.coach_mode = 1;
        config.noise = false;
        match.reset(new Sim_Match(config));
        player = join(*match, "TestTeam");
        opponent = join(*match, "Other");
        match->take_outbox();
        trainer = match->connect_trainer("(init (version 7))");
        ASSERT_GE(trainer, 0);
        registration = sort_out();
    }
    // The messages to the trainer; what the players hear is kept aside.
    std::vector<std::string> sort_out() {
        std::vector<std::string> to_trainer;
        // Messages to a player that are not "(hear " ones are dropped. With only two players
        // joined, whatever is not for `player` belongs to the opponent. The heard lists grow until
        // a test clears them, which lets the replay compare the whole session at its end.
        for (const Sim_Outgoing& o : match->take_outbox()) {
            if (o.client == trainer)
                to_trainer.push_back(o.text);
            else if (o.text.compare(0, 6, "(hear ") == 0)
                (o.client == player ? heard_by_player : heard_by_opponent).push_back(o.text);
        }
        return to_trainer;
    }
    // The answers are collected without a tick, so the command has to be answered inside
    // receive(). Older trainer messages still in the outbox would be taken for answers.
    std::vector<std::string> ask(const std::string& command) {
        match->receive(trainer, command);
        return sort_out();
    }
    // Runs whole cycles; returns how many global views each cycle brought.
    std::vector<int> cycles(int n) {
        // One cycle is ten ticks. The outbox is taken after each tick, so nothing is left over for
        // the next ask(); trainer messages other than global views are dropped here. With n = 0
        // the result is empty, but see_globals is still cleared.
        std::vector<int> per_cycle;
        see_globals.clear();
        for (int i = 0; i < n; ++i) {
            int views = 0;
            for (int t = 0; t < 10; ++t) {
                match->tick();
                for (const std::string& m : sort_out())
                    if (m.compare(0, 12, "(see_global ") == 0) {
                        see_globals.push_back(m);
                        ++views;
                    }
            }
            per_cycle.push_back(views);
        }
        return per_cycle;
    }
    std::string look() {
        const std::vector<std::string> a = ask("(look)");
        return a.empty() ? std::string() : a.back();
    }
};

TEST_F(Trainer_Session, RegistrationAsRecorded) {
    // The parameter messages follow "(init ok)"; in coach mode the server
    // parameters announce it.  (The heterogeneous types differ from run to
    // run of the public server and are not compared.)
    ASSERT_GE(registration.size(), 3u);
    EXPECT_EQ(registration[0], recorded(LOG, 1058, "(init ok)"));
    EXPECT_EQ(registration[1], recorded(LOG, 1058, "(server_param "));
    EXPECT_EQ(registration[2], recorded(LOG, 1058, "(player_param "));
    EXPECT_EQ(registration.size(), 3u + static_cast<std::size_t>(config.type_count()));
}

// Each step runs its cycles, sends the command, compares the answers in order and, where a view
// time is given, runs one more cycle and compares the view. Positions, modes and the eye setting
// carry over, so a row added or moved can change what later rows must expect.
TEST_F(Trainer_Session, ReplayOfTheRecordedSession) {
    struct Step {
        int cycles_before;    // whole cycles run before the command
        const char* command;  // what the recorded trainer sent
        int answer_ms;        // when the answers were recorded
        const char* heads[2]; // the recorded answers' beginnings, in order
        int see_global_ms;    // the global view of the next cycle (0: none)
    };
    const Step steps[] = {
        {0, "(look)", 1564, {"(ok look "}, 0},
        {0, "(team_names)", 1910, {"(ok team_names "}, 0},
        {0, "(eye on)", 2264, {"(ok eye on)"}, 2285},
        {0, "(ear on)", 2620, {"(ok ear on)"}, 0},
        {0, "(move (ball) 10 5)", 2967, {"(ok move)"}, 2995},
        {0, "(move (ball) 10 5 1.5 -0.5)", 3325, {"(error "}, 0},
        {0, "(move (ball) 10 5 0)", 3672, {"(ok move)"}, 0},
        {0, "(move (ball) 10 5 0 1.5 -0.5)", 4023, {"(ok move)"}, 4105},
        {0, "(look)", 4380, {"(ok look "}, 0},
        {0, "(move (player TestTeam 1) -10 0 90 0 0)", 4725, {"(ok move)"}, 4817},
        {0, "(move (player TestTeam 1) -20 3)", 5075, {"(ok move)"}, 5116},
        {0, "(move (player Other 1) 20 -3 180 0.5 0)", 5435, {"(ok move)"}, 5533},
        {0, "(move (player NoSuch 1) 0 0)", 5785, {"(ok move)"}, 5836},
        {0, "(move (player TestTeam 7) 0 0)", 6140, {"(ok move)"}, 0},
        {0, "(move (ball))", 6493, {"(error "}, 0},
        // Play starts at cycle 0; from here on the ball rolls.
        {0, "(change_mode play_on)", 6847, {"(hear referee ", "(ok change_mode)"}, 6857},
        {3, "(look)", 7201, {"(ok look "}, 0},
        {3, "(change_mode kick_off_l)", 7553, {"(hear referee ", "(ok change_mode)"}, 7615},
        {2, "(change_mode free_kick_r)", 7905, {"(hear referee ", "(ok change_mode)"}, 0},
        {4, "(change_mode nonsense)", 8259, {"(error "}, 0},
        {2, "(check_ball)", 8766, {"(ok check_ball "}, 0},
        {4, "(recover)", 9114, {"(ok recover)"}, 0},
        {3, "(say hello)", 9468, {"(hear ", "(ok say)"}, 0},
        {4, "(start)", 9868, {"(ok start)"}, 0},
        {3, "(garbage", 10222, {"(error "}, 0},
        {3, "(eye off)", 10627, {"(ok eye off)"}, 0},
        {0, "(ear off)", 10927, {"(ok ear off)"}, 0},
        {5, "(look)", 11275, {"(ok look "}, 0},
        {3, "(change_mode play_on)", 11628, {"(ok change_mode)"}, 0},
        {12, "(look)", 12988, {"(ok look "}, 0},
    };
    bool eye_on = false;
    bool rolling = false;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.command);
        for (int views : cycles(s.cycles_before))
            EXPECT_EQ(views, eye_on ? 1 : 0);
        std::vector<std::string> expected;
        // A step with one expected answer leaves its second head null. The order counts: after a
        // mode change with the ear on, the trainer hears the referee before it gets "(ok
        // change_mode)".
        for (const char* head : s.heads)
            if (head != nullptr)
                expected.push_back(recorded(LOG, s.answer_ms, head));
        std::vector<std::string> answers = ask(s.command);
        // Set by the first play_on and never cleared: once the ball has rolled off the recorded
        // path, stopping play does not bring it back. Both sides are masked, so a view without a
        // ball still differs from one that has it.
        rolling = rolling || std::string(s.command) == "(change_mode play_on)";
        if (rolling)
            for (std::vector<std::string>* v : {&expected, &answers})
                for (std::string& t : *v)
                    t = without_ball(t);
        EXPECT_EQ(answers, expected);
        eye_on = (eye_on || std::string(s.command) == "(eye on)") &&
                 std::string(s.command) != "(eye off)";
        if (s.see_global_ms != 0) {
            EXPECT_EQ(cycles(1), std::vector<int>{1});
            ASSERT_EQ(see_globals.size(), 1u);
            std::string expected_view = recorded(LOG, s.see_global_ms, "(see_global ");
            EXPECT_EQ(rolling ? without_ball(see_globals[0]) : see_globals[0],
                      rolling ? without_ball(expected_view) : expected_view);
        }
        if (std::string(s.command) == "(change_mode play_on)" && match->cycle() > 40) {
            // A player's own move during play is ignored without an answer.
            match->receive(player, "(move -5 5)");
            EXPECT_TRUE(sort_out().empty());
        }
    }
    // The clock stands until the first play_on. From there the view takes 1 cycle, then come 3, 3
    // and 1 up to the view after kick_off_l, which makes 8, then 2, 4, 2, 4, 3, 4, 3, 3, 5, 3 and
    // 12: 53 in all.
    EXPECT_EQ(match->cycle(), 53);
    // The players heard the referee and the trainer exactly as recorded.
    auto recorded_hears = [](const std::string& file) {
        std::ifstream in(fixture_path("real_server/" + file));
        std::vector<std::string> hears;
        for (std::string line; std::getline(in, line);) {
            const std::size_t at = line.find("\tRECV\t(hear ");
            if (at != std::string::npos)
                hears.push_back(line.substr(at + 6));
        }
        return hears;
    };
    EXPECT_EQ(heard_by_player, recorded_hears("trainer_player.log.txt"));
    EXPECT_EQ(heard_by_opponent, recorded_hears("trainer_opponent.log.txt"));
}

TEST_F(Trainer_Session, EveryPlayModeAsRecorded) {
    // play_modes.txt: "MODE | player: HEARD | trainer: ANSWERS".  The cycle in
    // what the player heard is the recording's; the rest must match.
    std::ifstream in(fixture_path("real_server/play_modes.txt"));
    std::vector<std::string> words;
    ask("(ear on)");
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string mode;
        fields >> mode;
        words.push_back(mode);
        SCOPED_TRACE(mode);
        // The 10 is the length of "| player: ". If the player heard nothing, " | trainer: "
        // follows directly, p equals t and `heard` is empty.
        const std::size_t p = line.find("| player: ") + 10;
        const std::size_t t = line.find(" | trainer: ");
        const std::string heard = line.substr(p, t - p);
        heard_by_player.clear();
        const std::vector<std::string> answers = ask("(change_mode " + mode + ")");
        ASSERT_FALSE(answers.empty());
        EXPECT_EQ(answers.back(), "(ok change_mode)");
        EXPECT_EQ(match->play_mode(), mode);
        if (heard.empty()) {
            EXPECT_TRUE(heard_by_player.empty());
            EXPECT_EQ(answers.size(), 1u); // nor does the trainer hear anything
            continue;
        }
        ASSERT_EQ(heard_by_player.size(), 1u);
        // The tail starts at the space before "referee", and the live cycle goes in front of it:
        // at cycle 4 the player must hear "(hear 4" and then the tail. The trainer's form has the
        // cycle after "referee" instead, and arrives ahead of the acknowledgement.
        const std::string tail = heard.substr(heard.find(" referee "));
        EXPECT_EQ(heard_by_player[0], "(hear " + std::to_string(match->cycle()) + tail);
        EXPECT_EQ(answers.front(),
                  "(hear referee " + std::to_string(match->cycle()) + " " + mode + ")");
        run_cycles(*match, 1);
        sort_out();
    }
    // Equal counts make a word added to the simulator without a recorded line fail here. This also
    // catches a fixture that cannot be opened, for which the loop checks nothing.
    EXPECT_EQ(words.size(), sim_play_mode_words().size());
}

TEST_F(Trainer_Session, BadInputIsAnsweredAndChangesNothing) {
    struct Case {
        const char* text;
        const char* answer;
    };
    // A missing or unreadable object or position gives illegal_object_form; further numbers of the
    // wrong count or form give illegal_command_form. After the ball's x and y the replay accepts
    // none, one or three more numbers, so the two in the first row fail. NaN and 1e999, which
    // overflows a double, are no positions. A known command left unclosed is a form error, while
    // an unknown word is unknown_command with or without its bracket. half_time is refused
    // although the match itself announces it.
    const Case cases[] = {
        {"(move (ball) 10 5 1.5 -0.5)", "(error illegal_command_form)"},
        {"(move (ball) 1 2 3 4 5 6)", "(error illegal_command_form)"},
        {"(move (ball) 1 2 x)", "(error illegal_command_form)"},
        {"(move (ball))", "(error illegal_object_form)"},
        {"(move (ball) 1)", "(error illegal_object_form)"},
        {"(move (ball) a b)", "(error illegal_object_form)"},
        {"(move (ball) nan 0)", "(error illegal_object_form)"},
        {"(move (ball) 1e999 0)", "(error illegal_object_form)"},
        {"(move)", "(error illegal_object_form)"},
        {"(move ball 1 2)", "(error illegal_object_form)"},
        {"(move (goal) 1 2)", "(error illegal_object_form)"},
        {"(move (player TestTeam) 1 2)", "(error illegal_object_form)"},
        {"(move (player TestTeam x) 1 2)", "(error illegal_object_form)"},
        {"(move (player \"TestTeam\" 1) 1 2)", "(error illegal_object_form)"},
        {"(move (player TestTeam 1) 1 2 3 4)", "(error illegal_command_form)"},
        {"(move (ball) 1 2", "(error illegal_command_form)"},
        {"(change_mode nonsense)", "(error illegal_mode)"},
        {"(change_mode half_time)", "(error illegal_mode)"},
        {"(change_mode)", "(error illegal_command_form)"},
        {"(change_mode play_on now)", "(error illegal_command_form)"},
        {"(eye maybe)", "(error illegal_command_form)"},
        {"(ear)", "(error illegal_command_form)"},
        {"(look now)", "(error illegal_command_form)"},
        {"(recover 1)", "(error illegal_command_form)"},
        {"(say)", "(error illegal_command_form)"},
        {"(say hello world)", "(error illegal_command_form)"},
        {"(say \"a(b\")", "(error illegal_command_form)"},
        {"(init (version x))", "(error illegal_command_form)"},
        {"(garbage", "(error unknown_command)"},
        {"garbage", "(error unknown_command)"},
        {"(dash 100)", "(error unknown_command)"},
        {"()", "(error unknown_command)"},
    };
    // With the ear on, a command that also caused a referee message would lengthen the list of
    // answers and fail the comparison. No tick runs in the loop, so the view must stay identical.
    ask("(ear on)");
    const std::string before = look();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ask(c.text), std::vector<std::string>{c.answer});
        EXPECT_EQ(look(), before);
        EXPECT_EQ(match->play_mode(), "before_kick_off");
    }
    EXPECT_TRUE(heard_by_player.empty());
}

TEST_F(Trainer_Session, PlacingObjects) {
    // Positions are absolute for both teams, the direction is the absolute
    // body direction, and a placed player stands still.
    ask("(move (player Other 1) 20 -3 180 0.5 0)");
    ask("(move (player TestTeam 1) -20 3 -90)");
    ask("(move (ball) 1 2 33 0.3 -0.4)");
    const Sim_Player_Placement other = match->player_state(opponent);
    const Sim_Player_Placement self = match->player_state(player);
    EXPECT_DOUBLE_EQ(other.x, 20);
    EXPECT_DOUBLE_EQ(other.y, -3);
    EXPECT_DOUBLE_EQ(other.body, 180);
    EXPECT_DOUBLE_EQ(other.vx, 0);
    EXPECT_DOUBLE_EQ(self.body, -90);
    double x, y, vx, vy;
    match->ball_state(x, y, vx, vy);
    EXPECT_DOUBLE_EQ(vx, 0.3);
    EXPECT_DOUBLE_EQ(vy, -0.4);

    // Far-away places are brought to the area players are kept in, speeds to
    // the ball's maximum.
    ask("(move (ball) 1e6 -1e6 0 30 40)");
    match->ball_state(x, y, vx, vy);
    EXPECT_DOUBLE_EQ(x, 57.5);
    EXPECT_DOUBLE_EQ(y, -39);
    // The velocity (30, 40) has speed 50 and is scaled as a whole, not cut per axis: times 3/50 it
    // becomes (1.8, 2.4), of speed 3. The x of 57.5 lies 5 beyond the goal line at 52.5.
    EXPECT_NEAR(vx, 1.8, 1e-12);
    EXPECT_NEAR(vy, 2.4, 1e-12);
    EXPECT_EQ(ask("(check_ball)"), std::vector<std::string>{"(ok check_ball 0 out_of_field)"});
    ask("(move (ball) -53 1)");
    EXPECT_EQ(ask("(check_ball)"), std::vector<std::string>{"(ok check_ball 0 goal_l)"});

    // Recover restores stamina, effort and recovery of every player.
    match->set_player_stamina(player, 100, 0.6, 0.5);
    // The low values set above matter, since a fresh player would pass without any recovery. This
    // answer ends in a line feed, which the exact comparison requires.
    EXPECT_EQ(ask("(recover)"), std::vector<std::string>{"(ok recover)\n"});
    EXPECT_DOUBLE_EQ(match->player_stamina(player), config.stamina_max);
    EXPECT_DOUBLE_EQ(match->player_effort(player), config.effort_init);
    EXPECT_DOUBLE_EQ(match->player_recovery(player), config.recover_init);
}

TEST_F(Trainer_Session, CoachModeLeavesThePlayModeToTheTrainer) {
    // No kick-off by itself, and the clock stands still before it.
    config.kick_off_wait = 0;
    run_cycles(*match, 20);
    EXPECT_EQ(match->play_mode(), "before_kick_off");
    EXPECT_EQ(match->cycle(), 0);
    // A kick-off set by the trainer places nothing.
    ask("(move (ball) 10 5 0 1 0)");
    ask("(change_mode kick_off_l)");
    run_cycles(*match, 1);
    double x, y, vx, vy;
    match->ball_state(x, y, vx, vy);
    // The ball was put at x = 10 with velocity 1, so 11 after one cycle shows that the kick-off
    // kept both its place and its motion. With the referee it would go to the centre, as the next
    // test checks.
    EXPECT_NEAR(x, 11, 1e-9);
    // The ball leaves the field without a referee call.
    ask("(change_mode play_on)");
    // At 2 per cycle the ball crosses the line at 52.5 in the first cycle, with y = 0 in the
    // middle of the goal, yet the score must stay 0.
    ask("(move (ball) 52 0 0 2 0)");
    heard_by_player.clear();
    run_cycles(*match, 3);
    match->ball_state(x, y, vx, vy);
    EXPECT_GT(x, 52.5);
    EXPECT_EQ(match->play_mode(), "play_on");
    EXPECT_EQ(match->score(0), 0);
    EXPECT_TRUE(heard_by_player.empty());
    // The taker of a set piece kicks without play going on.
    ask("(change_mode free_kick_l)");
    ask("(move (player TestTeam 1) 0 0 0)");
    ask("(move (ball) 0.5 0)");
    // The kick acts in the next cycle, not on arrival, so one cycle has to run before the velocity
    // is read. The ball lies 0.5 ahead of the player, within reach.
    match->receive(player, "(kick 50 0)");
    run_cycles(*match, 1);
    match->ball_state(x, y, vx, vy);
    EXPECT_GT(vx, 0.5);
    EXPECT_EQ(match->play_mode(), "free_kick_l");
    // Play runs until the trainer stops it.
    run_cycles(*match, 7000);
    // 7000 cycles are more than the 6000 of a usual simulation league match, so a match ended by
    // the clock would have finished by now.
    EXPECT_FALSE(match->finished());
}

TEST(Sim_Trainer, WithTheRefereeAKickOffPlacesTheBall) {
    Sim_Config config;
    config.kick_off_wait = -1;
    Sim_Match match(config);
    join(match, "A");
    const int trainer = match.connect_trainer("(init)");
    match.receive(trainer, "(move (ball) 10 5)");
    match.receive(trainer, "(change_mode kick_off_r)");
    double x, y, vx, vy;
    match.ball_state(x, y, vx, vy);
    EXPECT_EQ(match.play_mode(), "kick_off_r");
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, 0);
    // "(start)" kicks off a match that has not started.
    match.receive(trainer, "(change_mode before_kick_off)");
    // The step back to before_kick_off is needed: the match is already at kick_off_r, and
    // "(start)" kicks off only one that has not started. The left side then has the kick-off.
    match.receive(trainer, "(start)");
    EXPECT_EQ(match.play_mode(), "kick_off_l");
}

TEST(Sim_Trainer, OneTrainerAtATime) {
    Sim_Config config;
    Sim_Match match(config);
    // A refused connection returns -1 and leaves its reason in last_refusal(), to be read before
    // the next attempt. Only an init opens the channel, and one that names a team has the wrong
    // form. Neither refusal takes up the trainer's place.
    EXPECT_EQ(match.connect_trainer("(look)"), -1);
    EXPECT_EQ(match.last_refusal(), "(error unknown_command)");
    EXPECT_EQ(match.connect_trainer("(init TestTeam)"), -1);
    EXPECT_EQ(match.last_refusal(), "(error illegal_command_form)");
    const int first = match.connect_trainer("(init (version 7))");
    ASSERT_GE(first, 0);
    EXPECT_EQ(match.connect_trainer("(init (version 7))"), -1);
    EXPECT_EQ(match.last_refusal(), "(error no_more_trainer)");
    // A repeated registration of the same trainer is answered again.
    match.take_outbox();
    // Sent through the existing id, the init counts as a repeat; through connect_trainer() it is a
    // second trainer and is refused. The outbox is emptied first so that "(init ok)" can come only
    // from the repeat.
    match.receive(first, "(init (version 7))");
    const std::vector<std::string> again = drain(match, first);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again[0], "(init ok)");
    // Once it has left, another one may come.
    match.receive(first, "(bye)");
    const int second = match.connect_trainer("(init (version 7))");
    EXPECT_GE(second, 0);
    match.take_outbox();
    match.receive(first, "(look)");
    EXPECT_TRUE(drain(match, first).empty());
    match.disconnect(second);
    EXPECT_GE(match.connect_trainer("(init)"), 0);
}

TEST(Sim_Trainer, Options) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        int trainer_port;
        bool coach_mode;
        bool noise;
    };
    // Without its own option the trainer port is the player port plus one: 7000 gives 7001. Port
    // 0, which lets the system choose, stays 0 instead of becoming 1. Refused are a trainer port
    // equal to the player port, here the default 6000, and numbers outside the 16-bit range, such
    // as -1 and 70000. In refused rows the last three fields are not read.
    const Case cases[] = {
        {{}, true, 6001, false, true},
        {{"--port", "7000"}, true, 7001, false, true},
        {{"--port", "0"}, true, 0, false, true},
        {{"--trainer-port", "7005", "--coach-mode", "--noise", "off"}, true, 7005, true, false},
        {{"--noise", "on"}, true, 6001, false, true},
        {{"--noise", "maybe"}, false, 0, false, true},
        {{"--trainer-port", "6000"}, false, 0, false, true},
        {{"--trainer-port", "-1"}, false, 0, false, true},
        {{"--trainer-port", "70000"}, false, 0, false, true},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"soccer_sim"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        Sim_Config config;
        std::string error;
        const bool ok = config.parse_command_line(int(argv.size()), argv.data(), error) ==
                        Sim_Config::Parse_Result::Run;
        SCOPED_TRACE(argv.size() > 1 ? argv[1] : "(none)");
        ASSERT_EQ(ok, c.ok) << error;
        if (!ok)
            continue;
        EXPECT_EQ(config.effective_trainer_port(), c.trainer_port);
        EXPECT_EQ(config.coach_mode != 0, c.coach_mode);
        EXPECT_EQ(config.noise, c.noise);
    }
}

} // namespace
