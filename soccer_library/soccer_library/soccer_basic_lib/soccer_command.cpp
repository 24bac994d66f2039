/*
 * Implements one command object as a kind plus a set of parameter fields shared by the kinds. A
 * lower-case setter stores the kind and its parameters and returns the object itself; the getters
 * first assert that the kind is theirs, because a shared field means something different under
 * another kind. The capitalised factories run the matching setter on a fresh object and return it
 * by value. When setters are called one after another on the same object, the last one decides the
 * kind.
 */
#include "soccer_command.h"

#include "internal_assert.h"

// A fresh command is No_Command_Command with neutral parameters; -1 marks the player number and
// type as not set.
Soccer_Command::Soccer_Command()
    : command(No_Command_Command), arg1(0.0), arg2(0.0), angle(), mes(),
      view_width(View_Width::Normal), view_quality(View_Quality::High), player_number(-1),
      player_type(-1) {}

Soccer_Command::~Soccer_Command() {}

Soccer_Command::Command_Type Soccer_Command::type() const {
    return command;
}

Soccer_Command::operator Command_Type() const {
    return command;
}

// The only setter that writes arg2. dash() and kick() reuse arg1 for their power, so a later
// dash() overwrites the x stored here.
Soccer_Command& Soccer_Command::move(double x, double y) {
    command = Move_Command;
    arg1 = x;
    arg2 = y;
    return *this;
}

// Passes the coordinates to the two-argument move(). That call is virtual, so an override of it
// also takes effect here.
Soccer_Command& Soccer_Command::move(const D2_Vector& point) {
    return move(point.x(), point.y());
}

Soccer_Command& Soccer_Command::dash(double power) {
    command = Dash_Command;
    arg1 = power;
    return *this;
}

// The angle field is shared with turn(), catch_command() and turn_neck(); a later call of one of
// these replaces the kick direction.
Soccer_Command& Soccer_Command::kick(double power, const Angle& direction) {
    command = Kick_Command;
    arg1 = power;
    angle = direction;
    return *this;
}

Soccer_Command& Soccer_Command::turn(const Angle& moment) {
    command = Turn_Command;
    angle = moment;
    return *this;
}

Soccer_Command& Soccer_Command::catch_command(const Angle& direction) {
    command = Catch_Ball_Command;
    angle = direction;
    return *this;
}

// Stores both numbers unchecked; the caller answers for their range.
Soccer_Command& Soccer_Command::change_player_type(int number, int type) {
    command = Change_Player_Type_Command;
    player_number = number;
    player_type = type;
    return *this;
}

Soccer_Command& Soccer_Command::turn_neck(const Angle& moment) {
    command = Turn_Neck_Command;
    angle = moment;
    return *this;
}

Soccer_Command& Soccer_Command::change_view(View_Width width, View_Quality quality) {
    command = Change_View_Command;
    view_width = width;
    view_quality = quality;
    return *this;
}

Soccer_Command& Soccer_Command::sense_body() {
    command = Sense_Body_Command;
    return *this;
}

Soccer_Command& Soccer_Command::say(const std::string& message) {
    command = Say_Command;
    mes = message;
    return *this;
}

Soccer_Command& Soccer_Command::wait() {
    command = Wait_Command;
    return *this;
}

// Changes only the kind. Parameters of the earlier command stay stored, but the getters refuse
// them because the kind no longer matches.
Soccer_Command& Soccer_Command::no_command() {
    command = No_Command_Command;
    return *this;
}

Soccer_Command& Soccer_Command::bye() {
    command = Bye_Command;
    return *this;
}

Soccer_Command& Soccer_Command::illegal() {
    command = Illegal_Command;
    return *this;
}

// The check matters because arg1 may hold a dash or kick power: after dash(80), an unchecked read
// would return 80 as an x coordinate.
double Soccer_Command::move_x() const {
    INTERNAL_ASSERT(command == Move_Command);
    return arg1;
}

double Soccer_Command::move_y() const {
    INTERNAL_ASSERT(command == Move_Command);
    return arg2;
}

double Soccer_Command::dash_power() const {
    INTERNAL_ASSERT(command == Dash_Command);
    return arg1;
}

double Soccer_Command::kick_power() const {
    INTERNAL_ASSERT(command == Kick_Command);
    return arg1;
}

// The reference points into this object. It must not outlive the command, and it shows a new value
// once another setter writes the angle.
const Angle& Soccer_Command::kick_direction() const {
    INTERNAL_ASSERT(command == Kick_Command);
    return angle;
}

const Angle& Soccer_Command::turn_moment() const {
    INTERNAL_ASSERT(command == Turn_Command);
    return angle;
}

const Angle& Soccer_Command::catch_direction() const {
    INTERNAL_ASSERT(command == Catch_Ball_Command);
    return angle;
}

int Soccer_Command::change_player_type_player_number() const {
    INTERNAL_ASSERT(command == Change_Player_Type_Command);
    return player_number;
}

int Soccer_Command::change_player_type_player_type() const {
    INTERNAL_ASSERT(command == Change_Player_Type_Command);
    return player_type;
}

const Angle& Soccer_Command::turn_neck_direction() const {
    INTERNAL_ASSERT(command == Turn_Neck_Command);
    return angle;
}

View_Width Soccer_Command::change_view_view_width() const {
    INTERNAL_ASSERT(command == Change_View_Command);
    return view_width;
}

View_Quality Soccer_Command::change_view_view_quality() const {
    INTERNAL_ASSERT(command == Change_View_Command);
    return view_quality;
}

// Returns a reference to the stored text, so copy it if it is needed after the command is gone or
// has been given another message.
const std::string& Soccer_Command::say_message() const {
    INTERNAL_ASSERT(command == Say_Command);
    return mes;
}

// The setter returns a reference to the temporary, and the return by value copies it before the
// temporary ends.
Soccer_Command Soccer_Command::Move(double x, double y) {
    return Soccer_Command().move(x, y);
}

Soccer_Command Soccer_Command::Move(const D2_Vector& point) {
    return Soccer_Command().move(point);
}

Soccer_Command Soccer_Command::Dash(double power) {
    return Soccer_Command().dash(power);
}

Soccer_Command Soccer_Command::Kick(double power, const Angle& direction) {
    return Soccer_Command().kick(power, direction);
}

Soccer_Command Soccer_Command::Turn(const Angle& moment) {
    return Soccer_Command().turn(moment);
}

Soccer_Command Soccer_Command::Catch_Ball(const Angle& direction) {
    return Soccer_Command().catch_command(direction);
}

Soccer_Command Soccer_Command::Change_Player_Type(int number, int type) {
    return Soccer_Command().change_player_type(number, type);
}

Soccer_Command Soccer_Command::Turn_Neck(const Angle& moment) {
    return Soccer_Command().turn_neck(moment);
}

Soccer_Command Soccer_Command::Change_View(View_Width width, View_Quality quality) {
    return Soccer_Command().change_view(width, quality);
}

Soccer_Command Soccer_Command::Sense_Body() {
    return Soccer_Command().sense_body();
}

Soccer_Command Soccer_Command::Say(const std::string& message) {
    return Soccer_Command().say(message);
}

Soccer_Command Soccer_Command::Wait() {
    return Soccer_Command().wait();
}

// No setter is needed, because the constructor already yields No_Command_Command.
Soccer_Command Soccer_Command::No_Command() {
    return Soccer_Command();
}

Soccer_Command Soccer_Command::Bye() {
    return Soccer_Command().bye();
}

Soccer_Command Soccer_Command::Illegal() {
    return Soccer_Command().illegal();
}
