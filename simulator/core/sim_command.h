// One command of a client, parsed from its message text.
#pragma once

#include <string>
#include <vector>

// What a client asked for.
enum class Sim_Command_Kind {
    Invalid, // see Sim_Command::error
    // registration
    Init,
    Reconnect,
    Bye,
    // players
    Move,
    Dash,
    Turn,
    Turn_Neck,
    Kick,
    Catch,
    Say,
    Change_View,
    Sense_Body,
    // online coach
    Eye,
    Look,
    Team_Names,
    Check_Ball,
    Change_Player_Type,
};

// Why a text was not a command; the reply is "(error WORD)".
enum class Sim_Command_Error {
    None,
    Unknown_Command,      // "unknown_command": the command word is not known
    Illegal_Command_Form, // "illegal_command_form": known word, wrong arguments
};

// A parsed client command: the kind plus the arguments that kind uses.
class Sim_Command {
public:
    Sim_Command_Kind kind = Sim_Command_Kind::Invalid;
    Sim_Command_Error error = Sim_Command_Error::Unknown_Command;

    // Init / Reconnect: team name, protocol version (3 when not given),
    // goalkeeper flag, uniform number of a reconnect.
    std::string team;
    double version = 3;
    bool goalie = false;
    int unum = 0;

    // Move: coordinates in the player's own frame.
    double x = 0;
    double y = 0;
    // Dash, Kick: power.  Kick, Catch: direction (degrees, relative to the body).
    // Turn, Turn_Neck: moment (degrees).
    double power = 0;
    double direction = 0;
    double moment = 0;

    // Say: the text (quotes removed); freeform is set for the coach's
    // "(say (freeform \"...\"))".
    std::string message;
    bool freeform = false;

    // Change_View: "narrow" / "normal" / "wide" and "high" / "low" (empty
    // quality: keep the current one).
    std::string view_width;
    std::string view_quality;

    // Eye: on or off.
    bool eye_on = false;

    // Change_Player_Type: uniform number and type id.
    int player_type = 0;

    bool valid() const { return kind != Sim_Command_Kind::Invalid; }
    // "(error unknown_command)" or "(error illegal_command_form)"; empty when valid.
    std::string error_text() const;

    // Parses one command.  A trailing NUL, line feed, carriage return or blank
    // is ignored; anything after the closing parenthesis makes it illegal.
    static Sim_Command parse(const std::string& text);

    // Splits one message into its top-level parenthesised commands, so that
    // "(dash 50)(turn_neck 20)" gives two texts.  Text that is not enclosed
    // (garbage, an unterminated command) comes back as a piece of its own, so
    // that parsing it yields an error.  Trailing NULs and line ends are dropped.
    static std::vector<std::string> split(const std::string& message);
};
