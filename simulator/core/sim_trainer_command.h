// One command of the trainer (the offline coach), parsed from its message text.
#pragma once

#include <string>
#include <vector>

// What the trainer asked for.
enum class Sim_Trainer_Command_Kind {
    Invalid, // see Sim_Trainer_Command::error
    Init,
    Bye,
    Look,
    Eye,
    Ear,
    Move_Ball,
    Move_Player,
    Change_Mode,
    Check_Ball,
    Recover,
    Start,
    Say,
    Team_Names,
};

// Why a trainer text was refused; the answer is "(error WORD)".
enum class Sim_Trainer_Error {
    None,
    Unknown_Command,      // "unknown_command"
    Illegal_Command_Form, // "illegal_command_form": known word, wrong arguments
    Illegal_Object_Form,  // "illegal_object_form": move names no ball or player
    Illegal_Mode,         // "illegal_mode": change_mode to a word that is no play mode
};

// A parsed trainer command: the kind plus the arguments that kind uses.
class Sim_Trainer_Command {
public:
    Sim_Trainer_Command_Kind kind = Sim_Trainer_Command_Kind::Invalid;
    Sim_Trainer_Error error = Sim_Trainer_Error::Unknown_Command;

    // Eye, Ear: switched on or off.
    bool on = false;

    // Move_Player: the team's name and the uniform number (any number; one
    // not on the field moves nobody).
    std::string team;
    int unum = 0;
    // Move_Ball, Move_Player: absolute position, then the optional direction
    // (degrees, absolute; a player's body) and velocity.
    double x = 0;
    double y = 0;
    bool has_direction = false;
    double direction = 0;
    bool has_velocity = false;
    double vx = 0;
    double vy = 0;

    // Change_Mode: the play-mode word, one of sim_play_mode_words().
    std::string mode;

    // Say: the text, quotes removed.
    std::string message;

    bool valid() const { return kind != Sim_Trainer_Command_Kind::Invalid; }
    // "(error WORD)" for a refused text; empty when valid.
    std::string error_text() const;

    // Parses one command.  A trailing NUL, line feed, carriage return or
    // blank is ignored.
    static Sim_Trainer_Command parse(const std::string& text);
};
