// A player's recorded traffic with a server, for replaying it through the
// world model.
#pragma once

#include <string>
#include <vector>

// One line of a player's transcript: what it received or sent, and when.
struct Transcript_Line {
    long ms;
    bool received; // false: sent by the player
    std::string text;
};

// One player's recorded traffic: "<ms>\tRECV|SEND|INFO\t<text>" lines, as
// the simulator's recorder and the recording clients write them (plain or
// gzip-compressed).
class Transcript {
public:
    // False with a message in *error when the file cannot be read or holds
    // no registration answer.
    bool load(const std::string& file, std::string* error);
    // The same from the transcript's lines.
    bool read(const std::vector<std::string>& lines, std::string* error);

    const std::vector<Transcript_Line>& lines() const { return lines_; }
    // 'l' or 'r' and the uniform number from the registration answer.
    char side() const { return side_; }
    int unum() const { return unum_; }
    const std::string& team() const { return team_; }
    // Whether the player registered as the goalkeeper.
    bool goalie() const { return goalie_; }
    // The play mode word of the registration answer ("before_kick_off").
    const std::string& initial_play_mode() const { return play_mode_; }

private:
    std::vector<Transcript_Line> lines_;
    char side_ = 0;
    int unum_ = 0;
    std::string team_;
    bool goalie_ = false;
    std::string play_mode_;
};
