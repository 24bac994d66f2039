// The public server's text log, one line per event, each beginning with the
// time as TIME,STOPPAGE (the cycle, and the steps since the cycle last
// changed) and a tab:
//
//   TIME,STOPPAGE<TAB>Recv TEAM_UNUM: MESSAGE    every message of a player
//   TIME,STOPPAGE<TAB>Recv TEAM_Coach: MESSAGE   every message of an online coach
//   TIME,STOPPAGE<TAB>(referee WORD)             every referee call
//
// MESSAGE is the datagram as it arrived, up to its first NUL byte, without
// trailing line ends; a line feed or carriage return inside it is written
// as \n or \r, any other control character as \xHH, so that one message is
// one line.  Beyond the public server's lines the simulator writes what
// happens to the ball:
//
//   TIME,STOPPAGE<TAB>(kick SIDE UNUM (power P) (dir D) (result R) (ball X Y VX VY))
//   TIME,STOPPAGE<TAB>(catch SIDE UNUM (dir D) (result R) (ball X Y VX VY))
//   TIME,STOPPAGE<TAB>(touch SIDE UNUM (ball X Y VX VY))
//
// SIDE is l or r.  A kick's R is kicked, out_of_reach or not_allowed and its
// ball is where the ball was with the velocity the kick gave it (before the
// cycle's movement); a catch's R is caught or missed; a touch is the ball
// bouncing off the player, with the ball after the bounce.  Absolute frame,
// metres, metres per cycle, degrees; four decimals at most.
#pragma once

#include "core/sim_observer.h"

#include <ostream>
#include <string>

// Writes the text log of one match to a stream.
class Sim_Text_Log : public Sim_Observer {
public:
    explicit Sim_Text_Log(std::ostream& out);

    void on_message(const Sim_Time& t, const std::string& sender, const std::string& text) override;
    void on_referee(const Sim_Time& t, const std::string& word) override;
    void on_ball_event(const Sim_Time& t, const Sim_Ball_Event& e) override;
    void flush();

private:
    void begin(const Sim_Time& t);
    void end();

    std::ostream& out_;
    std::string line_;
};
