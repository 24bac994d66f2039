// Positions of the fixed landmarks (flags and goals) named in visual
// messages.
#pragma once

#include "d2_vector.h"
#include "lisp_lex.h"
#include "s_basic.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// One row of the built-in landmark table: the identifier exactly as the
// server writes it and the position for a team playing on the left side.
struct Fixed_SObject_Location_Table_Entry {
    std::string obj_ident;
    double vec[2];
};

// Translates a landmark identifier ("(f c t)", "(flag c t)", ...) into the
// landmark's position in the agent's own field frame.
class Fixed_SObject_Location_Translator {
public:
    static constexpr unsigned int MAX_OBJ_IDENT = 4;
    static constexpr unsigned int MAX_SYMBOL_LEN = 4;

    // Identifier as an array of C strings and its symbol count.
    typedef std::pair<char**, unsigned int> Str_Array_Key;

    // Orders array keys: fewer symbols first; then the symbols from the last
    // down to the second; then the first.
    struct trans_str_array_less {
        bool operator()(const Str_Array_Key& a, const Str_Array_Key& b) const;
    };

private:
    std::map<Lisp_Lexical_Object, D2_Vector> trans_lsp;
    std::map<std::string, D2_Vector> trans_str;
    std::map<Str_Array_Key, D2_Vector, trans_str_array_less> trans_str_array;

public:
    Fixed_SObject_Location_Translator();
    ~Fixed_SObject_Location_Translator();
    // The translator owns the arrays behind its keys; it is not copied.
    Fixed_SObject_Location_Translator(const Fixed_SObject_Location_Translator&) = delete;
    Fixed_SObject_Location_Translator& operator=(const Fixed_SObject_Location_Translator&) = delete;

    // Each lookup stores the landmark's position for a team on `side` and
    // answers true; an unknown identifier or side gives (0, 0) and false.
    // The parsed form takes the identifier's list ("(f c t)" parsed, the
    // root's only element).
    bool get_location(D2_Vector* out, const Lisp_Lexical_Object& ident, S_Side_LR side) const;
    bool get_location(D2_Vector* out, const std::string& ident, S_Side_LR side) const;
    // The identifier as its n symbols without parentheses, the kind word
    // included ({"f", "c", "t"} with n = 3); false at once when n < 2.
    bool get_location(D2_Vector* out, unsigned int n, char** symbols, S_Side_LR side) const;

    // The left-side position of the table row nearest to point; the first
    // of several equally near rows wins.  The flag has no effect.
    bool get_closest_object_location(D2_Vector* out, const D2_Vector& point, bool flag) const;

    // The built-in table: 55 landmarks in their long form, then the same in
    // their short form.
    static const std::vector<Fixed_SObject_Location_Table_Entry>& flag_goal_location_table();

protected:
    // Turns a left-side position into the right side's frame.
    void side_trans(D2_Vector* v, S_Side_LR side) const;

private:
    bool found(D2_Vector* out, const D2_Vector* location, S_Side_LR side) const;
};
