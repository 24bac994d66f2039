// The public server's game log, version 6 text, which the standard log
// player replays:
//
//   ULG6
//   (server_param (NAME VALUE)...)  (player_param ...)  (player_type (id N)...)...
//   (playmode TIME MODE)            whenever the play mode changes
//   (team TIME LEFT RIGHT SL SR)    whenever a team name or the score changes
//   (show TIME ((b) ...) ((l 1) ...) ... ((r 11) ...))   after every step
//   (msg TIME 1 "(result STAMP LEFT_SL-vs-RIGHT_SR)")     at the end
//   (team TIME LEFT RIGHT SL SR)    at the end
//
// Nothing is written while the play mode is before_kick_off.  While the
// clock stands still (a goal, a pause) each step writes a show line with the
// same TIME.  STAMP is the date and time given at construction
// (YYYYMMDDhhmm); "null" stands for a missing team.
#pragma once

#include "core/sim_config.h"
#include "core/sim_observer.h"

#include <ostream>
#include <string>

// Writes the game log of one match to a stream.
class Sim_Game_Log : public Sim_Observer {
public:
    // Writes the header and the parameter messages at once.
    Sim_Game_Log(std::ostream& out, const Sim_Config& config, std::string result_stamp);

    void on_step(const Sim_Snapshot& s) override;
    // Writes the result and the final team line, then flushes; later calls
    // do nothing.
    void finish();

    // The local date and time now as YYYYMMDDhhmm.
    static std::string stamp_now();

private:
    void append_team_line(long cycle);

    std::ostream& out_;
    std::string stamp_;
    std::string line_;
    // The latest state seen, and the play mode and teams last written.
    std::string names_[2];
    int score_[2] = {0, 0};
    long cycle_ = 0;
    std::string written_mode_;
    std::string written_names_[2];
    int written_score_[2] = {-1, -1};
    bool finished_ = false;
};
