// Recorded runs for the localisation replay: one player's traffic and the
// true state of the field in every step.
#pragma once

#include <map>
#include <string>
#include <vector>

// One line of a player's transcript: what it received or sent, and when.
struct Transcript_Line {
    long ms;
    bool received; // false: sent by the player
    std::string text;
};

// The true state of one player in one step, in the absolute frame.
struct True_Player_State {
    double x;
    double y;
    double body; // degrees, absolute
    double neck; // degrees, relative to the body
};

// One player's recorded traffic with the ground truth of the same run.
class Transcript {
public:
    // Reads a "<ms>\tRECV|SEND|INFO\t<text>" transcript and a ground-truth
    // file ("CYCLE STEP MODE SL SR b BX BY BVX BVY {PLAYER X Y VX VY BODY NECK
    // STAMINA}..."); false with a message in *error when either cannot be
    // read.
    bool load(const std::string& transcript_file, const std::string& truth_file,
              std::string* error);

    const std::vector<Transcript_Line>& lines() const { return lines_; }
    // 'l' or 'r' and the uniform number from the registration answer.
    char side() const { return side_; }
    int unum() const { return unum_; }
    const std::string& team() const { return team_; }
    // The play mode word of the registration answer ("before_kick_off").
    const std::string& initial_play_mode() const { return play_mode_; }

    // The player's true state after the given step; false when the step or
    // the player is not in the ground truth.
    bool truth(long step, True_Player_State* out) const;

private:
    std::vector<Transcript_Line> lines_;
    char side_ = 0;
    int unum_ = 0;
    std::string team_;
    std::string play_mode_;
    std::map<long, True_Player_State> truth_;
};
