// Keeping a set piece's taker off the ball until someone else has played it.
#pragma once

#include "field_recog_interface.h"
#include "soccer_composite_command.h"

// The referee calls a free-kick fault when the taker of a set piece touches
// the ball again before anybody else has.  The guard notes that the agent
// kicked in one of our set plays and stays on until another player has had
// the ball within his kickable distance or the referee has stopped the play
// again; while it is on the agent neither kicks nor chases the ball.  A
// kick that the referee did not follow with play on within a few cycles
// missed the ball and releases the guard.
class Set_Piece_Guard {
public:
    // Cycles after the kick within which the referee announces play on.
    static const long PLAY_ON_WAIT = 3;

private:
    bool on;
    long kick_time;
    long set_piece_start;

public:
    Set_Piece_Guard();

    // To be called once per decision step before the decision: releases the
    // guard when someone else can play the ball, the play stopped again or
    // the kick evidently missed.
    void update(const Field_Recog_Interface& f);
    // To be called with the command decided this step: a kick in one of our
    // set plays turns the guard on.
    void record(const Field_Recog_Interface& f, const Soccer_Composite_Command& command);
    bool active() const { return on; }
};
