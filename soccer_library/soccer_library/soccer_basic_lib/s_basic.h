// Small vocabulary types shared by every layer above the transport: sides,
// play modes, referee judgements and view settings.  The enumerations have a
// fixed underlying type, so a value read from outside that matches no
// enumerator is still a valid value (printed as "Unknown").
#pragma once

#include "angle.h"

#include <string>

// Which team something belongs to, seen from the agent.
class S_Side {
public:
    enum Side : int { Unknown = 0, Our_Side = 1, Opponent_Side = 2 };

    Side side;

    S_Side(Side s = Unknown) : side(s) {}
    operator Side() const { return side; }
    bool operator==(Side s) const { return side == s; }
    bool operator!=(Side s) const { return side != s; }
    bool operator==(const S_Side& s) const { return side == s.side; }
    bool operator!=(const S_Side& s) const { return side != s.side; }

    // The other team; Unknown stays Unknown.
    S_Side reverse() const;
    // Print name of the side ("Our_Side", ...).
    std::string name() const;
    operator std::string() const { return name(); }
};

// Which end of the field a team defends, as the server names it.
class S_Side_LR {
public:
    enum Side : int { Unknown = 0, Left_Side = 1, Right_Side = 2 };

    Side side;

    S_Side_LR(Side s = Unknown) : side(s) {}
    operator Side() const { return side; }
    bool operator==(Side s) const { return side == s; }
    bool operator!=(Side s) const { return side != s; }
    bool operator==(const S_Side_LR& s) const { return side == s.side; }
    bool operator!=(const S_Side_LR& s) const { return side != s.side; }

    // The other end; Unknown stays Unknown.
    S_Side_LR reverse() const;
    // Print name of the side ("Left_Side", ...).
    std::string name() const;
    operator std::string() const { return name(); }
};

// The referee's play mode, relative to the agent's team.  Beyond the
// restarts of the basic game: the indirect free kicks (after a back pass or
// a catch fault; the kick that puts the ball into play must not score
// directly), the three phases of a penalty kick of the penalty shoot-out
// (set up, ready: the taker may kick, taken: the ball is in play between
// the taker and the goalkeeper) and Paused, in which the referee holds the
// game (pause, human judge, end of the first half, between two penalties).
class Play_Mode {
public:
    enum Mode : int {
        Unknown = 0,
        Before_Kick_Off = 1,
        Play_On = 2,
        Time_Over = 3,
        Our_Kick_Off = 4,
        Our_Kick_In = 5,
        Our_Free_Kick = 6,
        Our_Corner_Kick = 7,
        Our_Goal_Kick = 8,
        Our_Goal = 9,
        Our_Catch = 10,
        Opponent_Kick_Off = 11,
        Opponent_Kick_In = 12,
        Opponent_Free_Kick = 13,
        Opponent_Corner_Kick = 14,
        Opponent_Goal_Kick = 15,
        Opponent_Goal = 16,
        Opponent_Catch = 17,
        Our_Indirect_Free_Kick = 18,
        Opponent_Indirect_Free_Kick = 19,
        Our_Penalty_Setup = 20,
        Our_Penalty_Ready = 21,
        Our_Penalty_Taken = 22,
        Opponent_Penalty_Setup = 23,
        Opponent_Penalty_Ready = 24,
        Opponent_Penalty_Taken = 25,
        Paused = 26
    };

    Play_Mode(Mode m = Unknown) : mode(m) {}
    operator Mode() const { return mode; }
    bool operator==(Mode m) const { return mode == m; }
    bool operator!=(Mode m) const { return mode != m; }
    bool operator==(const Play_Mode& m) const { return mode == m.mode; }
    bool operator!=(const Play_Mode& m) const { return mode != m.mode; }

    // Print name of the mode ("Before Kick Off", ...); "Unknown" for values
    // outside the enumeration.
    std::string name() const;
    operator std::string() const { return name(); }

    // A restart that our team (the opponents) takes: kick-off, kick-in,
    // free kick (direct or indirect), corner kick, goal kick, the
    // goalkeeper's catch.
    bool our_set_play() const;
    bool opponent_set_play() const;
    // An indirect free kick of either team.
    bool indirect_free_kick() const;
    // A phase of a penalty kick of either team.
    bool penalty() const;

private:
    Mode mode;
};

// Why the referee stopped or changed the play.  The faults (Foul, Offside,
// Back_Pass, Free_Kick_Fault, Catch_Fault, Illegal_Defense) name the team
// that committed them; the other team restarts.  Penalty_Miss and
// Penalty_Score end one kick of the penalty shoot-out.
class Judgement_Type {
public:
    enum Type : int {
        Unknown = 0,
        Goal = 1,
        Foul = 2,
        Offside = 3,
        Drop_Ball = 4,
        Goalie_Catch_Ball = 5,
        Half_Time = 6,
        Time_Up = 7,
        Time_Up_Without_A_Team = 8,
        Time_Extended = 9,
        One_of_Play_Modes = 10,
        Back_Pass = 11,
        Free_Kick_Fault = 12,
        Catch_Fault = 13,
        Illegal_Defense = 14,
        Penalty_Miss = 15,
        Penalty_Score = 16
    };

    Type type;

    Judgement_Type(Type t = Unknown) : type(t) {}
    operator Type() const { return type; }
    bool operator==(Type t) const { return type == t; }
    bool operator!=(Type t) const { return type != t; }
    bool operator==(const Judgement_Type& t) const { return type == t.type; }
    bool operator!=(const Judgement_Type& t) const { return type != t.type; }

    // Print name: the enumerator's own name.
    std::string name() const;
    operator std::string() const { return name(); }
};

// Width of the agent's view cone.
class View_Width {
public:
    enum Width : int { Unknown = 0, Narrow = 1, Normal = 2, Wide = 3 };

    Width wid;

    View_Width(Width w = Unknown) : wid(w) {}
    operator Width() const { return wid; }
    bool operator==(Width w) const { return wid == w; }
    bool operator!=(Width w) const { return wid != w; }
    bool operator==(const View_Width& w) const { return wid == w.wid; }
    bool operator!=(const View_Width& w) const { return wid != w.wid; }

    // The full view cone: 45, 90 or 180 degrees, 0 when unknown.
    Angle angle() const;
    Angle half_angle() const;
};

// Quality of the agent's visual information.
class View_Quality {
public:
    enum Quality : int { Unknown = 0, High = 1, Low = 2 };

    Quality qual;

    View_Quality(Quality q = Unknown) : qual(q) {}
    operator Quality() const { return qual; }
    bool operator==(Quality q) const { return qual == q; }
    bool operator!=(Quality q) const { return qual != q; }
    bool operator==(const View_Quality& q) const { return qual == q.qual; }
    bool operator!=(const View_Quality& q) const { return qual != q.qual; }
};
