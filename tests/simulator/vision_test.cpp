// Visual messages of hand-placed scenes.
#include "core/sim_config.h"
#include "core/sim_match.h"
#include "fixture_path.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The message the real server sent at `ms` in a transcript.
std::string recorded(const std::string& file, const std::string& ms) {
    std::ifstream in(fixture_path(file));
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, ms.size() + 1, ms + "\t") == 0)
            return line.substr(ms.size() + 1);
    return std::string();
}

struct Scene : ::testing::Test {
    Sim_Config config;
    Sim_Match match{config};
    int me = -1;

    void SetUp() override {
        me = join(match, "TestTeam");
        match.set_noise_free(true);
        match.take_outbox();
    }
    void put(int client, double x, double y, double body, double neck = 0, double vx = 0,
             double vy = 0) {
        Sim_Player_Placement p;
        p.x = x;
        p.y = y;
        p.body = body;
        p.neck = neck;
        p.vx = vx;
        p.vy = vy;
        match.place_player(client, p);
    }
    // The text of one seen object, e.g. "((b) 10 0 0 0)"; empty if absent.
    std::string object(const std::string& see, const std::string& name) {
        const auto at = see.find("(" + name + ")");
        if (at == std::string::npos)
            return std::string();
        const auto end = see.find(')', at + name.size() + 2);
        return see.substr(at - 1, end - at + 2);
    }
};

TEST_F(Scene, ReproducesTheRecordedViewFromMinusTenZero) {
    const std::string expected = recorded("real_server/player.recv.txt", "301");
    ASSERT_EQ(expected.compare(0, 7, "(see 0 "), 0);
    match.receive(me, "(move -10 0)");
    match.place_ball(0, 0);
    EXPECT_EQ(match.see_message(me), expected);
}

TEST_F(Scene, ReproducesTheRecordedViewsOfTheMate) {
    // The mate (number 3) at (-5, 2) after a turn of about 180 degrees with
    // noise (body -168.7), narrow view; the goalkeeper (2) at (-50, 0), the
    // player (1) at (-0.4, 0) behind the mate's back.
    const int keeper = join(match, "TestTeam", true);
    const int mate = join(match, "TestTeam");
    match.take_outbox();
    put(me, -0.4, 0, 0, 20);
    put(keeper, -50, 0, 0, 0);
    put(mate, -5, 2, -168.7, 0);
    match.place_ball(0, 0);
    match.receive(mate, "(change_view narrow high)");
    // Noise-free, the goalkeeper at 45 m keeps its team name, and the penalty
    // flag at 31 m loses its changes, as in this recording.
    EXPECT_EQ(match.see_message(mate), recorded("real_server/mate.recv.txt", "798"));
    // The player, by then in a narrow view, sees the mate standing still.
    match.receive(me, "(change_view narrow high)");
    put(me, -10, 0, 0, 20);
    put(mate, -5, 2, 0, 0);
    EXPECT_EQ(match.see_message(me), recorded("real_server/player.recv.txt", "605"));
}

TEST_F(Scene, NeckTurnAndNarrowViewMatchTheRecording) {
    // After "(turn_neck 20)" with a narrow view, and a mate standing still.
    const int mate = join(match, "TestTeam");
    match.take_outbox();
    put(me, -10, 0, 0, 20);
    put(mate, -5, 2, -169, 0);
    match.place_ball(0, 0);
    match.receive(me, "(change_view narrow high)");
    const std::string see = match.see_message(me);
    EXPECT_EQ(object(see, "l r"), "((l r) 66.7 70)");
    EXPECT_EQ(object(see, "f c"), "((f c) 10 -20 0 0)");
    EXPECT_EQ(object(see, "b"), "((b) 10 -20 0 0)");
    EXPECT_EQ(object(see, "g r"), "((g r) 62.8 -20)");
    EXPECT_NE(see.find("((p \"TestTeam\" 2) 5.5 2 0 0 171 171)"), std::string::npos) << see;
    // Narrow: 22.5 degrees to each side; (f r t) at -49 is out.
    EXPECT_EQ(object(see, "f r t"), "");
}

TEST_F(Scene, NearObjectsOutsideTheConeHaveCapitalNames) {
    const int mate = join(match, "TestTeam");
    match.take_outbox();
    put(me, -10, 0, 0);
    put(mate, -12, 0, 0);       // 2 m behind
    match.place_ball(-10, 2.5); // 2.5 m to the side
    const std::string see = match.see_message(me);
    EXPECT_NE(see.find("((P) 2 180)"), std::string::npos) << see;
    EXPECT_NE(see.find("((B) 2.5 90)"), std::string::npos) << see;
    // A goal sensed behind the back: "(G)".
    put(me, -50, 0, 0);
    EXPECT_NE(match.see_message(me).find("((G) 2.5 180)"), std::string::npos);
}

TEST_F(Scene, PlayerNamesAndChangesByDistanceBand) {
    // Noise-free, an omission happens when its probability is at least 1/2:
    // numbers go at 30 m and beyond, team names at 50 m and beyond.
    const int other = join(match, "Other");
    match.take_outbox();
    struct Case {
        double dist;
        const char* head;
    };
    const Case cases[] = {
        {10, "((p \"Other\" 1) 10 0 0 0 180 180)"},
        {25, "((p \"Other\" 1) 24.5 0 0 0 180 180)"},
        {35, "((p \"Other\") 36.6 0)"},
        {45, "((p \"Other\") 44.7 0)"},
        {55, "((p) 54.6 0)"},
    };
    for (const Case& c : cases) {
        put(me, -10, 0, 0);
        put(other, -10 + c.dist, 0, 180);
        match.place_ball(-20, 0);
        const std::string see = match.see_message(me);
        EXPECT_NE(see.find(c.head), std::string::npos) << c.dist << ": " << see;
    }
    // Landmarks lose their changes in the same bands.
    put(me, 0, 0, 0);
    const std::string see = match.see_message(me);
    EXPECT_EQ(object(see, "f p r c"), "((f p r c) 35.9 0)");
    put(me, 16, 0, 0);
    EXPECT_EQ(object(match.see_message(me), "f p r c"), "((f p r c) 20.1 0 0 0)");
}

TEST_F(Scene, GoalkeeperIsMarked) {
    const int keeper = join(match, "TestTeam", true);
    match.take_outbox();
    put(me, -10, 0, 0);
    put(keeper, -5, 0, 90);
    EXPECT_NE(match.see_message(me).find("((p \"TestTeam\" 2 goalie) 5 0 0 0 90 90)"),
              std::string::npos);
}

TEST_F(Scene, ChangesFollowTheRelativeMotion) {
    // The ball rolls straight away at 0.6 m per cycle, 10 m ahead: distance
    // change = 10 * q(0.06, 0.02) = 0.6; a ball crossing at 1 m per cycle,
    // 10 m ahead: direction change q(5.73 deg, 0.1) = 5.7.
    put(me, 0, 0, 0);
    match.place_ball(10, 0, 0.6, 0);
    EXPECT_EQ(object(match.see_message(me), "b"), "((b) 10 0 0.6 0)");
    match.place_ball(10, 0, 0, 1);
    EXPECT_EQ(object(match.see_message(me), "b"), "((b) 10 0 0 5.7)");
    // The observer's own motion shows in the landmarks: moving at 0.3 toward
    // the centre flag 10 m ahead, it approaches at 10 * q(-0.03, 0.02) = -0.4.
    put(me, -10, 0, 0, 0, 0.3, 0);
    EXPECT_EQ(object(match.see_message(me), "f c"), "((f c) 10 0 -0.4 0)");
}

TEST_F(Scene, LineRule) {
    struct Case {
        double x, y, face;
        const char* expected; // the line part at the end of the message
    };
    const Case cases[] = {
        {-10, 0, 0, "((l r) 62.8 90))"},
        {-10, 0, 20, "((l r) 66.7 70))"},
        {-10, 0, -20, "((l r) 66.7 -70))"},
        // The mirrored scene, as a right-side player sees it after "(move -10 0)".
        {10, 0, 180, "((l l) 62.8 90))"},
        // Facing the top touch line straight: the top line, 34 m away.
        {0, 0, -90, "((l t) 34.1 90))"},
        // Facing a corner region: left line first when it is crossed.
        {-40, 0, 150, "((l l) 14.4 -60))"},
        // Outside the field behind the left goal line, facing into the field:
        // the left line near, the right line far.
        {-55, 0, 0, "((l l) 2.5 90) ((l r) 107.8 90))"},
        // Recorded on the public server just beyond the top touch line: the
        // lines in its fixed order, the far one first.
        {25.5787, -34.4187, 157.121, "((l l) 84.8 -67) ((l t) 1.1 23))"},
    };
    for (const Case& c : cases) {
        put(me, c.x, c.y, c.face);
        const std::string see = match.see_message(me);
        const std::string tail = c.expected;
        ASSERT_GE(see.size(), tail.size());
        EXPECT_EQ(see.substr(see.size() - tail.size()), tail) << see;
    }
}

TEST_F(Scene, LowQualityGivesDirectionsOnly) {
    put(me, -10, 0, 0);
    match.place_ball(0, 0);
    match.receive(me, "(change_view normal low)");
    const std::string see = match.see_message(me);
    EXPECT_EQ(see.find("((f c) 0)"), 7u) << see;
    EXPECT_NE(see.find("((b) 0)"), std::string::npos);
    EXPECT_NE(see.find("((l r) 90))"), std::string::npos);
    // no distances anywhere: every object holds exactly one number
    for (std::size_t at = see.find(") "); at != std::string::npos; at = see.find(") ", at + 1)) {
        if (see[at + 2] == '(')
            continue; // the next object, not a value
        const std::size_t end = see.find(')', at + 2);
        ASSERT_NE(end, std::string::npos);
        EXPECT_EQ(see.substr(at + 2, end - at - 2).find(' '), std::string::npos) << see;
    }
}

TEST_F(Scene, WideViewShowsHalfTheCircle) {
    put(me, 0, 0, 0);
    match.receive(me, "(change_view wide high)");
    const std::string see = match.see_message(me);
    EXPECT_NE(see.find("(f c t)"), std::string::npos); // at -90
    EXPECT_NE(see.find("(f c b)"), std::string::npos); // at +90
    EXPECT_EQ(see.find("(g l)"), std::string::npos);
}

} // namespace
