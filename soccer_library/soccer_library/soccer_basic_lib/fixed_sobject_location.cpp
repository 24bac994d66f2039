/*
 * Maps landmark identifiers to field positions. A constant list is expanded once into a table of
 * identifier strings, and the constructor parses each string and enters its position in three
 * maps, keyed by parsed list, by string and by symbol array. The get_location overloads differ in
 * the map they search, and all of them end in found, which handles failure and mirrors the
 * position for the right side. get_closest_object_location scans the table directly and uses none
 * of the maps.
 */
#include "fixed_sobject_location.h"

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// One landmark: its kind ('f' for a flag, 'g' for a goal), the words after
// the kind, and its position for a team playing on the left side.
struct Landmark_Row {
    char kind;
    const char* rest;
    double x;
    double y;
};

// Negative x is the left half and negative y the "t" side. The rows at x = 57.5 or y = 39 lie 5
// outside the lines at 52.5 and 34. A row has at most three words after its kind, so that the
// whole identifier fits MAX_OBJ_IDENT.
static const Landmark_Row LANDMARKS[] = {
    {'g', "l", -52.5, 0.0},        {'g', "r", 52.5, 0.0},

    {'f', "c", 0.0, 0.0},          {'f', "c t", 0.0, -34.0},      {'f', "c b", 0.0, 34.0},

    {'f', "l t", -52.5, -34.0},    {'f', "l b", -52.5, 34.0},     {'f', "r t", 52.5, -34.0},
    {'f', "r b", 52.5, 34.0},

    {'f', "p l t", -36.0, -20.16}, {'f', "p l c", -36.0, 0.0},    {'f', "p l b", -36.0, 20.16},
    {'f', "p r t", 36.0, -20.16},  {'f', "p r c", 36.0, 0.0},     {'f', "p r b", 36.0, 20.16},

    {'f', "g l t", -52.5, -7.01},  {'f', "g l b", -52.5, 7.01},   {'f', "g r t", 52.5, -7.01},
    {'f', "g r b", 52.5, 7.01},

    {'f', "t l 50", -50.0, -39.0}, {'f', "t l 40", -40.0, -39.0}, {'f', "t l 30", -30.0, -39.0},
    {'f', "t l 20", -20.0, -39.0}, {'f', "t l 10", -10.0, -39.0}, {'f', "t 0", 0.0, -39.0},
    {'f', "t r 10", 10.0, -39.0},  {'f', "t r 20", 20.0, -39.0},  {'f', "t r 30", 30.0, -39.0},
    {'f', "t r 40", 40.0, -39.0},  {'f', "t r 50", 50.0, -39.0},

    {'f', "b l 50", -50.0, 39.0},  {'f', "b l 40", -40.0, 39.0},  {'f', "b l 30", -30.0, 39.0},
    {'f', "b l 20", -20.0, 39.0},  {'f', "b l 10", -10.0, 39.0},  {'f', "b 0", 0.0, 39.0},
    {'f', "b r 10", 10.0, 39.0},   {'f', "b r 20", 20.0, 39.0},   {'f', "b r 30", 30.0, 39.0},
    {'f', "b r 40", 40.0, 39.0},   {'f', "b r 50", 50.0, 39.0},

    {'f', "l t 30", -57.5, -30.0}, {'f', "l t 20", -57.5, -20.0}, {'f', "l t 10", -57.5, -10.0},
    {'f', "l 0", -57.5, 0.0},      {'f', "l b 10", -57.5, 10.0},  {'f', "l b 20", -57.5, 20.0},
    {'f', "l b 30", -57.5, 30.0},

    {'f', "r t 30", 57.5, -30.0},  {'f', "r t 20", 57.5, -20.0},  {'f', "r t 10", 57.5, -10.0},
    {'f', "r 0", 57.5, 0.0},       {'f', "r b 10", 57.5, 10.0},   {'f', "r b 20", 57.5, 20.0},
    {'f', "r b 30", 57.5, 30.0},
};

const std::vector<Fixed_SObject_Location_Table_Entry>&
Fixed_SObject_Location_Translator::flag_goal_location_table() {
    // Built during the first call and then shared, so references to the table and its rows stay
    // valid until the program exits.
    static const std::vector<Fixed_SObject_Location_Table_Entry> table = [] {
        std::vector<Fixed_SObject_Location_Table_Entry> rows;
        for (const bool long_form : {true, false}) {
            for (const Landmark_Row& l : LANDMARKS) {
                const char* kind =
                    l.kind == 'g' ? (long_form ? "goal" : "g") : (long_form ? "flag" : "f");
                Fixed_SObject_Location_Table_Entry e;
                // For kind 'f' and rest "c t" the first pass gives "(flag c t)" and the second "(f
                // c t)".
                e.obj_ident = std::string("(") + kind + " " + l.rest + ")";
                e.vec[0] = l.x;
                e.vec[1] = l.y;
                rows.push_back(e);
            }
        }
        return rows;
    }();
    return table;
}

// Ends the whole process with status 1. The constructor calls it when a table row does not parse
// into the expected shape, so no lookup runs on a partly filled translator.
[[noreturn]] static void internal_table_error() {
    std::fprintf(stderr, "Internal Error in Fixed_SObject_Location_Translator\n");
    std::exit(1);
}

bool Fixed_SObject_Location_Translator::trans_str_array_less::operator()(
    const Str_Array_Key& a, const Str_Array_Key& b) const {
    if (a.second != b.second) {
        return a.second < b.second;
    }
    // The test compares before it decrements: with three symbols the body sees indices 2 and 1 and
    // leaves 0 for the last line. With a count of 0 or 1 it does not run at all.
    for (unsigned int i = a.second; i-- > 1;) {
        const int c = std::strcmp(a.first[i], b.first[i]);
        if (c != 0) {
            return c < 0;
        }
    }
    // Two empty keys are equal, so neither is less. Returning here also avoids reading element 0
    // of an array without symbols.
    if (a.second == 0) {
        return false;
    }
    return std::strcmp(a.first[0], b.first[0]) < 0;
}

Fixed_SObject_Location_Translator::Fixed_SObject_Location_Translator() {
    for (const Fixed_SObject_Location_Table_Entry& e : flag_goal_location_table()) {
        const Lisp_Lexical_Object root(e.obj_ident);
        // The parser puts what it reads under a root, so one identifier must give exactly one
        // child.
        if (root.list.size() != 1) {
            internal_table_error();
        }
        const Lisp_Lexical_Object& ident = root.list[0];
        // The size limit protects the pointer array filled below, which has exactly MAX_OBJ_IDENT
        // slots.
        if (ident.type != Lisp_Lexical_Object::List_Object || !ident.has_right_paren ||
            ident.list.size() > MAX_OBJ_IDENT) {
            internal_table_error();
        }
        for (const Lisp_Lexical_Object& s : ident.list) {
            // A longer symbol would be cut by the copy below, and a lookup with the full word
            // would then miss it.
            if (s.type != Lisp_Lexical_Object::Symbol_Object || s.symbol.size() > MAX_SYMBOL_LEN) {
                internal_table_error();
            }
        }

        const D2_Vector location(e.vec[0], e.vec[1]);
        trans_lsp[ident] = location;
        trans_str[e.obj_ident] = location;

        const unsigned int n = static_cast<unsigned int>(ident.list.size());
        // The trailing parentheses set every slot to null. "(g l)" leaves slots 2 and 3 unused,
        // and delete[] on a null pointer does nothing, so the cleanup loops can run over all
        // slots.
        char** symbols = new char*[MAX_OBJ_IDENT]();
        for (unsigned int i = 0; i < n; ++i) {
            symbols[i] = new char[MAX_SYMBOL_LEN + 1];
            std::strncpy(symbols[i], ident.list[i].symbol.c_str(), MAX_SYMBOL_LEN);
            // strncpy adds no terminator when a symbol fills all MAX_SYMBOL_LEN characters, as
            // "goal" and "flag" do.
            symbols[i][MAX_SYMBOL_LEN] = '\0';
        }
        const Str_Array_Key key(symbols, n);
        const auto existing = trans_str_array.find(key);
        if (existing != trans_str_array.end()) {
            // A key met twice keeps the last value; the new array is not
            // needed.
            existing->second = location;
            for (unsigned int i = 0; i < MAX_OBJ_IDENT; ++i) {
                delete[] symbols[i];
            }
            delete[] symbols;
        } else {
            // The key copies only the pointer, so the arrays must live as long as the map entry;
            // the destructor releases them.
            trans_str_array.emplace(key, location);
        }
    }
}

Fixed_SObject_Location_Translator::~Fixed_SObject_Location_Translator() {
    // The keys dangle after this loop, so the map must not be searched any more: its comparison
    // reads the strings.
    for (const auto& entry : trans_str_array) {
        char** symbols = entry.first.first;
        for (unsigned int i = 0; i < MAX_OBJ_IDENT; ++i) {
            delete[] symbols[i];
        }
        delete[] symbols;
    }
}

bool Fixed_SObject_Location_Translator::found(D2_Vector* out, const D2_Vector* location,
                                              S_Side_LR side) const {
    // A known identifier still fails when the side is neither left nor right. The result is
    // written in both cases, so out must not be null.
    if (location == nullptr || (side != S_Side_LR::Left_Side && side != S_Side_LR::Right_Side)) {
        *out = D2_Vector(0.0, 0.0);
        return false;
    }
    *out = *location;
    // Mirroring works on the caller's copy; the map keeps the left-side position.
    side_trans(out, side);
    return true;
}

bool Fixed_SObject_Location_Translator::get_location(D2_Vector* out,
                                                     const Lisp_Lexical_Object& ident,
                                                     S_Side_LR side) const {
    const auto it = trans_lsp.find(ident);
    return found(out, it == trans_lsp.end() ? nullptr : &it->second, side);
}

bool Fixed_SObject_Location_Translator::get_location(D2_Vector* out, const std::string& ident,
                                                     S_Side_LR side) const {
    // The text must match a table string exactly: "(f c t)" is found, but the same words with two
    // spaces between them are not.
    const auto it = trans_str.find(ident);
    return found(out, it == trans_str.end() ? nullptr : &it->second, side);
}

bool Fixed_SObject_Location_Translator::get_location(D2_Vector* out, unsigned int n, char** symbols,
                                                     S_Side_LR side) const {
    // Every stored key has a kind and at least one more word, so a count outside this range cannot
    // match.
    if (n < 2 || n > MAX_OBJ_IDENT || symbols == nullptr) {
        return found(out, nullptr, side);
    }
    for (unsigned int i = 0; i < n; ++i) {
        // The key comparison passes these pointers to strcmp, which must not receive null.
        if (symbols[i] == nullptr) {
            return found(out, nullptr, side);
        }
    }
    // This key only borrows the caller's array for the search; nothing of it is stored.
    const auto it = trans_str_array.find(Str_Array_Key(symbols, n));
    return found(out, it == trans_str_array.end() ? nullptr : &it->second, side);
}

bool Fixed_SObject_Location_Translator::get_closest_object_location(D2_Vector* out,
                                                                    const D2_Vector& point,
                                                                    bool) const {
    const std::vector<Fixed_SObject_Location_Table_Entry>& table = flag_goal_location_table();
    double best = DBL_MAX;
    size_t best_index = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        const double d = (point - D2_Vector(table[i].vec[0], table[i].vec[1])).r();
        // The strict comparison keeps the earlier row on a tie. As the short-form rows repeat the
        // long-form positions, a row from the second half never replaces its equal. If no
        // comparison succeeds, row 0 is the answer.
        if (d < best) {
            best = d;
            best_index = i;
        }
    }
    *out = D2_Vector(table[best_index].vec[0], table[best_index].vec[1]);
    return true;
}

void Fixed_SObject_Location_Translator::side_trans(D2_Vector* v, S_Side_LR side) const {
    // Both signs change, which is a half turn about the centre: the right goal at (52.5, 0)
    // becomes (-52.5, 0), so a team's own goal has negative x on either side.
    if (side == S_Side_LR::Right_Side) {
        *v = D2_Vector(-v->x(), -v->y());
    }
}
