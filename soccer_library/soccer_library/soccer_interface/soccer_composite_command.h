// The bundle of commands the agent sends in one simulation cycle.
#pragma once

#include "angle.h"
#include "d2_vector.h"
#include "ref_count_ptr.h"
#include "s_basic.h"
#include "soccer_command.h"

#include <string>

// One body command plus the optional neck, view, say and body-sense
// commands of a cycle.  Merging keeps what is already there, except that an
// illegal command poisons the body command.
class Soccer_Composite_Command {
protected:
    Soccer_Command base;
    ref_count_ptr<Soccer_Command> turn_neck_command;
    ref_count_ptr<Soccer_Command> change_view_command;
    ref_count_ptr<Soccer_Command> say_command;
    ref_count_ptr<Soccer_Command> sense_body_command;

public:
    Soccer_Composite_Command();
    Soccer_Composite_Command(const Soccer_Composite_Command&) = default;
    Soccer_Composite_Command(const Soccer_Command& command);
    Soccer_Composite_Command& operator=(const Soccer_Composite_Command&) = default;
    virtual ~Soccer_Composite_Command();

    Soccer_Composite_Command& operator+=(const Soccer_Command& command);
    Soccer_Composite_Command& operator+=(const Soccer_Composite_Command& other);
    Soccer_Composite_Command operator+(const Soccer_Composite_Command& other) const;

    Soccer_Command::Command_Type base_type() const { return base.type(); }
    const Soccer_Command& base_command() const { return base; }
    Soccer_Command& base_command() { return base; }

    // Shared copies of the optional slots; empty when the slot is empty.
    ref_count_ptr<Soccer_Command> turn_neck() const { return turn_neck_command; }
    ref_count_ptr<Soccer_Command> change_view() const { return change_view_command; }
    ref_count_ptr<Soccer_Command> say() const { return say_command; }
    ref_count_ptr<Soccer_Command> sense_body() const { return sense_body_command; }

    // Fill a slot only when it is still empty.
    Soccer_Composite_Command& add_turn_neck(const Angle& moment);
    Soccer_Composite_Command& add_change_view(View_Width width, View_Quality quality);
    Soccer_Composite_Command& add_say(const std::string& message);
    Soccer_Composite_Command& add_sense_body();

    // Replace a slot unconditionally.
    Soccer_Composite_Command& overwrite_turn_neck(const Angle& moment);
    Soccer_Composite_Command& overwrite_change_view(View_Width width, View_Quality quality);
    Soccer_Composite_Command& overwrite_say(const std::string& message);
    Soccer_Composite_Command& overwrite_sense_body();

    static Soccer_Composite_Command Move(double x, double y);
    static Soccer_Composite_Command Move(const D2_Vector& point);
    static Soccer_Composite_Command Dash(double power);
    static Soccer_Composite_Command Kick(double power, const Angle& direction);
    static Soccer_Composite_Command Turn(const Angle& moment);
    static Soccer_Composite_Command Catch_Ball(const Angle& direction);
    static Soccer_Composite_Command Change_Player_Type(int number, int type);
    static Soccer_Composite_Command Turn_Neck(const Angle& moment);
    static Soccer_Composite_Command Change_View(View_Width width, View_Quality quality);
    static Soccer_Composite_Command Sense_Body();
    static Soccer_Composite_Command Say(const std::string& message);
    static Soccer_Composite_Command Wait();
    static Soccer_Composite_Command No_Command();
    static Soccer_Composite_Command Bye();
    static Soccer_Composite_Command Illegal();
};
