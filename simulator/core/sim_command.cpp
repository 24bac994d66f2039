/*
 * Turns the text of a client's message into Sim_Command values. A caller first cuts the message
 * with split, then gives each piece to parse, which looks up the command word, reads the piece as
 * an expression tree and checks the arguments that word needs. A result is either a command with
 * its kind and arguments filled in or a fresh one that carries only an error, which error_text
 * turns into the reply. Nothing is remembered from one call to the next.
 */
#include "core/sim_command.h"

#include "core/sim_expression.h"

namespace {

using Node = Sim_Expression;

// Moves pos in place and may leave it at s.size(), so a caller must test it before indexing.
void skip_blanks(const std::string& s, std::size_t& pos) {
    while (pos < s.size() && sim_is_blank(s[pos]))
        ++pos;
}

// Team names travel unquoted and inside quotes in other messages: letters,
// digits, '_' and '-' only, at most 15 characters.
bool team_name(const Node& n) {
    if (!n.is_word() || n.atom.size() > 15)
        return false;
    for (char c : n.atom) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

// Text a player may say: printable, no quote (it is sent back inside quotes).
bool sayable(const std::string& text) {
    if (text.empty())
        return false;
    // Bytes above 0x7f are refused whether char is signed or not: as negative values they fall
    // below 0x20, otherwise they lie above 0x7e.
    for (char c : text)
        if (c < 0x20 || c > 0x7e || c == '"')
            return false;
    return true;
}

// A word listed here needs its own branch in parse. Without one it would reach the end of parse
// and, when sent without arguments, be taken for check_ball.
const char* const KNOWN_WORDS[] = {
    "init",        "reconnect",         "bye",  "move",  "dash",
    "turn",        "turn_neck",         "kick", "catch", "say",
    "change_view", "sense_body",        "eye",  "look",  "team_names",
    "check_ball",  "change_player_type"};

bool known_word(const std::string& word) {
    for (const char* w : KNOWN_WORDS)
        if (word == w)
            return true;
    return false;
}

// Starts from a new command, so arguments stored before a later check failed do not leave with the
// error.
Sim_Command illegal() {
    Sim_Command c;
    c.error = Sim_Command_Error::Illegal_Command_Form;
    return c;
}

Sim_Command unknown() {
    Sim_Command c;
    c.error = Sim_Command_Error::Unknown_Command;
    return c;
}

// Works on a copy that keeps the arguments already filled in, and adds the kind and the cleared
// error.
Sim_Command accepted(Sim_Command c, Sim_Command_Kind kind) {
    c.kind = kind;
    c.error = Sim_Command_Error::None;
    return c;
}

// The optional "(version V)" and "(goalie)" parts of a registration.
bool registration_options(const std::vector<Node>& items, std::size_t first, Sim_Command& c,
                          bool goalie_allowed) {
    // The options may come in either order but each only once. The version needs this flag, while
    // c.goalie serves as its own.
    bool seen_version = false;
    for (std::size_t i = first; i < items.size(); ++i) {
        const Node& n = items[i];
        if (!n.list || n.items.empty() || !n.items[0].is_word())
            return false;
        const std::string& w = n.items[0].atom;
        if (w == "version" && n.items.size() == 2 && !seen_version) {
            double v = 0;
            if (!n.items[1].number(v) || v <= 0)
                return false;
            c.version = v;
            seen_version = true;
        } else if (w == "goalie" && n.items.size() == 1 && goalie_allowed && !c.goalie) {
            c.goalie = true;
        } else {
            return false;
        }
    }
    return true;
}

// The say text: everything between the word and the closing parenthesis,
// with surrounding quotes removed.
Sim_Command parse_say(const std::string& text, const Node& root) {
    Sim_Command c;
    const std::vector<Node>& items = root.items;
    // A single list as argument must be the freeform form; any other list is illegal and is not
    // tried as plain text.
    if (items.size() == 2 && items[1].list) {
        const Node& f = items[1];
        if (f.items.size() == 2 && f.items[0].is_word() && f.items[0].atom == "freeform" &&
            f.items[1].quoted && sayable(f.items[1].atom)) {
            c.message = f.items[1].atom;
            c.freeform = true;
            return accepted(c, Sim_Command_Kind::Say);
        }
        return illegal();
    }
    // The body is cut from the raw text, so blanks between its words survive. For "(say hello)"
    // open is 4 and close is 10, which gives " hello" before trimming.
    const std::size_t open = text.find("say") + 3;
    const std::size_t close = text.rfind(')');
    std::string body = text.substr(open, close - open);
    std::size_t b = 0;
    while (b < body.size() && sim_is_blank(body[b]))
        ++b;
    std::size_t e = body.size();
    while (e > b && sim_is_blank(body[e - 1]))
        --e;
    body = body.substr(b, e - b);
    // The size test keeps a lone quote from counting as both ends; sayable then refuses it.
    if (body.size() >= 2 && body.front() == '"' && body.back() == '"')
        body = body.substr(1, body.size() - 2);
    // An empty body, as from "(say)", ends here as illegal too.
    if (!sayable(body) || body.find_first_of("()") != std::string::npos)
        return illegal();
    c.message = body;
    return accepted(c, Sim_Command_Kind::Say);
}

} // namespace

std::string Sim_Command::error_text() const {
    switch (error) {
    case Sim_Command_Error::None:
        return "";
    case Sim_Command_Error::Unknown_Command:
        return "(error unknown_command)";
    case Sim_Command_Error::Illegal_Command_Form:
        return "(error illegal_command_form)";
    }
    // Reached only by a value outside the enumerators above.
    return "";
}

Sim_Command Sim_Command::parse(const std::string& raw) {
    std::string text = Sim_Expression::command_text(raw);
    std::size_t start = 0;
    skip_blanks(text, start);
    text.erase(0, start);

    // The command word, read straight from the text, decides between an
    // unknown command and an illegal form when the rest does not parse.
    const std::string word = Sim_Expression::command_word(text);
    if (!known_word(word))
        return unknown();

    Node root;
    if (!Sim_Expression::read(text, root) || !root.list)
        return illegal();

    // Item 0 is the command word, so arguments start at a[1] and n counts the word as well: "(kick
    // 80 30)" has n equal to 3.
    const std::vector<Node>& a = root.items;
    const std::size_t n = a.size();
    Sim_Command c;
    if (word == "say")
        return parse_say(text, root);
    if (word == "init") {
        // The count is tested first because the later tests index a[1]. Options start at item 2.
        if (n < 2 || !team_name(a[1]) || !registration_options(a, 2, c, true))
            return illegal();
        c.team = a[1].atom;
        return accepted(c, Sim_Command_Kind::Init);
    }
    if (word == "reconnect") {
        // Options start at item 3 here, and "(goalie)" is refused.
        if (n < 3 || !team_name(a[1]) || !a[2].integer(c.unum) || c.unum < 1 || c.unum > 11 ||
            !registration_options(a, 3, c, false))
            return illegal();
        c.team = a[1].atom;
        return accepted(c, Sim_Command_Kind::Reconnect);
    }
    if (word == "move") {
        if (n != 3 || !a[1].number(c.x) || !a[2].number(c.y))
            return illegal();
        return accepted(c, Sim_Command_Kind::Move);
    }
    if (word == "dash") {
        if (n != 2 || !a[1].number(c.power))
            return illegal();
        return accepted(c, Sim_Command_Kind::Dash);
    }
    if (word == "turn" || word == "turn_neck") {
        if (n != 2 || !a[1].number(c.moment))
            return illegal();
        // Both words fill the same moment field; only the kind tells them apart.
        return accepted(c, word == "turn" ? Sim_Command_Kind::Turn : Sim_Command_Kind::Turn_Neck);
    }
    if (word == "kick") {
        if (n != 3 || !a[1].number(c.power) || !a[2].number(c.direction))
            return illegal();
        return accepted(c, Sim_Command_Kind::Kick);
    }
    if (word == "catch") {
        if (n != 2 || !a[1].number(c.direction))
            return illegal();
        return accepted(c, Sim_Command_Kind::Catch);
    }
    if (word == "change_view") {
        if (n < 2 || n > 3 || !a[1].is_word())
            return illegal();
        c.view_width = a[1].atom;
        if (c.view_width != "narrow" && c.view_width != "normal" && c.view_width != "wide")
            return illegal();
        // Without a third item view_quality keeps the value a new Sim_Command has.
        if (n == 3) {
            if (!a[2].is_word() || (a[2].atom != "high" && a[2].atom != "low"))
                return illegal();
            c.view_quality = a[2].atom;
        }
        return accepted(c, Sim_Command_Kind::Change_View);
    }
    if (word == "eye") {
        if (n != 2 || !a[1].is_word() || (a[1].atom != "on" && a[1].atom != "off"))
            return illegal();
        c.eye_on = a[1].atom == "on";
        return accepted(c, Sim_Command_Kind::Eye);
    }
    if (word == "change_player_type") {
        // The integer calls must come before the range tests, since they fill the fields tested.
        // Player type 0 is accepted, and no upper limit is checked.
        if (n != 3 || !a[1].integer(c.unum) || !a[2].integer(c.player_type) || c.unum < 1 ||
            c.unum > 11 || c.player_type < 0)
            return illegal();
        return accepted(c, Sim_Command_Kind::Change_Player_Type);
    }
    // The commands without arguments.
    if (n != 1)
        return illegal();
    if (word == "bye")
        return accepted(c, Sim_Command_Kind::Bye);
    if (word == "sense_body")
        return accepted(c, Sim_Command_Kind::Sense_Body);
    if (word == "look")
        return accepted(c, Sim_Command_Kind::Look);
    if (word == "team_names")
        return accepted(c, Sim_Command_Kind::Team_Names);
    // check_ball is the one known word left at this point.
    return accepted(c, Sim_Command_Kind::Check_Ball);
}

// Cuts a message into its top-level expressions: "(turn 30)(dash 80)" gives two pieces. Blanks
// between pieces are dropped, and a message of blanks alone gives none.
std::vector<std::string> Sim_Command::split(const std::string& message) {
    // Text from the first null character on is ignored; without one, find returns npos and the
    // whole message is kept.
    const std::string text = message.substr(0, message.find('\0'));
    std::vector<std::string> pieces;
    std::size_t pos = 0;
    while (pos < text.size()) {
        skip_blanks(text, pos);
        if (pos >= text.size())
            break;
        const std::size_t start = pos;
        if (text[pos] != '(') {
            // Garbage up to the next opening parenthesis is one piece.
            while (pos < text.size() && text[pos] != '(')
                ++pos;
            // Blanks before the parenthesis stay in the piece: "abc (bye)" gives "abc " and
            // "(bye)".
            pieces.push_back(text.substr(start, pos - start));
            continue;
        }
        // pos is on the opening parenthesis, so the first round raises depth to 1. Parentheses
        // inside quotes do not count: "(say "a)b")" stays one piece.
        int depth = 0;
        bool in_quote = false;
        for (; pos < text.size(); ++pos) {
            const char ch = text[pos];
            if (in_quote) {
                in_quote = ch != '"';
                continue;
            }
            if (ch == '"')
                in_quote = true;
            else if (ch == '(')
                ++depth;
            else if (ch == ')' && --depth == 0) {
                // break skips the loop's own increment. Without this step the closing parenthesis
                // would be missing from the piece and start the next one.
                ++pos;
                break;
            }
        }
        // If the parentheses never balance, the loop runs to the end and the rest is one piece:
        // "(dash 80 (bye)" is not divided.
        pieces.push_back(text.substr(start, pos - start));
    }
    return pieces;
}
