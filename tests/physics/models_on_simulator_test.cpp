// The agent's physics models against the simulator: a kick and a run by
// players of heterogeneous types, predicted with the parameters each agent
// learnt from the simulator's own messages, compared with the ground truth.
#include "core/sim_command.h"
#include "core/sim_config.h"
#include "core/sim_match.h"

#include "field_recog.h"
#include "sserver_message_translator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One client's agent: its world model, fed with every message the
// simulator sent to that client.
struct Agent {
    std::string team;
    Game_Info game;
    SServer_Param defaults;
    std::unique_ptr<Field_Recog> model;

    void hear(const std::string& text) {
        if (!model) {
            SServer_Message_Translator::parse_init_message(
                &game, ref_count_ptr<const std::string>(new std::string(text)));
            model.reset(new Field_Recog(&defaults, game, false, false));
            return;
        }
        Server_Raw_Info info;
        SServer_Message_Translator::parse_message(
            &info, ref_count_ptr<const std::string>(new std::string(text)), game.our_side, team,
            game.self_player_number, true);
        model->register_info(info, Time_Stamp());
    }
    const SServer_Param& physics() const { return model->sserver_param(); }
};

// One line of the simulator's ground truth: the ball and the players.
struct Truth {
    D2_Vector ball;
    D2_Vector ball_velocity;
    std::map<std::string, D2_Vector> players;
};

std::vector<Truth> read_truth(const std::string& text) {
    std::vector<Truth> out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string cycle, step, mode, score_l, score_r, b;
        Truth t;
        double x, y, vx, vy;
        in >> cycle >> step >> mode >> score_l >> score_r >> b >> x >> y >> vx >> vy;
        t.ball = D2_Vector(x, y);
        t.ball_velocity = D2_Vector(vx, vy);
        std::string name;
        double body, neck, stamina;
        while (in >> name >> x >> y >> vx >> vy >> body >> neck >> stamina) {
            t.players[name] = D2_Vector(x, y);
        }
        out.push_back(t);
    }
    return out;
}

// The session of the public server's recorded real_loc run: WanderA
// registers 1, 2 (goalkeeper) and 3, WanderB 1 and 2; at the kick-off
// WanderA 1 gets type 1 and WanderA 3 type 2.  Then the kicker (WanderA 1)
// kicks a ball lying beside it and the runner (WanderA 3) dashes at full
// power from rest for 25 cycles.
struct Kick_And_Run {
    static constexpr double KICK_POWER = 80.0;
    static constexpr double KICK_DIRECTION = 20.0;
    static constexpr int CYCLES = 25;
    const D2_Vector kicker_at{-10.0, 0.0};
    const D2_Vector ball_at{-9.3, 0.2};
    const D2_Vector runner_at{-20.0, 20.0};

    std::unique_ptr<Sim_Match> match;
    std::vector<int> clients;
    std::map<int, Agent> agents;
    std::vector<Truth> truth;

    Kick_And_Run(unsigned long seed, bool noise) {
        Sim_Config config;
        config.seed = seed;
        config.kick_off_wait = 1;
        match.reset(new Sim_Match(config));
        const struct {
            const char* team;
            bool goalie;
        } joining[] = {{"WanderA", false},
                       {"WanderA", true},
                       {"WanderA", false},
                       {"WanderB", false},
                       {"WanderB", false}};
        for (const auto& j : joining) {
            std::string init = std::string("(init ") + j.team + " (version 7.08)";
            init += j.goalie ? " (goalie))" : ")";
            const int id = match->connect(Sim_Command::parse(init), false);
            clients.push_back(id);
            agents[id].team = j.team;
        }
        deliver();
        for (int i = 0; i < 100 && match->play_mode() == "before_kick_off"; ++i) {
            match->tick();
            deliver();
        }
        for (auto& a : agents) {
            a.second.model->update();
        }

        match->set_noise_free(!noise);
        match->set_play_mode("play_on");
        place(clients[0], kicker_at);
        place(clients[1], D2_Vector(-40.0, -20.0));
        place(clients[2], runner_at);
        place(clients[3], D2_Vector(30.0, -20.0));
        place(clients[4], D2_Vector(30.0, 20.0));
        match->place_ball(ball_at.x(), ball_at.y());
        match->take_outbox();

        std::ostringstream log;
        match->set_ground_truth(&log);
        match->receive(clients[0], "(kick " + std::to_string(KICK_POWER) + " " +
                                       std::to_string(KICK_DIRECTION) + ")");
        for (int c = 0; c < CYCLES; ++c) {
            match->receive(clients[2], "(dash 100)");
            for (int tick = 0; tick < 10; ++tick) {
                match->tick();
            }
            match->take_outbox();
        }
        match->set_ground_truth(nullptr);
        truth = read_truth(log.str());
    }

    void deliver() {
        for (const Sim_Outgoing& o : match->take_outbox()) {
            agents[o.client].hear(o.text);
        }
    }

    void place(int client, const D2_Vector& at) {
        Sim_Player_Placement p;
        p.x = at.x();
        p.y = at.y();
        match->place_player(client, p);
    }

    const Agent& kicker() const { return agents.at(clients[0]); }
    const Agent& runner() const { return agents.at(clients[2]); }

    // The ball's velocity right after the kick, by the kicker's model.
    D2_Vector predicted_kick() const {
        const SServer_Param& p = kicker().physics();
        const D2_Vector rel = ball_at - kicker_at;
        const double accel = p.kick_power_to_accel(KICK_POWER, rel.r(), rel.theta());
        D2_Vector v(D2_Vector::Pole, accel, Angle(Angle::Degree, KICK_DIRECTION));
        if (v.r() > p.BALL_SPEED_MAX()) {
            v = v.normalize() * p.BALL_SPEED_MAX();
        }
        return v;
    }

    // Cycles of full-power dashes the runner needed to cover dist.
    long observed_reach(double dist) const {
        for (size_t t = 0; t < truth.size(); ++t) {
            if ((truth[t].players.at("l3") - runner_at).r() >= dist) {
                return static_cast<long>(t) + 1;
            }
        }
        return -1;
    }
};

const double RUN_DISTANCES[] = {0.3, 0.8, 1.7, 3.1, 5.2, 8.6, 13.4, 19.0};

TEST(Models_On_Simulator, EachAgentKnowsItsOwnType) {
    const Kick_And_Run s(1, false);
    EXPECT_EQ(s.kicker().physics().player_type_id(), s.match->player_type(s.clients[0]));
    EXPECT_EQ(s.kicker().physics().player_type_id(), 1);
    EXPECT_EQ(s.runner().physics().player_type_id(), 2);
    const Sim_Config config;
    EXPECT_DOUBLE_EQ(s.runner().physics().PLAYER_DECAY(), config.player_type(2).player_decay);
    EXPECT_DOUBLE_EQ(s.runner().physics().BALL_SPEED_MAX(), config.ball_speed_max);
}

// Without noise the models give the simulator's numbers, to the four
// decimals of its ground truth.
TEST(Models_On_Simulator, WithoutNoiseBallTravelAndReachTimesAreExact) {
    const Kick_And_Run s(1, false);
    ASSERT_EQ(s.truth.size(), static_cast<size_t>(Kick_And_Run::CYCLES));
    const SServer_Param& p = s.kicker().physics();
    const D2_Vector v = s.predicted_kick();
    for (int t = 1; t <= Kick_And_Run::CYCLES; ++t) {
        const Truth& truth = s.truth[static_cast<size_t>(t - 1)];
        const D2_Vector predicted = p.ball_basic_point_n_step_later(s.ball_at, v, t);
        EXPECT_NEAR(predicted.x(), truth.ball.x(), 6e-5) << "cycle " << t;
        EXPECT_NEAR(predicted.y(), truth.ball.y(), 6e-5) << "cycle " << t;
        const double travelled = (truth.ball - s.ball_at).r();
        EXPECT_NEAR(p.n_step_for_ball_move(travelled, v.r()), t, 1e-3) << "cycle " << t;
    }
    const SServer_Param& runner = s.runner().physics();
    for (double d : RUN_DISTANCES) {
        EXPECT_EQ(runner.n_step_to_reach(d), s.observed_reach(d)) << d << " m";
    }
}

// With the server's noise the models stay within what the noise adds: each
// cycle the ball moves by its velocity and a disturbance of at most
// BALL_RAND times its speed in each coordinate (the kick adds at most
// KICK_RAND times the power's share in the first); the reach times are
// off by at most one cycle.
TEST(Models_On_Simulator, WithNoiseThePredictionsStayWithinTheNoise) {
    const unsigned long seeds[] = {1, 7, 42, 2024, 777777};
    const double rounding = 1e-4; // the ground truth's four decimals
    for (unsigned long seed : seeds) {
        const Kick_And_Run s(seed, true);
        ASSERT_EQ(s.truth.size(), static_cast<size_t>(Kick_And_Run::CYCLES)) << seed;
        const SServer_Param& p = s.kicker().physics();
        const D2_Vector kick = s.predicted_kick();
        const double kick_noise = p.KICK_RAND() * Kick_And_Run::KICK_POWER / p.MAX_POWER();
        const double first = (kick_noise + p.BALL_RAND() * (kick.r() + kick_noise)) * M_SQRT2;
        EXPECT_LE((s.ball_at + kick - s.truth[0].ball).r(), first + rounding) << "seed " << seed;
        for (size_t t = 1; t < s.truth.size(); ++t) {
            const Truth& before = s.truth[t - 1];
            const D2_Vector predicted =
                p.ball_basic_point_n_step_later(before.ball, before.ball_velocity, 1);
            const double noise = p.BALL_RAND() * before.ball_velocity.r() * M_SQRT2;
            EXPECT_LE((predicted - s.truth[t].ball).r(), noise + rounding)
                << "seed " << seed << ", cycle " << t + 1;
        }
        const SServer_Param& runner = s.runner().physics();
        for (double d : RUN_DISTANCES) {
            EXPECT_LE(std::labs(runner.n_step_to_reach(d) - s.observed_reach(d)), 1)
                << "seed " << seed << ", " << d << " m";
        }
    }
}

} // namespace
