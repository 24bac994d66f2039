// Visual messages of hand-placed scenes.
#include "core/sim_config.h"
#include "core/sim_match.h"
#include "fixture_path.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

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

// The objects of a visual message with their names and first two numbers
// (distance and direction, or the direction alone), one "NAME D1 D2" each.
std::vector<std::string> sightings(const std::string& see) {
    std::vector<std::string> out;
    std::size_t at = see.find(" ((");
    while (at != std::string::npos) {
        const std::size_t name_end = see.find(')', at + 2);
        const std::size_t end = see.find(')', name_end + 1);
        std::istringstream values(see.substr(name_end + 1, end - name_end - 1));
        std::string item = see.substr(at + 2, name_end - at - 1), value;
        for (int i = 0; i < 2 && values >> value; ++i)
            item += " " + value;
        out.push_back(item);
        at = see.find(" ((", end);
    }
    return out;
}

TEST(Sim_Vision_Off_Pitch, ReproducesRecordedViewsFromBeyondTheTouchLine) {
    // Views of the public server (real_loc) of players standing beyond the
    // top touch line, where the referee put them at kick-ins, rebuilt from
    // the recorded truth of that cycle.  The random omissions and the
    // changes differ; names, order, distances and directions must not.
    struct Pose {
        double x, y, body, neck;
    };
    struct Case {
        const char* what;
        int observer;     // index into poses: WanderA 1-3 (2 the keeper), WanderB 1-2
        const char* view; // the observer's view mode
        Pose poses[5];
        double ball_x, ball_y;
        const char* recorded;
    };
    const Case cases[] = {
        {"WanderB 1 at the players' limit y = -39, cycle 379",
         3,
         "(change_view normal high)",
         {{-32.166, -18.4628, -81.115, -7.9},
          {5.2923, -11.3028, 172.29, 12.4},
          {8.1461, -24.2943, 24.377, 89.1},
          {7.5587, -39, 95.47, 44.3},
          {4.1525, -25.7522, 177.438, 48.2}},
         -0.4601,
         -34,
         "(see 379 ((f c) 39.6 -39) ((f c t) 9 7 0 0) ((f c b) 73.7 -44) ((f l t) 60.3 35) "
         "((f l b) 94.6 -10) ((f g l b) 75.9 3) ((g l) 71.5 7) ((f g l t) 68 12) ((f p l b) 73.7 "
         "-13) ((f p l c) 58.6 -2) ((f p l t) 47.5 17) ((f t 0) 7.5 40 0 0) ((F) 2.4 -140) ((f t "
         "l 10) 17.6 40 0 0) ((f t l 20) 27.7 40 0 0) ((f t l 30) 37.7 40 0 0) ((f t l 40) 47.5 "
         "40) ((f t l 50) 57.4 40) ((f b 0) 78.3 -44) ((f b l 10) 79.8 -37) ((f b l 20) 83.1 -30) "
         "((f b l 30) 86.5 -24) ((f b l 40) 90.9 -18) ((f b l 50) 96.5 -13) ((f l 0) 75.9 9) ((f "
         "l t 10) 71.5 16) ((f l t 20) 68 24) ((f l t 30) 65.4 32) ((f l b 10) 81.5 3) ((f l b "
         "20) 88.2 -2) ((f l b 30) 94.6 -6) ((b) 9 8 0 0) ((p \"WanderA\") 44.7 13) ((p "
         "\"WanderB\" 2) 13.5 -35 0 0 38 86) ((l l) 79 -50) ((l t) 7.8 40))"},
        {"WanderB 2 at y = -37.1 with a wide view of both halves, cycle 299",
         4,
         "(change_view wide high)",
         {{-4.9597, -18.5436, 114.69, -14},
          {9.1753, -17.0333, -76.588, -45.2},
          {-0.7631, -26.0649, -79.707, -54.7},
          {5.3292, -7.1748, -45.907, -13.5},
          {-8.3364, -37.1448, 75.691, 34.4}},
         0.575,
         -34,
         "(see 299 ((f c) 38.1 -33) ((f c t) 8.9 -89 0 0) ((f c b) 71.5 -27) ((f r b) 93.7 -61) "
         "((f l t) 44.3 66) ((f l b) 83.9 12) ((f g r b) 75.2 -74) ((g r) 71.5 -79) ((f g r t) 68 "
         "-84) ((f g l b) 62.2 25) ((g l) 58 30) ((f g l t) 53.5 36) ((f p r b) 72.2 -58) ((f p r "
         "c) 58 -70) ((f p r t) 47.5 -89) ((f p l b) 63.4 6) ((f p l c) 46.5 17) ((f p l t) 32.5 "
         "38) ((F) 2.5 118) ((f t l 20) 11.8 79 -0 0) ((f t l 30) 21.8 75 -0 0) ((f t l 40) 31.8 "
         "73) ((f t l 50) 41.7 72) ((f b 0) 76.7 -26) ((f b r 10) 78.3 -34) ((f b r 20) 81.5 -41) "
         "((f b r 30) 85.6 -47) ((f b r 40) 90 -52) ((f b r 50) 95.6 -58) ((f b l 10) 75.9 -19) "
         "((f b l 20) 76.7 -11) ((f b l 30) 79 -4) ((f b l 40) 82.3 2) ((f b l 50) 86.5 9) ((f r "
         "0) 75.9 -81) ((f r t 10) 71.5 -88) ((f r b 10) 80.6 -74) ((f r b 20) 87.4 -69) ((f r b "
         "30) 93.7 -65) ((f l 0) 61.6 33) ((f l t 10) 56.3 41) ((f l t 20) 51.9 51) ((f l t 30) "
         "49.9 62) ((f l b 10) 68 26) ((f l b 20) 75.2 21) ((f l b 30) 83.1 16) ((p \"WanderA\" "
         "1) 18.2 -30 0 0.3 5 -9) ((p \"WanderA\") 27.1 -61) ((p \"WanderA\" 3) 13.5 -54 -0.27 "
         "-0.7 170 116) ((p \"WanderB\") 33.1 -45) ((l t) 3.4 70) ((l b) 75.9 70))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sim_Config config;
        Sim_Match match(config);
        std::vector<int> ids;
        for (int k = 0; k < 5; ++k) {
            ids.push_back(join(match, k < 3 ? "WanderA" : "WanderB", k == 1));
            Sim_Player_Placement placement;
            placement.x = c.poses[k].x;
            placement.y = c.poses[k].y;
            placement.body = c.poses[k].body;
            placement.neck = c.poses[k].neck;
            match.place_player(ids.back(), placement);
        }
        match.set_noise_free(true);
        match.place_ball(c.ball_x, c.ball_y);
        match.receive(ids[c.observer], c.view);
        const std::string see = match.see_message(ids[c.observer]);
        // Player names lose their numbers at random: compare them bare.
        auto bare = [](std::vector<std::string> items) {
            for (std::string& item : items)
                if (item.compare(0, 3, "(p ") == 0)
                    item = "(p)" + item.substr(item.find(')') + 1);
            return items;
        };
        EXPECT_EQ(bare(sightings(see)), bare(sightings(c.recorded))) << see;
    }
}
} // namespace
