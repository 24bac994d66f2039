#include "../basic_action/skill_scene.h"
#include "act_hard_kick_to.h"
#include "act_shoot.h"
#include "command_queue.h"
#include "kick_model.h"
#include "pass_cource_table.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using Table = Pass_Cource_Table;

// The pass check, which the table uses internally.
struct Pass_Check_Probe : Table {
    using Table::pass_check;
};

// The agent is number 7 with the ball at its feet at (0.5, 0); the
// opponents' offside line is at x = 10.
struct Holder_Scene : Skill_Scene {
    Holder_Scene() {
        w.snap->game_state.game_info.self_player_number = 7;
        w.self(D2_Vector(0.0, 0.0), 0.0).stamina(w.param().STAMINA_MAX());
        w.ball(D2_Vector(0.5, 0.0), D2_Vector(0.0, 0.0));
        w.snap->offence_line = 10.0;
        f = Field_Recog_Interface(&w);
        refresh();
    }
};

// The pass value: the free angle in degrees of the line to the receiver,
// or 0 when the pass is impossible.
TEST(Pass_Cource_Table, PassCheck) {
    const double REJECTED = 0.0;
    const double OPEN = 360.0;
    const struct {
        const char* name;
        int from;          // 7: the agent, passing from the ball
        D2_Vector from_at; // for another passer
        D2_Vector to;
        int to_level;
        D2_Vector opponent; // (0, 0): none
        double expected;
    } cases[] = {
        {"open", 7, {}, {10.0, 10.0}, 0, {}, OPEN},
        {"45 m away", 7, {}, {-35.0, 29.0}, 0, {}, REJECTED},
        {"just within 45 m", 7, {}, {-35.0, 28.0}, 0, {}, OPEN},
        {"3 m beyond the offside line", 7, {}, {13.0, 5.0}, 0, {}, REJECTED},
        {"just within", 7, {}, {12.9, 5.0}, 0, {}, OPEN},
        {"in our penalty area", 7, {}, {-40.0, 0.0}, 0, {}, REJECTED},
        {"on its corner", 7, {}, {-36.0, 20.16}, 0, {}, REJECTED},
        {"just outside it", 7, {}, {-35.9, 0.0}, 0, {}, OPEN},
        {"on the touch line", 7, {}, {5.0, 34.0}, 0, {}, REJECTED},
        {"receiver seen 41 cycles ago", 7, {}, {10.0, 10.0}, -41, {}, REJECTED},
        {"receiver seen 40 cycles ago", 7, {}, {10.0, 10.0}, -40, {}, OPEN},
        {"opponent on the line", 7, {}, {10.0, 10.0}, 0, {5.0, 5.0}, REJECTED},
        {"opponent well behind the receiver", 7, {}, {10.0, 10.0}, 0, {20.0, 20.0}, OPEN},
        // From the ball, an opponent's reach widens its shadow: 3 m from
        // the ball, 20 degrees off the line, it covers the line.
        {"reach covers the line",
         7,
         {},
         {10.5, 0.0},
         0,
         D2_Vector(0.5, 0.0) + D2_Vector(D2_Vector::Pole, 3.0, Degree(20.0)),
         REJECTED},
        {"between two others, only the bearing",
         3,
         {0.5, 0.0},
         {10.5, 0.0},
         0,
         D2_Vector(0.5, 0.0) + D2_Vector(D2_Vector::Pole, 3.0, Degree(20.0)),
         20.0},
    };
    for (const auto& c : cases) {
        Holder_Scene s;
        Hand_Built_World::place(&s.w.teammate(9), c.to, c.to_level);
        if (c.from != 7) {
            Hand_Built_World::place(&s.w.teammate(c.from), c.from_at);
        }
        if (c.opponent.r() > 0.0) {
            Hand_Built_World::place(&s.w.opponent(4), c.opponent);
        }
        s.refresh();
        const Pass_Check_Probe table;
        const double v = table.pass_check(s.f, s.f.teammate(c.from), s.f.teammate(9));
        EXPECT_NEAR(v, c.expected, 1e-9) << c.name;
    }
}

// No pass goes into our own penalty area (boundaries included), which also
// keeps back-passes from our goalkeeper's hands; the opponents' area is open.
TEST(Pass_Cource_Table, NoPassZoneIsOurPenaltyArea) {
    const struct {
        D2_Vector p;
        bool inside;
    } cases[] = {
        {{-36.0, 20.16}, true}, {{-52.0, -20.16}, true}, {{-40.0, 0.0}, true},
        {{-35.99, 0.0}, false}, {{-40.0, 20.17}, false}, {{-40.0, -20.17}, false},
        {{40.0, 0.0}, false},
    };
    Holder_Scene s;
    for (const auto& c : cases) {
        EXPECT_EQ(Table::in_no_pass_zone(s.f, c.p), c.inside) << c.p;
    }
}

// A table whose checks are scripted: pass values, shots and pushes by
// uniform number; no free space anywhere.
struct Scripted_Table : Table {
    double pass[12][12] = {};
    bool shoot[12] = {};
    bool can_push[12] = {};

protected:
    double pass_check(const Field_Recog_Interface&, const Player_Reference& from,
                      const Player_Reference& to) const override {
        return pass[from.player_number()][to.player_number()];
    }
    bool shoot_check(const Field_Recog_Interface&, const Player_Reference& p) const override {
        return shoot[p.player_number()];
    }
    bool push_check(const Field_Recog_Interface&, const Player_Reference& p) const override {
        return can_push[p.player_number()];
    }
    double free_radius_check(const Field_Recog_Interface&, const Player_Reference&) const override {
        return 0.0;
    }
};

// The search: chains of up to five passes to the best-valued end; on equal
// chain values the earlier receiver stays unless both passes exceed 15 and
// the later receiver's own value is higher.
TEST(Pass_Cource_Table, SearchAndTieRule) {
    const struct {
        const char* name;
        double x2, x3;           // the two first receivers' x (their values)
        double pass_to_3;        // the agent's pass value to 3
        bool chain_to_5;         // both pass on to 5, who can push (value 500 + x)
        int first;               // the first receiver chosen
        Table::Action_Type type; // the end of the best chain
        int end;
    } cases[] = {
        {"the better receiver", 10.0, 20.0, 30.0, false, 3, Table::Hold, 3},
        {"the earlier one when better", 20.0, 10.0, 30.0, false, 2, Table::Hold, 2},
        {"tie: the later with the higher value", 10.0, 20.0, 30.0, true, 3, Table::Push, 5},
        {"tie: the earlier with the higher value", 20.0, 10.0, 30.0, true, 2, Table::Push, 5},
        {"tie: a pass of exactly 15 is not enough", 10.0, 20.0, 15.0, true, 2, Table::Push, 5},
    };
    for (const auto& c : cases) {
        Holder_Scene s;
        Hand_Built_World::place(&s.w.teammate(2), D2_Vector(c.x2, -5.0));
        Hand_Built_World::place(&s.w.teammate(3), D2_Vector(c.x3, 5.0));
        Hand_Built_World::place(&s.w.teammate(5), D2_Vector(8.0, 0.0));
        s.refresh();
        Scripted_Table t;
        t.pass[7][7] = 30.0;
        t.pass[7][2] = 30.0;
        t.pass[7][3] = c.pass_to_3;
        if (c.chain_to_5) {
            t.pass[2][5] = t.pass[3][5] = 30.0;
            t.can_push[5] = true;
        }
        const Table::Cource_Selection first = t.get_first_selection(s.f);
        EXPECT_EQ(first.type, Table::Pass) << c.name;
        EXPECT_EQ(first.player_number, c.first) << c.name;
        const Table::Cource_Selection end = t.get_result(s.f);
        EXPECT_EQ(end.type, c.type) << c.name;
        EXPECT_EQ(end.player_number, c.end) << c.name;
    }

    // Five passes deep, and no deeper: 7 -> 1 -> 2 -> 3 -> 4 -> 5.
    for (int target : {5, 6}) {
        Holder_Scene s;
        s.refresh();
        Scripted_Table t;
        const int chain[] = {7, 1, 2, 3, 4, 5, 6};
        for (int k = 0; k + 1 < 7; ++k) {
            t.pass[chain[k]][chain[k + 1]] = 30.0;
        }
        t.shoot[target] = true;
        const Table::Cource_Selection end = t.get_result(s.f);
        EXPECT_EQ(end.type, target == 5 ? Table::Shoot : Table::Hold) << target;
        EXPECT_EQ(t.get_first_selection(s.f).player_number, target == 5 ? 1 : 7) << target;
    }
}

// The chain search as stated, every chain walked: the reference for the
// table's own search, which reuses what it found.
struct Exhaustive_Search {
    const std::vector<Table::Connection_Table>& t;

    double search(int depth, int n, Table::Cource_Selection* s) const {
        if (t[n].goal) {
            *s = {Table::Shoot, n};
            return t[n].evaluation;
        }
        if (t[n].push) {
            *s = {Table::Push, n};
            return t[n].evaluation;
        }
        *s = {Table::Hold, n};
        double best = t[n].evaluation;
        if (depth == 0) {
            return best;
        }
        for (int i = 1; i <= 11; ++i) {
            Table::Cource_Selection tmp{Table::Hold, i};
            if (i != n && t[n].player[i] >= 15.0) {
                const double c = search(depth - 1, i, &tmp);
                if (c > best) {
                    best = c;
                    *s = tmp;
                }
            }
        }
        return best;
    }
    // The first receiver and the end of the best chain from `me`.
    std::pair<int, Table::Cource_Selection> first(int me) const {
        Table::Cource_Selection result{Table::Hold, me};
        int first = me;
        double e = t[me].evaluation;
        for (int i = 1; i <= 11; ++i) {
            Table::Cource_Selection tmp{Table::Hold, i};
            if (i == me || t[me].player[i] < 15.0) {
                continue;
            }
            const double c = search(4, i, &tmp);
            if (c > e || (c == e && t[me].player[i] > 15.0 && t[me].player[first] > 15.0 &&
                          t[i].evaluation > t[first].evaluation)) {
                first = i;
                result = tmp;
                e = c;
            }
        }
        return {first, result};
    }
};

TEST(Pass_Cource_Table, SearchFindsWhatWalkingEveryChainFinds) {
    std::mt19937 random(7);
    const double values[] = {0.0, 0.0, 0.0, 10.0, 15.0, 15.0, 20.0, 40.0};
    for (int round = 0; round < 300; ++round) {
        Holder_Scene s;
        Scripted_Table t;
        for (int i = 1; i <= 11; ++i) {
            // Whole metres, so that chains tie now and then.
            Hand_Built_World::place(&s.w.teammate(i),
                                    D2_Vector(static_cast<double>(random() % 5), i));
            t.shoot[i] = random() % 23 == 0;
            t.can_push[i] = random() % 17 == 0;
            for (int j = 1; j <= 11; ++j) {
                t.pass[i][j] = values[random() % 8];
            }
        }
        // The agent itself neither shoots nor pushes, or there is no search.
        t.shoot[7] = t.can_push[7] = false;
        s.refresh();
        const Exhaustive_Search reference{t.get_table(s.f)};
        const auto expected = reference.first(7);
        const Table::Cource_Selection end = t.get_result(s.f);
        EXPECT_EQ(end.type, expected.second.type) << round;
        EXPECT_EQ(end.player_number, expected.second.player_number) << round;
        EXPECT_EQ(t.get_first_selection(s.f).player_number, expected.first) << round;
    }
}

// The kinds of play from the real checks, and the actions that make them.
TEST(Pass_Cource_Table, SelectionsAndActions) {
    const struct {
        const char* name;
        D2_Vector self;
        D2_Vector opponent; // (0, 0): none
        int receiver_level; // of teammate 2 at self + (15, -10); 1: not there
        Table::Action_Type type;
        int number;
        const char* report;
    } cases[] = {
        {"near the goal, free", {40.0, 0.0}, {}, 1, Table::Shoot, 7, "Shoot"},
        {"free lane ahead", {0.0, 0.0}, {}, 1, Table::Push, 7, "Push"},
        {"lane blocked, nobody to pass to",
         {-5.0, 0.0},
         {0.0, 2.0},
         1,
         Table::Hold,
         7,
         "Keep_Ball"},
        {"lane blocked, a free teammate", {-5.0, 0.0}, {0.0, 2.0}, 0, Table::Pass, 2, "Pass(2)"},
        {"lane blocked, a teammate not seen now",
         {-5.0, 0.0},
         {0.0, 2.0},
         -3,
         Table::Find_Pass_Receiver,
         2,
         "Find_Teammate(2)"},
        {"lane blocked, a teammate long unseen",
         {-5.0, 0.0},
         {0.0, 2.0},
         -41,
         Table::Hold,
         7,
         "Keep_Ball"},
    };
    for (const auto& c : cases) {
        Holder_Scene s;
        s.w.self(c.self, 0.0);
        s.w.ball(c.self + D2_Vector(0.5, 0.0), D2_Vector(0.0, 0.0));
        if (c.opponent.r() > 0.0) {
            Hand_Built_World::place(&s.w.opponent(6), c.opponent);
        }
        if (c.receiver_level <= 0) {
            Hand_Built_World::place(&s.w.teammate(2), c.self + D2_Vector(15.0, -10.0),
                                    c.receiver_level);
        }
        s.refresh();
        const Table t;
        const Table::Cource_Selection first = t.get_first_selection(s.f);
        EXPECT_EQ(first.type, c.type) << c.name;
        EXPECT_EQ(first.player_number, c.number) << c.name;

        testing::internal::CaptureStderr();
        ref_count_ptr<Soccer_Action> action = t.get_action(s.f);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, std::to_string(s.w.time()) + ": " + c.report + "\n") << c.name;
        ASSERT_FALSE(action->finished()) << c.name;
        Soccer_Action* a = action.operator->();
        switch (c.type) {
        case Table::Shoot:
            EXPECT_NE(dynamic_cast<Act_Shoot*>(a), nullptr) << c.name;
            break;
        case Table::Push:
            EXPECT_NE(dynamic_cast<Command_Queue*>(a), nullptr) << c.name;
            break;
        case Table::Hold:
            EXPECT_NE(dynamic_cast<Time_Limit_Queue*>(a), nullptr) << c.name;
            break;
        case Table::Find_Pass_Receiver:
            EXPECT_NE(dynamic_cast<Condition_Queue*>(a), nullptr) << c.name;
            break;
        case Table::Pass:
            EXPECT_NE(dynamic_cast<Act_Hard_Kick_To*>(a), nullptr) << c.name;
            EXPECT_TRUE(s.f.have_target_teammate()) << c.name;
            EXPECT_EQ(s.f.get_target_teammate(), 2) << c.name;
            break;
        }
        const Soccer_Composite_Command command = action->get_command();
        EXPECT_NE(command.base_type(), Soccer_Command::Illegal_Command) << c.name;
        if (c.type == Table::Find_Pass_Receiver) {
            // The ball rests: the player turns towards where the receiver is
            // believed to be.
            EXPECT_NEAR(moment_of(command), D2_Vector(15.0, -10.0).theta().degree(), 1e-6)
                << c.name;
        }
    }
}

// A push puts the ball 15 m ahead, but never beyond the pitch's lines: from
// the wing near the goal line the ball stays 2 m inside.
TEST(Pass_Cource_Table, PushStaysInsideThePitch) {
    const struct {
        double offence_line;
        D2_Vector self;
        D2_Vector target;
    } cases[] = {
        {10.0, {0.0, 0.0}, {15.0, 0.0}},
        {45.0, {40.0, 32.5}, {50.5, 32.0}},
    };
    for (const auto& c : cases) {
        Holder_Scene s;
        s.w.snap->offence_line = c.offence_line;
        s.w.self(c.self, 0.0);
        s.w.ball(c.self + D2_Vector(0.5, 0.0), D2_Vector(0.0, 0.0));
        s.refresh();
        const Table t;
        ASSERT_EQ(t.get_first_selection(s.f).type, Table::Push) << c.self;
        testing::internal::CaptureStderr();
        ref_count_ptr<Soccer_Action> push = t.get_action(s.f);
        testing::internal::GetCapturedStderr();
        // One cycle of keeping the ball (it rests: a zero kick), then the put.
        push->get_command();
        s.w.time(s.w.time() + 1);
        s.refresh();
        const Soccer_Composite_Command put = push->get_command();
        ASSERT_EQ(put.base_type(), Soccer_Command::Kick_Command) << c.self;
        EXPECT_TRUE(rest_point(s.f, put).equal(c.target, 1e-6)) << c.self << rest_point(s.f, put);
    }
}

} // namespace
