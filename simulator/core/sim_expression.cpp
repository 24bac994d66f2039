/*
 * Reads the text of client messages into trees of Sim_Expression nodes by recursive descent and
 * converts single atoms to numbers. read() starts read_node() at position 0 and then accepts only
 * blanks up to the end, so "(a) b" is refused. command_text() and command_word() work on the bare
 * text without building a tree, so a command can still be named when read() would refuse it.
 */
#include "core/sim_expression.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// Deepest nesting a command may have; deeper text is refused before it can
// exhaust the stack.
const int MAX_DEPTH = 8;

void skip_blanks(const std::string& s, std::size_t& pos) {
    while (pos < s.size() && sim_is_blank(s[pos]))
        ++pos;
}

// Reads one expression at `pos`; false on unbalanced or too deeply nested text.
bool read_node(const std::string& s, std::size_t& pos, int depth, Sim_Expression& node) {
    skip_blanks(s, pos);
    if (pos >= s.size())
        return false;
    if (s[pos] == '(') {
        // The outermost list is read at depth 0, so eight nested lists pass and a ninth, met at
        // depth 8, is refused. Atoms are not limited here.
        if (depth >= MAX_DEPTH)
            return false;
        node.list = true;
        ++pos;
        for (;;) {
            skip_blanks(s, pos);
            if (pos >= s.size())
                return false;
            if (s[pos] == ')') {
                ++pos;
                return true;
            }
            // The child is filled in place, so after a failure the caller's node holds a partial
            // tree that must not be used.
            node.items.emplace_back();
            if (!read_node(s, pos, depth + 1, node.items.back()))
                return false;
        }
    }
    if (s[pos] == ')')
        return false;
    if (s[pos] == '"') {
        node.quoted = true;
        ++pos;
        while (pos < s.size() && s[pos] != '"')
            node.atom += s[pos++];
        if (pos >= s.size())
            return false;
        ++pos;
        return true;
    }
    // The first character is no delimiter here, so at least one is consumed and the list loop
    // cannot stand still.
    while (pos < s.size() && !sim_is_blank(s[pos]) && s[pos] != '(' && s[pos] != ')' &&
           s[pos] != '"')
        node.atom += s[pos++];
    return true;
}

} // namespace

bool Sim_Expression::number(double& value) const {
    if (!is_word())
        return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(atom.c_str(), &end);
    // Comparing with the end of the atom refuses trailing text such as "12x"; isfinite() refuses
    // the "inf" and "nan" that strtod accepts.
    if (errno != 0 || end != atom.c_str() + atom.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool Sim_Expression::integer(int& value) const {
    if (!is_word())
        return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(atom.c_str(), &end, 10);
    if (errno != 0 || end != atom.c_str() + atom.size() || v < -1000000 || v > 1000000)
        return false;
    value = int(v);
    return true;
}

bool Sim_Expression::read(const std::string& text, Sim_Expression& out) {
    out = Sim_Expression();
    std::size_t pos = 0;
    if (!read_node(text, pos, 0, out))
        return false;
    skip_blanks(text, pos);
    return pos == text.size();
}

std::string Sim_Expression::command_word(const std::string& text) {
    std::string word;
    std::size_t p = 0;
    skip_blanks(text, p);
    if (p >= text.size() || text[p] != '(')
        return word;
    ++p;
    skip_blanks(text, p);
    while (p < text.size() && !sim_is_blank(text[p]) && text[p] != '(' && text[p] != ')' &&
           text[p] != '"')
        word += text[p++];
    return word;
}

std::string Sim_Expression::command_text(const std::string& raw) {
    std::string text = raw.substr(0, raw.find('\0'));
    while (!text.empty() && sim_is_blank(text.back()))
        text.pop_back();
    return text;
}
