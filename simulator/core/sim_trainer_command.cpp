/*
 * Turns one trainer message into a Sim_Trainer_Command and a refusal into its answer text. parse
 * looks at the command word first and reads the whole text as an expression only when that word is
 * known, so an unknown word is reported even if the rest is malformed. The branch for the word
 * then checks its own arguments and leaves through refused or accepted, which keep kind and error
 * consistent. Nothing is kept between calls.
 */
#include "core/sim_trainer_command.h"

#include "core/sim_expression.h"
#include "core/sim_play_mode.h"

namespace {

using Kind = Sim_Trainer_Command_Kind;
using Error = Sim_Trainer_Error;

// Starts from a fresh command, so kind stays Invalid and no half-parsed argument leaves together
// with an error.
Sim_Trainer_Command refused(Error error) {
    Sim_Trainer_Command c;
    c.error = error;
    return c;
}

// Takes a copy with the arguments already filled in. The error has to be cleared here because a
// new command starts as Unknown_Command.
Sim_Trainer_Command accepted(Sim_Trainer_Command c, Kind kind) {
    c.kind = kind;
    c.error = Error::None;
    return c;
}

// The commands that take no argument.
struct Bare_Command {
    const char* word;
    Kind kind;
};
const Bare_Command BARE_COMMANDS[] = {
    {"bye", Kind::Bye},         {"look", Kind::Look},   {"check_ball", Kind::Check_Ball},
    {"recover", Kind::Recover}, {"start", Kind::Start}, {"team_names", Kind::Team_Names},
};

// A word added here also needs its own branch in parse; without one it passes known_word and is
// still refused at the end. "init" belongs here although its argument is optional.
const char* const WORDS_WITH_ARGUMENTS[] = {"init", "eye", "ear", "move", "change_mode", "say"};

bool known_word(const std::string& word) {
    for (const Bare_Command& b : BARE_COMMANDS)
        if (word == b.word)
            return true;
    for (const char* w : WORDS_WITH_ARGUMENTS)
        if (word == w)
            return true;
    return false;
}

// Team names as players register them: letters, digits, '_' and '-'.
bool team_name(const Sim_Expression& e) {
    if (!e.is_word() || e.atom.size() > 15)
        return false;
    for (char c : e.atom) {
        // The ranges are spelled out so that the result does not depend on the locale, as isalnum
        // would.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

// Text the players are sent back inside quotes: printable, no quote and no
// parenthesis.
bool sayable(const std::string& text) {
    if (text.empty())
        return false;
    // Bytes from 0x80 up are refused whether char is signed or not: they are either negative, thus
    // below 0x20, or above 0x7e.
    for (char c : text)
        if (c < 0x20 || c > 0x7e || c == '"' || c == '(' || c == ')')
            return false;
    return true;
}

bool on_off(const std::vector<Sim_Expression>& a, bool& on) {
    // a[0] is the command word itself, so one argument means size 2. The size test must come
    // first, as it guards a[1]; `on` is written only on success.
    if (a.size() != 2 || !a[1].is_word() || (a[1].atom != "on" && a[1].atom != "off"))
        return false;
    on = a[1].atom == "on";
    return true;
}

// "(move OBJECT X Y [DIR [VX VY]])".  The object is "(ball)" or "(player TEAM
// N)".  As the public server answers: fewer than two numbers after the
// object, or an object of another form, is an illegal object; four numbers
// (a velocity without a direction) or more than five are an illegal form.
Sim_Trainer_Command parse_move(const std::vector<Sim_Expression>& a) {
    Sim_Trainer_Command c;
    if (a.size() < 2 || !a[1].list || a[1].items.empty() || !a[1].items[0].is_word())
        return refused(Error::Illegal_Object_Form);
    const std::vector<Sim_Expression>& object = a[1].items;
    Kind kind = Kind::Invalid;
    if (object[0].atom == "ball" && object.size() == 1) {
        kind = Kind::Move_Ball;
    } else if (object[0].atom == "player" && object.size() == 3 && team_name(object[1]) &&
               object[2].integer(c.unum)) {
        kind = Kind::Move_Player;
        c.team = object[1].atom;
    } else {
        return refused(Error::Illegal_Object_Form);
    }
    std::vector<double> numbers;
    std::size_t i = 2;
    // Stops at the first item that is no number and leaves i there. "(move (ball) 1 2 x)" ends
    // with two numbers and i = 4 while a.size() is 5, which the test of i below refuses.
    for (double v = 0; i < a.size() && a[i].number(v); ++i)
        numbers.push_back(v);
    // Must come before the form check: "(move (ball) 1 x)" breaks both rules and is answered as an
    // illegal object.
    if (numbers.size() < 2)
        return refused(Error::Illegal_Object_Form);
    if (i != a.size() || numbers.size() == 4 || numbers.size() > 5)
        return refused(Error::Illegal_Command_Form);
    c.x = numbers[0];
    c.y = numbers[1];
    // Only 2, 3 or 5 numbers get this far, so a velocity always comes with a direction.
    if (numbers.size() >= 3) {
        c.has_direction = true;
        c.direction = numbers[2];
    }
    if (numbers.size() == 5) {
        c.has_velocity = true;
        c.vx = numbers[3];
        c.vy = numbers[4];
    }
    return accepted(c, kind);
}

} // namespace

std::string Sim_Trainer_Command::error_text() const {
    switch (error) {
    case Error::None:
        return "";
    case Error::Unknown_Command:
        return "(error unknown_command)";
    case Error::Illegal_Command_Form:
        return "(error illegal_command_form)";
    case Error::Illegal_Object_Form:
        return "(error illegal_object_form)";
    case Error::Illegal_Mode:
        return "(error illegal_mode)";
    }
    return "";
}

Sim_Trainer_Command Sim_Trainer_Command::parse(const std::string& raw) {
    std::string text = Sim_Expression::command_text(raw);

    const std::string word = Sim_Expression::command_word(text);
    if (!known_word(word))
        return refused(Error::Unknown_Command);
    Sim_Expression root;
    // A text that reads as a single word instead of a list is refused too, since the branches
    // below index root.items.
    if (!Sim_Expression::read(text, root) || !root.list)
        return refused(Error::Illegal_Command_Form);
    const std::vector<Sim_Expression>& a = root.items;

    Sim_Trainer_Command c;
    if (word == "move")
        return parse_move(a);
    if (word == "init") {
        // "(init)" or "(init (version V))".
        if (a.size() > 2)
            return refused(Error::Illegal_Command_Form);
        if (a.size() == 2) {
            // The version is checked for form and for being positive, but not stored in the
            // command.
            const Sim_Expression& v = a[1];
            double version = 0;
            if (!v.list || v.items.size() != 2 || !v.items[0].is_word() ||
                v.items[0].atom != "version" || !v.items[1].number(version) || version <= 0)
                return refused(Error::Illegal_Command_Form);
        }
        return accepted(c, Kind::Init);
    }
    if (word == "eye" || word == "ear") {
        if (!on_off(a, c.on))
            return refused(Error::Illegal_Command_Form);
        return accepted(c, word == "eye" ? Kind::Eye : Kind::Ear);
    }
    if (word == "change_mode") {
        if (a.size() != 2 || !a[1].is_word())
            return refused(Error::Illegal_Command_Form);
        // The comparison is exact. Illegal_Mode is left for a well-formed command whose word is
        // not in the list; a missing or extra argument is a form error.
        for (const std::string& m : sim_play_mode_words())
            if (a[1].atom == m) {
                c.mode = m;
                return accepted(c, Kind::Change_Mode);
            }
        return refused(Error::Illegal_Mode);
    }
    if (word == "say") {
        // One word or one quoted text.
        if (a.size() != 2 || a[1].list || !sayable(a[1].atom))
            return refused(Error::Illegal_Command_Form);
        c.message = a[1].atom;
        return accepted(c, Kind::Say);
    }
    // The words with arguments have all returned by now, so only a bare command arrives here and
    // the list may hold nothing but its word: "(look)" passes, "(look 1)" does not.
    if (a.size() != 1)
        return refused(Error::Illegal_Command_Form);
    for (const Bare_Command& b : BARE_COMMANDS)
        if (word == b.word)
            return accepted(c, b.kind);
    // Reached only if known_word accepts a word that neither a branch nor the table handles.
    return refused(Error::Unknown_Command);
}
