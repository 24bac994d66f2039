#pragma once

#include <string>
#include <vector>

// The play modes this simulator's referee sets.  Each has a side where its
// word has one (kick_off_l, free_kick_r, ...).  Calls that only announce
// something (goal_l_1, offside_r, drop_ball, half_time, time_up, ...) are
// words, not modes: the mode that follows them is set in the same step.
enum class Sim_Mode {
    before_kick_off,
    play_on,
    kick_off,
    kick_in,
    free_kick,
    indirect_free_kick,
    corner_kick,
    goal_kick,
    goal, // the pause after a goal; announced as goal_X_N, not as its word
    time_over,
    named, // a play-mode word the trainer set that has no rules here (fouls, ...)
};

// The referee word of a mode, with "_l" or "_r" for `side` (0 left, 1 right)
// where the mode has a side.
std::string sim_mode_word(Sim_Mode mode, int side);

// Reads a referee word into a mode and side; false for a word that names no
// mode of this simulator.
bool sim_mode_from_word(const std::string& word, Sim_Mode& mode, int& side);

// Whether the mode is a restart taken by the team of its side (kick-off and
// the set pieces): the ball waits on its spot and the taker's opponents are
// kept away from it.
bool sim_is_restart(Sim_Mode mode);

// Every play-mode word of the public server, in its own order, including
// those this simulator never sets (fouls, penalty shoot-out, ...).
const std::vector<std::string>& sim_play_mode_words();
