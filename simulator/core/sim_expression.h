// The parenthesised expressions of client messages, read into a small tree.
#pragma once

#include <string>
#include <vector>

// One expression of a client message: an atom (a word, a number or a quoted
// string) or a list of expressions.
struct Sim_Expression {
    bool list = false;
    bool quoted = false;
    std::string atom;
    std::vector<Sim_Expression> items;

    // An unquoted, non-empty atom.
    bool is_word() const { return !list && !quoted && !atom.empty(); }
    // The atom as a finite decimal number; false (value unchanged) otherwise.
    bool number(double& value) const;
    // The atom as a whole number within +-1000000; false otherwise.
    bool integer(int& value) const;

    // Reads `text` as exactly one expression, blanks around it allowed.
    // False on unbalanced text, nesting deeper than eight lists, or anything
    // after the expression.
    static bool read(const std::string& text, Sim_Expression& out);
    // The command word right after the opening parenthesis of `text` (leading
    // blanks skipped), read even when the rest does not parse; empty when
    // `text` does not open a list.
    static std::string command_word(const std::string& text);
    // A client's datagram as a command text: up to its first NUL (clients
    // may send the terminator), without trailing blanks.
    static std::string command_text(const std::string& raw);
};

// The blanks that separate atoms.
inline bool sim_is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
