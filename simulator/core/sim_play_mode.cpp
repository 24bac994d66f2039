/*
 * Translates between a mode with its side and the referee's word for it. Both directions search
 * the same table, so one row serves writing and reading alike. The full list of play-mode words at
 * the end is separate and wider: it also holds words that have no mode here, such as "drop_ball".
 */
#include "core/sim_play_mode.h"

namespace {

// A mode's word without its side suffix, and whether it takes one.
struct Mode_Name {
    Sim_Mode mode;
    const char* base;
    bool sided;
};

// Sim_Mode::named has no row, because its word is not fixed; the caller has to keep that word
// itself, as Sim_Match::Impl::mode_word does.
const Mode_Name MODE_NAMES[] = {
    {Sim_Mode::before_kick_off, "before_kick_off", false},
    {Sim_Mode::play_on, "play_on", false},
    {Sim_Mode::kick_off, "kick_off", true},
    {Sim_Mode::kick_in, "kick_in", true},
    {Sim_Mode::free_kick, "free_kick", true},
    {Sim_Mode::indirect_free_kick, "indirect_free_kick", true},
    {Sim_Mode::corner_kick, "corner_kick", true},
    {Sim_Mode::goal_kick, "goal_kick", true},
    {Sim_Mode::goal, "goal", true},
    {Sim_Mode::time_over, "time_over", false},
};

} // namespace

std::string sim_mode_word(Sim_Mode mode, int side) {
    for (const Mode_Name& n : MODE_NAMES)
        if (n.mode == mode)
            return n.sided ? std::string(n.base) + (side == 0 ? "_l" : "_r") : n.base;
    // Reached for a mode without a row, such as named.
    return "play_on";
}

// Writes mode and side only on success, so after false the caller's values are untouched. A word
// without a side sets side to 0.
bool sim_mode_from_word(const std::string& word, Sim_Mode& mode, int& side) {
    for (const Mode_Name& n : MODE_NAMES) {
        if (!n.sided) {
            if (word == n.base) {
                mode = n.mode;
                side = 0;
                return true;
            }
            continue;
        }
        const std::string base = n.base;
        // The exact length keeps "goal_kick_l" and "goal_l_1" from matching the base "goal". For
        // "free_kick_r" the base has 9 characters, the underscore is at index 9 and the final r
        // gives side 1.
        if (word.size() == base.size() + 2 && word.compare(0, base.size(), base) == 0 &&
            word[base.size()] == '_' && (word.back() == 'l' || word.back() == 'r')) {
            mode = n.mode;
            side = word.back() == 'l' ? 0 : 1;
            return true;
        }
    }
    return false;
}

// The referee uses this to decide who may kick, when to drop the ball and whether to keep
// opponents away, so a new set piece needs its case here.
bool sim_is_restart(Sim_Mode mode) {
    switch (mode) {
    case Sim_Mode::kick_off:
    case Sim_Mode::kick_in:
    case Sim_Mode::free_kick:
    case Sim_Mode::indirect_free_kick:
    case Sim_Mode::corner_kick:
    case Sim_Mode::goal_kick:
        return true;
    default:
        return false;
    }
}

const std::vector<std::string>& sim_play_mode_words() {
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid.
    static const std::vector<std::string> words = {
        "before_kick_off",
        "time_over",
        "play_on",
        "kick_off_l",
        "kick_off_r",
        "kick_in_l",
        "kick_in_r",
        "free_kick_l",
        "free_kick_r",
        "corner_kick_l",
        "corner_kick_r",
        "goal_kick_l",
        "goal_kick_r",
        "goal_l",
        "goal_r",
        "drop_ball",
        "offside_l",
        "offside_r",
        "penalty_kick_l",
        "penalty_kick_r",
        "first_half_over",
        "pause",
        "human_judge",
        "foul_charge_l",
        "foul_charge_r",
        "foul_push_l",
        "foul_push_r",
        "foul_multiple_attack_l",
        "foul_multiple_attack_r",
        "foul_ballout_l",
        "foul_ballout_r",
        "back_pass_l",
        "back_pass_r",
        "free_kick_fault_l",
        "free_kick_fault_r",
        "catch_fault_l",
        "catch_fault_r",
        "indirect_free_kick_l",
        "indirect_free_kick_r",
        "penalty_setup_l",
        "penalty_setup_r",
        "penalty_ready_l",
        "penalty_ready_r",
        "penalty_taken_l",
        "penalty_taken_r",
        "penalty_miss_l",
        "penalty_miss_r",
        "penalty_score_l",
        "penalty_score_r",
        "illegal_defense_l",
        "illegal_defense_r",
    };
    return words;
}
