/*
 * Implements small value types for sides, play modes, judgements and view widths. Their methods
 * are plain lookups on the stored value and change nothing: they swap sides, give printable names,
 * sort play modes into groups or convert a width to an angle. A value outside the handled cases
 * gets a neutral answer, such as Unknown, false or 0 degrees, instead of an error.
 */
#include "s_basic.h"

// Returns a new value and leaves this one as it is. Unknown stays Unknown, so reversing twice
// gives back the side one started with.
S_Side S_Side::reverse() const {
    switch (side) {
    case Our_Side:
        return S_Side(Opponent_Side);
    case Opponent_Side:
        return S_Side(Our_Side);
    default:
        return S_Side(Unknown);
    }
}

std::string S_Side::name() const {
    switch (side) {
    case Our_Side:
        return "Our_Side";
    case Opponent_Side:
        return "Opponent_Side";
    default:
        return "Unknown";
    }
}

// Works like S_Side::reverse, but on the left and right of the field; it does not know which of
// them is ours.
S_Side_LR S_Side_LR::reverse() const {
    switch (side) {
    case Left_Side:
        return S_Side_LR(Right_Side);
    case Right_Side:
        return S_Side_LR(Left_Side);
    default:
        return S_Side_LR(Unknown);
    }
}

std::string S_Side_LR::name() const {
    switch (side) {
    case Left_Side:
        return "Left_Side";
    case Right_Side:
        return "Right_Side";
    default:
        return "Unknown";
    }
}

std::string Play_Mode::name() const {
    // The numeric value of the mode is the index, so this order must match the order of the
    // enumerators. A mode inserted in only one of the two lists would shift every name after it.
    static const char* const names[] = {"Unknown",
                                        "Before Kick Off",
                                        "Play On",
                                        "Time Over",
                                        "Our Kick Off",
                                        "Our Kick In",
                                        "Our Free Kick",
                                        "Our Corner Kick",
                                        "Our Goal Kick",
                                        "Our Goal",
                                        "Our Catch",
                                        "Opponent Kick Off",
                                        "Opponent Kick In",
                                        "Opponent Free Kick",
                                        "Opponent Corner Kick",
                                        "Opponent Goal Kick",
                                        "Opponent Goal",
                                        "Opponent Catch",
                                        "Our Indirect Free Kick",
                                        "Opponent Indirect Free Kick",
                                        "Our Penalty Setup",
                                        "Our Penalty Ready",
                                        "Our Penalty Taken",
                                        "Opponent Penalty Setup",
                                        "Opponent Penalty Ready",
                                        "Opponent Penalty Taken",
                                        "Paused"};
    // Taken from the array itself, so the range follows when a name is added. The 27 names here
    // allow values 0 to 26.
    const int n = static_cast<int>(sizeof(names) / sizeof(names[0]));
    const int m = static_cast<int>(mode);
    return (m >= 0 && m < n) ? names[m] : "Unknown";
}

// Goals and penalty stages are not in this list. A false answer does not mean that the opponent
// has the set play: during Play_On, for example, both predicates are false.
bool Play_Mode::our_set_play() const {
    switch (mode) {
    case Our_Kick_Off:
    case Our_Kick_In:
    case Our_Free_Kick:
    case Our_Indirect_Free_Kick:
    case Our_Corner_Kick:
    case Our_Goal_Kick:
    case Our_Catch:
        return true;
    default:
        return false;
    }
}

// The counterpart of our_set_play with the same seven kinds of restart. No mode is in both lists,
// so a change to one usually needs the matching change in the other.
bool Play_Mode::opponent_set_play() const {
    switch (mode) {
    case Opponent_Kick_Off:
    case Opponent_Kick_In:
    case Opponent_Free_Kick:
    case Opponent_Indirect_Free_Kick:
    case Opponent_Corner_Kick:
    case Opponent_Goal_Kick:
    case Opponent_Catch:
        return true;
    default:
        return false;
    }
}

// These two modes also count as set plays in the predicates above, so this answer refines theirs
// and does not exclude it.
bool Play_Mode::indirect_free_kick() const {
    return mode == Our_Indirect_Free_Kick || mode == Opponent_Indirect_Free_Kick;
}

// Covers the three stages for both teams. None of them counts as a set play above, so code that
// handles all stoppages has to ask for penalties separately.
bool Play_Mode::penalty() const {
    switch (mode) {
    case Our_Penalty_Setup:
    case Our_Penalty_Ready:
    case Our_Penalty_Taken:
    case Opponent_Penalty_Setup:
    case Opponent_Penalty_Ready:
    case Opponent_Penalty_Taken:
        return true;
    default:
        return false;
    }
}

std::string Judgement_Type::name() const {
    // Indexed by the value of type, under the same rule of matching order as the play mode names.
    static const char* const names[] = {"Unknown",
                                        "Goal",
                                        "Foul",
                                        "Offside",
                                        "Drop_Ball",
                                        "Goalie_Catch_Ball",
                                        "Half_Time",
                                        "Time_Up",
                                        "Time_Up_Without_A_Team",
                                        "Time_Extended",
                                        "One_of_Play_Modes",
                                        "Back_Pass",
                                        "Free_Kick_Fault",
                                        "Catch_Fault",
                                        "Illegal_Defense",
                                        "Penalty_Miss",
                                        "Penalty_Score"};
    const int n = static_cast<int>(sizeof(names) / sizeof(names[0]));
    const int t = static_cast<int>(type);
    // Checking both ends keeps a value outside the enumeration from reading past the array.
    return (t >= 0 && t < n) ? names[t] : "Unknown";
}

// The full width from edge to edge, not the deviation to one side.
Angle View_Width::angle() const {
    switch (wid) {
    case Narrow:
        return Angle(Angle::Degree, 45.0);
    case Normal:
        return Angle(Angle::Degree, 90.0);
    case Wide:
        return Angle(Angle::Degree, 180.0);
    default:
        return Angle(Angle::Degree, 0.0);
    }
}

Angle View_Width::half_angle() const {
    // Derived from angle, so the two cannot disagree: Normal gives 90 / 2 = 45 degrees to either
    // side, and an unhandled width gives 0.
    return angle() / 2.0;
}
