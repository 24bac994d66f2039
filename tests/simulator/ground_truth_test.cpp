// The ground-truth log and the reproducibility of a match under a seed.
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Plays 300 cycles with two scripted players per team; returns the log.
std::string play(unsigned long seed, std::string* messages = nullptr) {
    Sim_Config config;
    config.seed = seed;
    config.kick_off_wait = 2;
    Sim_Match match(config);
    std::ostringstream log;
    match.set_ground_truth(&log);
    // A braced list is evaluated from left to right, so the joins happen in a fixed order and
    // ids[0] is the first Red player. Two runs can only be compared if this order repeats.
    int ids[4] = {join(match, "Red"), join(match, "Red"), join(match, "Blue"), join(match, "Blue")};
    match.receive(ids[0], "(move -0.5 0)");
    for (int i = 1; i <= 3000; ++i) {
        // Ten ticks make one cycle, so 3000 ticks are 300 cycles and the commands go in once per
        // cycle, halfway through it.
        if (i % 10 == 5) {
            const long c = match.cycle();
            for (int k = 0; k < 4; ++k) {
                const int id = ids[k];
                // While the clock runs, each player moves on to another command every cycle: with
                // k = 2, cycle 5 gives (5 + 2) % 4 = 3, the neck turn, and cycle 6 gives 0, the
                // dash.
                switch ((c + k) % 4) {
                case 0:
                    match.receive(id, "(dash 80)");
                    break;
                case 1:
                    match.receive(id, "(turn 40)");
                    break;
                case 2:
                    match.receive(id, "(kick 60 10)");
                    break;
                default:
                    match.receive(id, "(turn_neck -30)(say hi)");
                    break;
                }
            }
        }
        match.tick();
        for (const Sim_Outgoing& o : match.take_outbox())
            if (messages != nullptr)
                *messages += o.text + "\n";
    }
    return log.str();
}

TEST(Sim_Ground_Truth, SameSeedSameMatch) {
    std::string messages_a, messages_b, messages_c;
    const std::string a = play(7, &messages_a);
    const std::string b = play(7, &messages_b);
    const std::string c = play(8, &messages_c);
    EXPECT_EQ(a, b);
    EXPECT_EQ(messages_a, messages_b);
    EXPECT_NE(a, c);
}

TEST(Sim_Ground_Truth, OneLinePerStepInTheDocumentedForm) {
    Sim_Config config;
    // Without a kick-off the cycle number stays 0 and just the step number after it counts on: "0
    // 1", "0 2", "0 3".
    config.kick_off_wait = -1;
    Sim_Match match(config);
    std::ostringstream log;
    match.set_ground_truth(&log);
    const int me = join(match, "Red", true);
    // The expected lines are compared as text, so noise in the movement would break them.
    match.set_noise_free(true);
    match.receive(me, "(move -10 5)");
    match.receive(me, "(turn_neck 30)");
    run_cycles(match, 2);
    std::istringstream lines(log.str());
    std::string first, second, extra;
    ASSERT_TRUE(std::getline(lines, first));
    ASSERT_TRUE(std::getline(lines, second));
    EXPECT_FALSE(std::getline(lines, extra));
    EXPECT_EQ(first, "0 1 before_kick_off 0 0 b 0 0 0 0 l1 -10 5 0 0 0 30 8000");
    EXPECT_EQ(second, "0 2 before_kick_off 0 0 b 0 0 0 0 l1 -10 5 0 0 0 30 8000");
    // The line describes what that cycle's body sensor reports.
    match.receive(me, "(dash 100)");
    run_cycles(match, 1);
    std::string last;
    std::istringstream all(log.str());
    for (std::string l; std::getline(all, l);)
        last = l;
    // The dash from rest moves the player 0.6, from -10 to -9.4; the velocity logged is the 0.24
    // left after the step, and stamina is down by 55.
    EXPECT_EQ(last, "0 3 before_kick_off 0 0 b 0 0 0 0 l1 -9.4 5 0.24 0 0 30 7945");
    // The sensed direction is relative to the face: moving along 0 degrees with the neck at 30
    // reads -30.
    EXPECT_NE(match.sense_body_message(me).find("(stamina 7945 1) (speed 0.24 -30)"),
              std::string::npos);
}

} // namespace
