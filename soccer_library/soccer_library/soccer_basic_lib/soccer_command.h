// One primitive command to the simulation server.
#pragma once

#include "angle.h"
#include "d2_vector.h"
#include "s_basic.h"

#include <string>

// One primitive command (dash, kick, turn, neck turn, say, ...) with the
// parameters its kind carries; fields a kind does not use keep their values.
class Soccer_Command {
public:
    // The kind selects which parameter fields are meaningful. A new kind needs a setter and, if it
    // carries parameters, getters that check for it.
    enum Command_Type : int {
        Move_Command = 0,
        Dash_Command = 1,
        Kick_Command = 2,
        Turn_Command = 3,
        Catch_Ball_Command = 4,
        Turn_Neck_Command = 5,
        Change_View_Command = 6,
        Sense_Body_Command = 7,
        Say_Command = 8,
        Wait_Command = 9,
        No_Command_Command = 10,
        Change_Player_Type_Command = 11,
        Bye_Command = 12,
        Illegal_Command = 13
    };

protected:
    // Decides how the shared fields below are read; each setter writes it.
    Command_Type command;
    // The x of a move, or the power of a dash or a kick.
    double arg1;
    // The y of a move; the other kinds leave it alone.
    double arg2;
    // Kick direction, turn moment, catch direction or neck moment, depending on the kind.
    Angle angle;
    // Text of a say command.
    std::string mes;
    View_Width view_width;
    View_Quality view_quality;
    // Written by change_player_type() only, and -1 before that.
    int player_number;
    int player_type;

public:
    Soccer_Command();
    Soccer_Command(const Soccer_Command&) = default;
    Soccer_Command& operator=(const Soccer_Command&) = default;
    // Virtual, so that an object of a derived class can be deleted through a pointer to this
    // class.
    virtual ~Soccer_Command();

    // Returns the same value as the conversion operator below; a derived class that overrides one
    // should keep both in step.
    virtual Command_Type type() const;

    // Setters: each sets the kind and stores its parameters.
    virtual Soccer_Command& move(double x, double y);
    // Shorthand for move(point.x(), point.y()).
    virtual Soccer_Command& move(const D2_Vector& point);
    virtual Soccer_Command& dash(double power);
    virtual Soccer_Command& kick(double power, const Angle& direction);
    virtual Soccer_Command& turn(const Angle& moment);
    virtual Soccer_Command& catch_command(const Angle& direction);
    virtual Soccer_Command& change_player_type(int number, int type);
    virtual Soccer_Command& turn_neck(const Angle& moment);
    virtual Soccer_Command& change_view(View_Width width, View_Quality quality);
    virtual Soccer_Command& sense_body();
    virtual Soccer_Command& say(const std::string& message);
    virtual Soccer_Command& wait();
    virtual Soccer_Command& no_command();
    virtual Soccer_Command& bye();
    // Marks the command illegal; the other fields stay as they are.
    virtual Soccer_Command& illegal();

    // Lets a command be used directly in a switch or compared with an enumerator.
    virtual operator Command_Type() const;

    // Typed getters; each stops the program when the kind does not match.
    virtual double move_x() const;
    virtual double move_y() const;
    virtual double dash_power() const;
    virtual double kick_power() const;
    virtual const Angle& kick_direction() const;
    virtual const Angle& turn_moment() const;
    virtual const Angle& catch_direction() const;
    virtual int change_player_type_player_number() const;
    virtual int change_player_type_player_type() const;
    virtual const Angle& turn_neck_direction() const;
    virtual View_Width change_view_view_width() const;
    virtual View_Quality change_view_view_quality() const;
    virtual const std::string& say_message() const;

    // Factories for a complete command in one expression, such as Dash(80). They build a plain
    // Soccer_Command, so setters overridden in a derived class are not used.
    static Soccer_Command Move(double x, double y);
    static Soccer_Command Move(const D2_Vector& point);
    static Soccer_Command Dash(double power);
    static Soccer_Command Kick(double power, const Angle& direction);
    static Soccer_Command Turn(const Angle& moment);
    static Soccer_Command Catch_Ball(const Angle& direction);
    static Soccer_Command Change_Player_Type(int number, int type);
    static Soccer_Command Turn_Neck(const Angle& moment);
    static Soccer_Command Change_View(View_Width width, View_Quality quality);
    static Soccer_Command Sense_Body();
    static Soccer_Command Say(const std::string& message);
    static Soccer_Command Wait();
    static Soccer_Command No_Command();
    static Soccer_Command Bye();
    static Soccer_Command Illegal();
};
