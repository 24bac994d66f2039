#include <gtest/gtest.h>

#include "ball_kickable_predicate.h"
#include "command_queue.h"
#include "hand_built_world.h"

namespace {

// Kickable strictly within the kickable distance; a conditional queue with
// this condition is cleared once the ball is out of reach.
TEST(Ball_Kickable_Predicate, StrictlyWithinTheKickableDistance) {
    Hand_Built_World w;
    const double kickable = w.param().kickable_distance();
    const struct {
        double dist;
        bool kickable;
    } cases[] = {{0.0, true}, {kickable - 1e-9, true}, {kickable, false}, {kickable + 0.1, false}};
    for (const auto& c : cases) {
        w.self(D2_Vector(10.0, 5.0), 30.0);
        w.ball(D2_Vector(10.0, 5.0 + c.dist), D2_Vector(0.0, 0.0));
        Field_Recog_Interface f(&w);
        EXPECT_EQ(Ball_Kickable_Predicate()(f), c.kickable) << c.dist;
        Condition_Queue q(f, ref_count_ptr<const Field_Predicate>(new Ball_Kickable_Predicate()),
                          Soccer_Composite_Command::Dash(50.0));
        EXPECT_EQ(q.empty(), !c.kickable) << c.dist;
    }
}

} // namespace
