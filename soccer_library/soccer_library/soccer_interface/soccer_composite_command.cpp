/*
 * Builds up the set of commands for one cycle by merging single commands or whole sets into one
 * body command and four optional slots. Single commands are sorted by kind in the first merge
 * operator, which the converting constructor and most of the named factories also go through. The
 * add methods follow the same rule that the earliest entry stays, while the overwrite methods let
 * the latest win. Because of this, the order of calls decides which of two competing commands
 * survives.
 */
#include "soccer_composite_command.h"

static bool slot_empty(const ref_count_ptr<Soccer_Command>& slot) {
    return !slot;
}

// The command is copied to the heap only when the slot is free. Callers build the argument
// beforehand either way, so a full slot just discards it.
static void fill_if_empty(ref_count_ptr<Soccer_Command>* slot, const Soccer_Command& command) {
    if (slot_empty(*slot)) {
        *slot = ref_count_ptr<Soccer_Command>(new Soccer_Command(command));
    }
}

// Copies the pointer, not the command, so after a merge both composites refer to the same
// Soccer_Command object.
static void take_if_empty(ref_count_ptr<Soccer_Command>* slot,
                          const ref_count_ptr<Soccer_Command>& other) {
    if (slot_empty(*slot)) {
        *slot = other;
    }
}

Soccer_Composite_Command::Soccer_Composite_Command()
    : base(), turn_neck_command(), change_view_command(), say_command(), sense_body_command() {}

// Delegates first so that the merge finds an empty body command and empty slots to test. Not being
// explicit, it also lets a plain Soccer_Command be used where a composite is expected, for example
// on the right of operator+.
Soccer_Composite_Command::Soccer_Composite_Command(const Soccer_Command& command)
    : Soccer_Composite_Command() {
    *this += command;
}

Soccer_Composite_Command::~Soccer_Composite_Command() {}

Soccer_Composite_Command& Soccer_Composite_Command::operator+=(const Soccer_Command& command) {
    switch (command.type()) {
    case Soccer_Command::Turn_Neck_Command:
        fill_if_empty(&turn_neck_command, command);
        break;
    case Soccer_Command::Change_View_Command:
        fill_if_empty(&change_view_command, command);
        break;
    case Soccer_Command::Sense_Body_Command:
        fill_if_empty(&sense_body_command, command);
        break;
    case Soccer_Command::Say_Command:
        fill_if_empty(&say_command, command);
        break;
    // Merging "no command" leaves the body command open, so a later dash or kick can still take
    // it.
    case Soccer_Command::No_Command_Command:
        break;
    // Applies even when a body command is already chosen: Dash followed by Illegal ends as
    // illegal.
    case Soccer_Command::Illegal_Command:
        base.illegal();
        break;
    case Soccer_Command::Move_Command:
    case Soccer_Command::Dash_Command:
    case Soccer_Command::Kick_Command:
    case Soccer_Command::Turn_Command:
    case Soccer_Command::Catch_Ball_Command:
    // A wait occupies the body command like any other: after Wait, a merged Kick is dropped.
    case Soccer_Command::Wait_Command:
    case Soccer_Command::Change_Player_Type_Command:
    case Soccer_Command::Bye_Command:
        if (base.type() == Soccer_Command::No_Command_Command) {
            base = command;
        }
        break;
    default:
        // A kind outside the enumeration is ignored.
        break;
    }
    return *this;
}

Soccer_Composite_Command&
Soccer_Composite_Command::operator+=(const Soccer_Composite_Command& other) {
    // Returns before the slots are looked at, so neck, view, say and body-sense parts of an
    // illegal set are not taken over.
    if (other.base.type() == Soccer_Command::Illegal_Command) {
        base.illegal();
        return *this;
    }
    if (base.type() == Soccer_Command::No_Command_Command) {
        base = other.base;
    }
    take_if_empty(&turn_neck_command, other.turn_neck_command);
    take_if_empty(&change_view_command, other.change_view_command);
    take_if_empty(&say_command, other.say_command);
    take_if_empty(&sense_body_command, other.sense_body_command);
    return *this;
}

// The left operand has priority, so the sum is not symmetric. Dash(50) plus a set holding Kick and
// Turn_Neck gives Dash(50) with that Turn_Neck; swapped, it gives Kick with the same Turn_Neck.
Soccer_Composite_Command
Soccer_Composite_Command::operator+(const Soccer_Composite_Command& other) const {
    Soccer_Composite_Command sum(*this);
    sum += other;
    return sum;
}

Soccer_Composite_Command& Soccer_Composite_Command::add_turn_neck(const Angle& moment) {
    fill_if_empty(&turn_neck_command, Soccer_Command::Turn_Neck(moment));
    return *this;
}

Soccer_Composite_Command& Soccer_Composite_Command::add_change_view(View_Width width,
                                                                    View_Quality quality) {
    fill_if_empty(&change_view_command, Soccer_Command::Change_View(width, quality));
    return *this;
}

Soccer_Composite_Command& Soccer_Composite_Command::add_say(const std::string& message) {
    fill_if_empty(&say_command, Soccer_Command::Say(message));
    return *this;
}

Soccer_Composite_Command& Soccer_Composite_Command::add_sense_body() {
    fill_if_empty(&sense_body_command, Soccer_Command::Sense_Body());
    return *this;
}

// Puts a new object in the slot instead of assigning through the pointer, which may be empty or
// shared with a copy or merged composite. Those others keep their old command.
Soccer_Composite_Command& Soccer_Composite_Command::overwrite_turn_neck(const Angle& moment) {
    turn_neck_command =
        ref_count_ptr<Soccer_Command>(new Soccer_Command(Soccer_Command::Turn_Neck(moment)));
    return *this;
}

Soccer_Composite_Command& Soccer_Composite_Command::overwrite_change_view(View_Width width,
                                                                          View_Quality quality) {
    change_view_command = ref_count_ptr<Soccer_Command>(
        new Soccer_Command(Soccer_Command::Change_View(width, quality)));
    return *this;
}

Soccer_Composite_Command& Soccer_Composite_Command::overwrite_say(const std::string& message) {
    say_command = ref_count_ptr<Soccer_Command>(new Soccer_Command(Soccer_Command::Say(message)));
    return *this;
}

Soccer_Composite_Command& Soccer_Composite_Command::overwrite_sense_body() {
    sense_body_command =
        ref_count_ptr<Soccer_Command>(new Soccer_Command(Soccer_Command::Sense_Body()));
    return *this;
}

Soccer_Composite_Command Soccer_Composite_Command::Move(double x, double y) {
    return Soccer_Composite_Command(Soccer_Command::Move(x, y));
}

Soccer_Composite_Command Soccer_Composite_Command::Move(const D2_Vector& point) {
    return Soccer_Composite_Command(Soccer_Command::Move(point));
}

Soccer_Composite_Command Soccer_Composite_Command::Dash(double power) {
    return Soccer_Composite_Command(Soccer_Command::Dash(power));
}

Soccer_Composite_Command Soccer_Composite_Command::Kick(double power, const Angle& direction) {
    return Soccer_Composite_Command(Soccer_Command::Kick(power, direction));
}

Soccer_Composite_Command Soccer_Composite_Command::Turn(const Angle& moment) {
    return Soccer_Composite_Command(Soccer_Command::Turn(moment));
}

Soccer_Composite_Command Soccer_Composite_Command::Catch_Ball(const Angle& direction) {
    return Soccer_Composite_Command(Soccer_Command::Catch_Ball(direction));
}

Soccer_Composite_Command Soccer_Composite_Command::Change_Player_Type(int number, int type) {
    return Soccer_Composite_Command(Soccer_Command::Change_Player_Type(number, type));
}

// Fills only the neck slot and leaves the body command open, so Turn_Neck(a) + Dash(p) carries
// both.
Soccer_Composite_Command Soccer_Composite_Command::Turn_Neck(const Angle& moment) {
    return Soccer_Composite_Command(Soccer_Command::Turn_Neck(moment));
}

Soccer_Composite_Command Soccer_Composite_Command::Change_View(View_Width width,
                                                               View_Quality quality) {
    return Soccer_Composite_Command(Soccer_Command::Change_View(width, quality));
}

Soccer_Composite_Command Soccer_Composite_Command::Sense_Body() {
    return Soccer_Composite_Command(Soccer_Command::Sense_Body());
}

Soccer_Composite_Command Soccer_Composite_Command::Say(const std::string& message) {
    return Soccer_Composite_Command(Soccer_Command::Say(message));
}

Soccer_Composite_Command Soccer_Composite_Command::Wait() {
    return Soccer_Composite_Command(Soccer_Command::Wait());
}

// The neutral element for merging: adding it to a composite changes nothing, unlike Wait, which
// claims an open body command.
Soccer_Composite_Command Soccer_Composite_Command::No_Command() {
    return Soccer_Composite_Command();
}

Soccer_Composite_Command Soccer_Composite_Command::Bye() {
    return Soccer_Composite_Command(Soccer_Command::Bye());
}

// The merge marks the fresh body command illegal rather than storing the command passed in.
Soccer_Composite_Command Soccer_Composite_Command::Illegal() {
    return Soccer_Composite_Command(Soccer_Command::Illegal());
}
