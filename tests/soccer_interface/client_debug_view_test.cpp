/*
 * Checks the text that Client_Debug_View::encode produces, comparing either the whole string or
 * the part a test is about. A fixture builds one small world and hands its snapshot to the view
 * once; the tests then change that snapshot or the view's hints and encode again, and the changes
 * show because world and view share the same snapshot. Later tests cover the agent's own region,
 * which is an optional extra, and the cases where encode returns false and leaves an empty string.
 */
#include "client_debug_view.h"

#include "d2_composite_straight_line_divided_region.h"
#include "hand_built_world.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Agent 7 at (-10.5, 3.25), body 45 degrees, neck 30 degrees; the ball
// seen now; teammate 2 two cycles old facing 90 degrees; opponent 7; one
// player of unknown team.
class Debug_View : public ::testing::Test {
protected:
    Hand_Built_World w{7, 120};
    // Takes a pointer into w, so w has to be declared first: members are built in order and
    // destroyed in reverse.
    Client_Debug_View view{&w.param()};

    void SetUp() override {
        Hand_Built_World::place(&w.teammate(7), D2_Vector(-10.5, 3.25));
        Hand_Built_World::face(&w.teammate(7), 45.0);
        // The angle comes out as it is set: 30 stays 30 in the text and is not taken relative to
        // the body's 45.
        w.teammate(7).face_angle.set(Angle_Range(Degree(30.0), Degree(30.0)), Degree(30.0));
        w.ball(D2_Vector(0.0, 0.0), D2_Vector(0.4, -0.1));
        Hand_Built_World::place(&w.teammate(2), D2_Vector(-30.0, -5.0), -2);
        Hand_Built_World::face(&w.teammate(2), 90.0);
        Hand_Built_World::place(&w.opponent(7), D2_Vector(5.0, 1.0), -1);
        w.add_unknown_player(D2_Vector(12.0, 8.0));
        view.set_field_snapshot(w.snap);
    }

    std::string encoded() {
        // Starting from a non-empty string shows that encode replaces the old content instead of
        // appending to it.
        std::string s = "garbage";
        EXPECT_TRUE(view.encode(&s));
        return s;
    }
};

// Pins the order of the elements and the optional parts. The comment field holds the age as a
// negative number of cycles, so -2 for the teammate placed two cycles ago. The opponent was never
// given a direction and gets no body-direction, and the agent appears as self but not again as
// teammate 7.
TEST_F(Debug_View, WholePicture) {
    view.set_target_teammate(2);
    EXPECT_EQ(encoded(), "((debug (format-version 1)) (time 120)"
                         " (self (side left) (uniform-number 7) (coordinate -10.5 3.25)"
                         " (body-direction 45) (neck-direction 30))"
                         " (ball (coordinate 0 0) (velocity 0.4 -0.1) (comment 0))"
                         " (teammate (uniform-number 2) (coordinate -30 -5) (comment -2)"
                         " (body-direction 90))"
                         " (opponent (uniform-number 7) (coordinate 5 1) (comment -1))"
                         " (unknown-player (coordinate 12 8))"
                         " (unofficial-target-teammate 2))");
}

TEST_F(Debug_View, BallWithoutVelocityAndUnknownBall) {
    // The same value that a fresh snapshot holds for a velocity nobody has seen. It removes the
    // velocity alone; resetting the coordinate below removes the whole ball element.
    w.snap->ball.velocity_accuracy = -2147483648;
    std::string s = encoded();
    EXPECT_NE(s.find(" (ball (coordinate 0 0) (comment 0))"), std::string::npos) << s;

    w.snap->ball.coordinate.reset();
    s = encoded();
    EXPECT_EQ(s.find("(ball"), std::string::npos) << s;
}

TEST_F(Debug_View, HintsAtTheEnd) {
    view.set_target_point(D2_Vector(1.5, -2.0));
    view.set_message("say \"hi\"");
    std::string s = encoded();
    const std::string tail =
        " (unofficial-target-point 1.5 -2) (unofficial-message \"say \"hi\"\"))";
    // Must stop the test here: with a shorter string the subtraction below would wrap around and
    // substr would throw.
    ASSERT_GE(s.size(), tail.size());
    EXPECT_EQ(s.substr(s.size() - tail.size()), tail);
}

// Having a message is separate from its text, so an empty one set on purpose still gets its
// element.
TEST_F(Debug_View, EmptyMessageStillWritten) {
    view.set_message("");
    std::string s = encoded();
    EXPECT_NE(s.find(" (unofficial-message \"\"))"), std::string::npos) << s;
}

TEST_F(Debug_View, RightSideAndSmallNumbers) {
    w.snap->game_state.game_info.our_side = S_Side_LR::Right_Side;
    // Numbers carry six significant digits and switch to exponent form, so 123456789 becomes
    // 1.23457e+08. The coordinate also keeps its sign and axes on the right side.
    Hand_Built_World::place(&w.teammate(7), D2_Vector(1e-7, 123456789.0));
    std::string s = encoded();
    EXPECT_NE(s.find("(self (side right) (uniform-number 7) (coordinate 1e-07 1.23457e+08)"),
              std::string::npos)
        << s;
}

// The triangle x >= -11.5, y >= 2.25, x + y <= -6.25 around the agent,
// or only its first two sides (a region open to one side).
D2_Region triangle_region(bool closed = true) {
    // Each line is a*x + b*y + c = 0 and the fourth argument picks the side, true for values of at
    // least zero. The first call gives x + 11.5 >= 0, that is x >= -11.5; the third uses false for
    // x + y + 6.25 <= 0.
    D2_Composite_Straight_Line_Divided_Region_Interface r;
    r.add(1.0, 0.0, 11.5, true, true);
    r.add(0.0, 1.0, -2.25, true, true);
    if (closed) {
        r.add(1.0, 1.0, 6.25, false, true);
    }
    return r.get_region();
}

// The corners are where the sides meet pairwise: x = -11.5 with y = 2.25, then x = -11.5 with x +
// y = -6.25 giving y = 5.25, then y = 2.25 with the same line giving x = -8.5.
const char TRIANGLE[] = " (unofficial-self-region -11.5 2.25 -11.5 5.25 -8.5 2.25)";

// The region is an extra element just before the closing parenthesis; the
// picture before it is what it is without the region.
TEST_F(Debug_View, SelfRegionOnlyWhenABoundedPolygon) {
    view.set_message("m");
    const std::string without_region = encoded();
    const D2_Vector at(-10.5, 3.25);
    struct Case {
        const char* name;
        std::function<void(Hand_Built_World::Player_Info*)> set;
        const char* element;
    };
    // Every case sets the coordinate anew, so none depends on the one before. The point stays the
    // same throughout, which keeps the rest of the picture equal to without_region.
    const Case cases[] = {
        {"polygon",
         [&](Hand_Built_World::Player_Info* me) { me->coordinate.set(triangle_region(), at); },
         TRIANGLE},
        {"point", [&](Hand_Built_World::Player_Info* me) { me->coordinate.set(D2_Region(at), at); },
         ""},
        {"open polygon",
         [&](Hand_Built_World::Player_Info* me) { me->coordinate.set(triangle_region(false), at); },
         ""},
        {"whole plane",
         [&](Hand_Built_World::Player_Info* me) {
             me->coordinate.set(D2_Region::universal_region(), at);
         },
         ""},
        {"polygon of an estimate no longer valid",
         [&](Hand_Built_World::Player_Info* me) {
             me->coordinate.set(triangle_region(), at);
             // Resetting must drop the region but, as the expected text shows, the self element
             // still carries its coordinate.
             me->coordinate.reset();
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(&w.me());
        std::string expected = without_region;
        // Puts the element in front of the last character, the parenthesis that closes the whole
        // picture.
        expected.insert(expected.size() - 1, c.element);
        EXPECT_EQ(encoded(), expected);
    }
}

// The agent writes its own team's frame on either side: the region is not
// turned for the right side.
TEST_F(Debug_View, SelfRegionOnTheRightSide) {
    w.snap->game_state.game_info.our_side = S_Side_LR::Right_Side;
    w.me().coordinate.set(triangle_region(), D2_Vector(-10.5, 3.25));
    const std::string s = encoded();
    EXPECT_NE(s.find("(self (side right)"), std::string::npos) << s;
    // sizeof counts the terminating zero, which here stands in for the closing parenthesis: 57
    // characters of region text plus one.
    EXPECT_EQ(s.substr(s.size() - sizeof(TRIANGLE)), std::string(TRIANGLE) + ")");
}

// A picture that the region would push past the datagram's size goes out
// without the region; one too long without it is not sent.
TEST_F(Debug_View, SelfRegionDroppedRatherThanThePicture) {
    w.me().coordinate.set(triangle_region(), D2_Vector(-10.5, 3.25));
    // With the empty message its element and quotes are already counted, so from here each added
    // character lengthens the picture by exactly one.
    view.set_message("");
    const size_t bare = encoded().size() - (sizeof(TRIANGLE) - 1);
    // The longest picture is BUFFER_SIZE - 1 characters; room is what is left for the message when
    // no region is written.
    const size_t room = Client_Debug_View::BUFFER_SIZE - 1 - bare;

    // The picture without the region now fills the limit exactly, so the region has to go.
    view.set_message(std::string(room, 'x'));
    std::string s = encoded();
    EXPECT_EQ(s.size(), Client_Debug_View::BUFFER_SIZE - 1);
    EXPECT_EQ(s.find("unofficial-self-region"), std::string::npos);

    // Shortened by the 57 characters of the region text, the message leaves just enough space and
    // both fit to the last character.
    view.set_message(std::string(room - sizeof(TRIANGLE) + 1, 'x'));
    s = encoded();
    EXPECT_EQ(s.size(), Client_Debug_View::BUFFER_SIZE - 1);
    EXPECT_NE(s.find(TRIANGLE), std::string::npos);

    // One character too many even without the region: encode fails and clears the string.
    view.set_message(std::string(room + 1, 'x'));
    EXPECT_FALSE(view.encode(&s));
    EXPECT_EQ(s, "");
}

// Two separate reasons to refuse: no snapshot was ever set, or the snapshot does not know our
// side. Both must clear what the string held before.
TEST(DebugViewWithoutPicture, NothingToEncode) {
    const SServer_Param param;
    Client_Debug_View view(&param);
    std::string s = "x";
    EXPECT_FALSE(view.encode(&s));
    EXPECT_EQ(s, "");

    Hand_Built_World w;
    w.snap->game_state.game_info.our_side = S_Side_LR::Unknown;
    view.set_field_snapshot(w.snap);
    s = "x";
    EXPECT_FALSE(view.encode(&s));
    EXPECT_EQ(s, "");
}

// Hints can be set and read back without a snapshot. Until a target is set, the teammate number
// reads -1.
TEST(DebugViewHints, FlagsStaySet) {
    const SServer_Param param;
    Client_Debug_View view(&param);
    EXPECT_FALSE(view.have_target_teammate() || view.have_target_point() || view.have_message());
    EXPECT_EQ(view.get_target_teammate(), -1);
    view.set_target_teammate(9);
    view.set_target_point(D2_Vector(1.0, 2.0));
    EXPECT_TRUE(view.have_target_teammate() && view.have_target_point());
    EXPECT_EQ(view.get_target_point(), D2_Vector(1.0, 2.0));
}

} // namespace
