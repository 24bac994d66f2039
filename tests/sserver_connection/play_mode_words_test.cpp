// Every play-mode word the public server sends, as a recorded player heard
// it, and what it means for play on either side of the field.
#include "fixture_path.h"
#include "sserver_message_translator.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

using J = Judgement_Type;
using M = Play_Mode;

// The meaning of a word for a team on the left: the judgement, the mode that
// follows and the team a decision names.
struct Meaning {
    // Kind of whistle a heard message must parse to. One_of_Play_Modes marks words that are
    // themselves modes; for any other kind the word alone converts to Unknown, and the mode below
    // comes only from the parsed whistle.
    J::Type judgement;
    // For a fault this is the set play given to the other team: offside_l leads to
    // Opponent_Free_Kick. drop_ball has Unknown because its judgement carries no mode.
    M::Mode mode;
    // Set only for decisions, so it is Unknown for kick_off_l although that word also ends in a
    // team letter; there the team is already part of the mode.
    S_Side::Side side;
};

// Written for the left only; the test mirrors mode and side for a player on the right, so there is
// no second table to keep in step. A new word needs an entry here and a line in the recording,
// because the sizes are compared. Keys must be unique: std::map silently ignores a repeated key,
// which would make the table shorter than it looks. Several words may share a mode, as
// penalty_kick_l and penalty_ready_l do, so a mode does not lead back to its word.
const std::map<std::string, Meaning> MEANINGS = {
    {"before_kick_off", {J::One_of_Play_Modes, M::Before_Kick_Off, S_Side::Unknown}},
    {"time_over", {J::One_of_Play_Modes, M::Time_Over, S_Side::Unknown}},
    {"play_on", {J::One_of_Play_Modes, M::Play_On, S_Side::Unknown}},
    {"kick_off_l", {J::One_of_Play_Modes, M::Our_Kick_Off, S_Side::Unknown}},
    {"kick_off_r", {J::One_of_Play_Modes, M::Opponent_Kick_Off, S_Side::Unknown}},
    {"kick_in_l", {J::One_of_Play_Modes, M::Our_Kick_In, S_Side::Unknown}},
    {"kick_in_r", {J::One_of_Play_Modes, M::Opponent_Kick_In, S_Side::Unknown}},
    {"free_kick_l", {J::One_of_Play_Modes, M::Our_Free_Kick, S_Side::Unknown}},
    {"free_kick_r", {J::One_of_Play_Modes, M::Opponent_Free_Kick, S_Side::Unknown}},
    {"corner_kick_l", {J::One_of_Play_Modes, M::Our_Corner_Kick, S_Side::Unknown}},
    {"corner_kick_r", {J::One_of_Play_Modes, M::Opponent_Corner_Kick, S_Side::Unknown}},
    {"goal_kick_l", {J::One_of_Play_Modes, M::Our_Goal_Kick, S_Side::Unknown}},
    {"goal_kick_r", {J::One_of_Play_Modes, M::Opponent_Goal_Kick, S_Side::Unknown}},
    {"goal_l", {J::One_of_Play_Modes, M::Our_Goal, S_Side::Unknown}},
    {"goal_r", {J::One_of_Play_Modes, M::Opponent_Goal, S_Side::Unknown}},
    {"drop_ball", {J::Drop_Ball, M::Unknown, S_Side::Unknown}},
    {"offside_l", {J::Offside, M::Opponent_Free_Kick, S_Side::Our_Side}},
    {"offside_r", {J::Offside, M::Our_Free_Kick, S_Side::Opponent_Side}},
    {"penalty_kick_l", {J::One_of_Play_Modes, M::Our_Penalty_Ready, S_Side::Unknown}},
    {"penalty_kick_r", {J::One_of_Play_Modes, M::Opponent_Penalty_Ready, S_Side::Unknown}},
    {"first_half_over", {J::One_of_Play_Modes, M::Paused, S_Side::Unknown}},
    {"pause", {J::One_of_Play_Modes, M::Paused, S_Side::Unknown}},
    {"human_judge", {J::One_of_Play_Modes, M::Paused, S_Side::Unknown}},
    {"foul_charge_l", {J::Foul, M::Opponent_Free_Kick, S_Side::Our_Side}},
    {"foul_charge_r", {J::Foul, M::Our_Free_Kick, S_Side::Opponent_Side}},
    {"foul_push_l", {J::Foul, M::Opponent_Free_Kick, S_Side::Our_Side}},
    {"foul_push_r", {J::Foul, M::Our_Free_Kick, S_Side::Opponent_Side}},
    {"foul_multiple_attack_l", {J::Foul, M::Opponent_Free_Kick, S_Side::Our_Side}},
    {"foul_multiple_attack_r", {J::Foul, M::Our_Free_Kick, S_Side::Opponent_Side}},
    {"foul_ballout_l", {J::Foul, M::Opponent_Free_Kick, S_Side::Our_Side}},
    {"foul_ballout_r", {J::Foul, M::Our_Free_Kick, S_Side::Opponent_Side}},
    {"back_pass_l", {J::Back_Pass, M::Opponent_Indirect_Free_Kick, S_Side::Our_Side}},
    {"back_pass_r", {J::Back_Pass, M::Our_Indirect_Free_Kick, S_Side::Opponent_Side}},
    {"free_kick_fault_l", {J::Free_Kick_Fault, M::Opponent_Free_Kick, S_Side::Our_Side}},
    {"free_kick_fault_r", {J::Free_Kick_Fault, M::Our_Free_Kick, S_Side::Opponent_Side}},
    {"catch_fault_l", {J::Catch_Fault, M::Opponent_Indirect_Free_Kick, S_Side::Our_Side}},
    {"catch_fault_r", {J::Catch_Fault, M::Our_Indirect_Free_Kick, S_Side::Opponent_Side}},
    {"indirect_free_kick_l", {J::One_of_Play_Modes, M::Our_Indirect_Free_Kick, S_Side::Unknown}},
    {"indirect_free_kick_r",
     {J::One_of_Play_Modes, M::Opponent_Indirect_Free_Kick, S_Side::Unknown}},
    {"penalty_setup_l", {J::One_of_Play_Modes, M::Our_Penalty_Setup, S_Side::Unknown}},
    {"penalty_setup_r", {J::One_of_Play_Modes, M::Opponent_Penalty_Setup, S_Side::Unknown}},
    {"penalty_ready_l", {J::One_of_Play_Modes, M::Our_Penalty_Ready, S_Side::Unknown}},
    {"penalty_ready_r", {J::One_of_Play_Modes, M::Opponent_Penalty_Ready, S_Side::Unknown}},
    {"penalty_taken_l", {J::One_of_Play_Modes, M::Our_Penalty_Taken, S_Side::Unknown}},
    {"penalty_taken_r", {J::One_of_Play_Modes, M::Opponent_Penalty_Taken, S_Side::Unknown}},
    {"penalty_miss_l", {J::Penalty_Miss, M::Paused, S_Side::Our_Side}},
    {"penalty_miss_r", {J::Penalty_Miss, M::Paused, S_Side::Opponent_Side}},
    {"penalty_score_l", {J::Penalty_Score, M::Paused, S_Side::Our_Side}},
    {"penalty_score_r", {J::Penalty_Score, M::Paused, S_Side::Opponent_Side}},
    {"illegal_defense_l", {J::Illegal_Defense, M::Opponent_Free_Kick, S_Side::Our_Side}},
    {"illegal_defense_r", {J::Illegal_Defense, M::Our_Free_Kick, S_Side::Opponent_Side}},
};

// The same mode seen from the other team.
M::Mode other_team(M::Mode m) {
    // Each pair is written once and the loop searches both columns, so applying the function twice
    // gives the mode back. A mode may stand in one pair only, since the first match wins.
    static const std::pair<M::Mode, M::Mode> pairs[] = {
        {M::Our_Kick_Off, M::Opponent_Kick_Off},
        {M::Our_Kick_In, M::Opponent_Kick_In},
        {M::Our_Free_Kick, M::Opponent_Free_Kick},
        {M::Our_Corner_Kick, M::Opponent_Corner_Kick},
        {M::Our_Goal_Kick, M::Opponent_Goal_Kick},
        {M::Our_Goal, M::Opponent_Goal},
        {M::Our_Catch, M::Opponent_Catch},
        {M::Our_Indirect_Free_Kick, M::Opponent_Indirect_Free_Kick},
        {M::Our_Penalty_Setup, M::Opponent_Penalty_Setup},
        {M::Our_Penalty_Ready, M::Opponent_Penalty_Ready},
        {M::Our_Penalty_Taken, M::Opponent_Penalty_Taken},
    };
    for (const auto& p : pairs) {
        if (m == p.first) {
            return p.second;
        }
        if (m == p.second) {
            return p.first;
        }
    }
    // Modes that belong to no team, such as Play_On, Paused and Unknown, look the same from both
    // sides. A new team mode must be added to the pairs, or it would end up here unchanged and
    // give a wrong expectation for the right side.
    return m;
}

// One line of the recording: the word and what the player heard ("" when
// the server announced nothing).
struct Recorded_Word {
    // Text before the player separator; it is the key into MEANINGS.
    std::string word;
    // The complete message, passed to parse_message as it stands.
    std::string heard;
};

// A fixture that cannot be opened yields an empty vector, which the size check in
// EveryRecordedWordHasAMeaning reports as a failure.
std::vector<Recorded_Word> recorded_words() {
    std::vector<Recorded_Word> out;
    std::ifstream in(fixture_path("real_server/play_modes.txt"));
    std::string line;
    while (std::getline(in, line)) {
        const size_t bar = line.find(" | player: ");
        const size_t trainer = line.find(" | trainer: ");
        // Both separators are needed to cut the line; a line without them holds no recorded word
        // and is passed over.
        if (bar == std::string::npos || trainer == std::string::npos) {
            continue;
        }
        // The separator is 11 characters long, so for play_on bar is 7 and from is 18. When
        // nothing was heard, the two separators can share a blank, which puts trainer at 17. The
        // comparison with trainer then gives "" where the unsigned difference would wrap round and
        // take the rest of the line.
        const size_t from = bar + std::string(" | player: ").size();
        out.push_back(
            {line.substr(0, bar), from < trainer ? line.substr(from, trainer - from) : ""});
    }
    return out;
}

// Equal sizes, every word known and no word repeated together make the recording and the table
// match one to one.
TEST(Play_Mode_Words, EveryRecordedWordHasAMeaning) {
    const std::vector<Recorded_Word> words = recorded_words();
    ASSERT_EQ(MEANINGS.size(), words.size());
    std::set<std::string> seen;
    for (const Recorded_Word& r : words) {
        EXPECT_EQ(1u, MEANINGS.count(r.word)) << r.word;
        seen.insert(r.word);
    }
    // Sizes alone would still agree if one word were recorded twice and another left out; the set
    // drops the repeat and falls short.
    EXPECT_EQ(MEANINGS.size(), seen.size());
}

// Tests each word by two routes, as a bare word through string_to_play_mode and as an announcement
// through parse_message. For offside_l the left player expects Opponent_Free_Kick against
// Our_Side, and the right player Our_Free_Kick against Opponent_Side.
TEST(Play_Mode_Words, WhatThePlayerHearsOnEitherSide) {
    for (const Recorded_Word& r : recorded_words()) {
        const auto found = MEANINGS.find(r.word);
        // Must stop the test here, because the iterator is dereferenced in the loop below.
        ASSERT_NE(MEANINGS.end(), found) << r.word;
        for (S_Side_LR side : {S_Side_LR::Left_Side, S_Side_LR::Right_Side}) {
            const bool left = side == S_Side_LR::Left_Side;
            const Meaning& m = found->second;
            const M::Mode mode = left ? m.mode : other_team(m.mode);
            const S_Side::Side named = left ? m.side : S_Side(m.side).reverse().side;
            const std::string context = r.word + (left ? " (left)" : " (right)");

            // The bare word converts only if it names a mode itself. foul_push_l must give Unknown
            // here, although its whistle below carries Opponent_Free_Kick.
            const M::Mode plain = m.judgement == J::One_of_Play_Modes ? mode : M::Unknown;
            EXPECT_EQ(plain, SServer_Message_Translator::string_to_play_mode(r.word, side))
                << context;
            // The bare word has been checked by now; only the parsing is left out.
            if (r.heard.empty()) {
                continue; // announced to nobody: only the trainer set it
            }
            Server_Raw_Info info;
            SServer_Message_Translator::parse_message(
                &info, ref_count_ptr<const std::string>(new std::string(r.heard)), side, "TestTeam",
                2, true);
            // Checked with ASSERT before the whistle is dereferenced, since an info of another
            // type has no whistle to look at.
            ASSERT_EQ(Server_Raw_Info::Type_Whistle, info.type()) << context;
            const Server_Raw_Whistle_Info& w = *info.get_whistle_info();
            EXPECT_EQ(m.judgement, w.type) << context;
            EXPECT_EQ(mode, w.play_mode) << context;
            EXPECT_EQ(named, w.side) << context;
        }
    }
}

TEST(Play_Mode_Words, PrintNamesAndKinds) {
    EXPECT_EQ("Our Indirect Free Kick", Play_Mode(M::Our_Indirect_Free_Kick).name());
    EXPECT_EQ("Opponent Penalty Taken", Play_Mode(M::Opponent_Penalty_Taken).name());
    EXPECT_EQ("Paused", Play_Mode(M::Paused).name());
    // The cast makes a mode from a bare number, for which name() must fall back to Unknown.
    EXPECT_EQ("Unknown", Play_Mode(static_cast<M::Mode>(27)).name());
    // Judgement names keep their underscores, while the mode names above are printed with blanks.
    EXPECT_EQ("Back_Pass", Judgement_Type(J::Back_Pass).name());
    EXPECT_EQ("Penalty_Score", Judgement_Type(J::Penalty_Score).name());

    // Expected answers of the four predicates for one mode. They are not exclusive: an indirect
    // free kick is also a set play of its team, whereas the penalty modes count as a set play for
    // neither team.
    struct Case {
        M::Mode mode;
        bool ours;
        bool theirs;
        bool indirect;
        bool penalty;
    } const cases[] = {
        {M::Our_Kick_In, true, false, false, false},
        {M::Our_Indirect_Free_Kick, true, false, true, false},
        {M::Opponent_Indirect_Free_Kick, false, true, true, false},
        {M::Opponent_Goal_Kick, false, true, false, false},
        {M::Our_Penalty_Ready, false, false, false, true},
        {M::Opponent_Penalty_Taken, false, false, false, true},
        {M::Play_On, false, false, false, false},
        {M::Paused, false, false, false, false},
    };
    for (const Case& c : cases) {
        const Play_Mode m(c.mode);
        EXPECT_EQ(c.ours, m.our_set_play()) << m.name();
        EXPECT_EQ(c.theirs, m.opponent_set_play()) << m.name();
        EXPECT_EQ(c.indirect, m.indirect_free_kick()) << m.name();
        EXPECT_EQ(c.penalty, m.penalty()) << m.name();
    }
}

} // namespace
