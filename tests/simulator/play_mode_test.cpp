// The play-mode words: the public server's whole list, and the modes this
// simulator plays written and read back as the public server writes them.
#include "core/sim_play_mode.h"
#include "fixture_path.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(Sim_Play_Mode, WordsAreThePublicServers) {
    // play_modes.txt: one line "MODE | player: ... | trainer: ..." per word.
    std::ifstream in(fixture_path("real_server/play_modes.txt"));
    std::vector<std::string> recorded;
    std::string line;
    while (std::getline(in, line))
        if (line.find(" | ") != std::string::npos)
            recorded.push_back(line.substr(0, line.find(" | ")));
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(sim_play_mode_words(), recorded);

    int played = 0;
    for (const std::string& word : sim_play_mode_words()) {
        Sim_Mode mode = Sim_Mode::play_on;
        int side = -1;
        if (!sim_mode_from_word(word, mode, side))
            continue;
        ++played;
        EXPECT_EQ(sim_mode_word(mode, side), word);
    }
    // before_kick_off, time_over, play_on and seven modes for either side.
    EXPECT_EQ(played, 3 + 2 * 7);
    Sim_Mode mode = Sim_Mode::play_on;
    int side = 0;
    for (const char* not_a_mode :
         {"kick_in", "kick_in_x", "goal_l_1", "drop_ball", "half_time", ""})
        EXPECT_FALSE(sim_mode_from_word(not_a_mode, mode, side)) << not_a_mode;
}

} // namespace
