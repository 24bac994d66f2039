/*
 * Checks how landmark identifiers such as "(f c t)" turn into field positions, forwards by name
 * and backwards from a point to its nearest landmark. An identifier can come as a string, as a
 * parsed Lisp object or as an array of symbols, and the same sample positions are demanded of the
 * three lookups. Symbols builds the array form and expect_at compares the resulting vector with
 * the expected coordinates. The table itself and the ordering of its array keys are checked
 * separately, since the lookups rest on them.
 */
#include "fixed_sobject_location.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

typedef Fixed_SObject_Location_Translator Translator;

// Builds the array form of an identifier: its symbols without parentheses.
struct Symbols {
    // Owns the characters that pointers refers to, so it must not be changed once the constructor
    // has run. A copy of the struct would still point into the strings of the original.
    std::vector<std::string> words;
    std::vector<char*> pointers;
    // The loop has to walk the member words and not the parameter w, which is empty after the
    // move. Each pointer leads to a zero-terminated string, because std::string keeps its
    // terminator behind the last character.
    explicit Symbols(std::vector<std::string> w) : words(std::move(w)) {
        for (std::string& s : words) {
            pointers.push_back(&s[0]);
        }
    }
    unsigned int n() const { return static_cast<unsigned int>(pointers.size()); }
    char** data() { return pointers.data(); }
};

// Uses EXPECT rather than ASSERT, so a wrong x does not hide a wrong y. The tolerance also makes
// the sign of zero irrelevant: the mirrored expectation -c.x is -0.0 for landmarks on the centre
// line.
static void expect_at(const D2_Vector& v, double x, double y, const std::string& what) {
    EXPECT_NEAR(v.x(), x, 1e-9) << what;
    EXPECT_NEAR(v.y(), y, 1e-9) << what;
}

// The table holds 55 landmarks twice: entries 0 to 54 in the long spelling, 55 to 109 in the short
// one, in the same order. Entry i and entry i + 55 are thus one landmark, for example "(goal l)"
// at 0 and "(g l)" at 55.
TEST(Fixed_SObject_Location, TableHasBothFormsInOrder) {
    const std::vector<Fixed_SObject_Location_Table_Entry>& t =
        Translator::flag_goal_location_table();
    // An ASSERT, because the fixed indices below would read past the end of a shorter table.
    ASSERT_EQ(t.size(), 110u);
    EXPECT_EQ(t[0].obj_ident, "(goal l)");
    EXPECT_EQ(t[2].obj_ident, "(flag c)");
    EXPECT_EQ(t[54].obj_ident, "(flag r b 30)");
    EXPECT_EQ(t[55].obj_ident, "(g l)");
    EXPECT_EQ(t[109].obj_ident, "(f r b 30)");
    for (size_t i = 0; i < 55; ++i) {
        const std::string& lng = t[i].obj_ident;
        const std::string& shrt = t[i + 55].obj_ident;
        // Compares from the first blank on, which leaves out the kind: "(flag r b 30)" and "(f r b
        // 30)" both give " r b 30)".
        EXPECT_EQ(lng.substr(lng.find(' ')), shrt.substr(shrt.find(' '))) << lng;
        EXPECT_EQ(t[i].vec[0], t[i + 55].vec[0]) << lng;
        EXPECT_EQ(t[i].vec[1], t[i + 55].vec[1]) << lng;
    }
}

TEST(Fixed_SObject_Location, LandmarksForEitherSide) {
    const Translator tr;
    // Positions as the left team sees them: x grows towards the right goal and y towards the
    // bottom line. The numbered flags stand 5 m outside the pitch, at |y| = 34 + 5 = 39 or |x| =
    // 52.5 + 5 = 57.5.
    struct Case {
        const char* ident;
        double x;
        double y;
    } const cases[] = {
        {"(goal l)", -52.5, 0.0},
        {"(g r)", 52.5, 0.0},
        {"(f c)", 0.0, 0.0},
        {"(flag c t)", 0.0, -34.0},
        {"(f c b)", 0.0, 34.0},
        {"(f l t)", -52.5, -34.0},
        {"(f r b)", 52.5, 34.0},
        {"(flag p l b)", -36.0, 20.16},
        {"(f p r c)", 36.0, 0.0},
        {"(f g l t)", -52.5, -7.01},
        {"(f g r b)", 52.5, 7.01},
        {"(f t l 50)", -50.0, -39.0},
        {"(f t 0)", 0.0, -39.0},
        {"(flag t r 30)", 30.0, -39.0},
        {"(f b l 10)", -10.0, 39.0},
        {"(f b r 50)", 50.0, 39.0},
        {"(f l t 30)", -57.5, -30.0},
        {"(f l 0)", -57.5, 0.0},
        {"(flag l b 20)", -57.5, 20.0},
        {"(f r t 10)", 57.5, -10.0},
        {"(f r b 30)", 57.5, 30.0},
    };
    for (const Case& c : cases) {
        const std::string ident = c.ident;
        D2_Vector v;
        ASSERT_TRUE(tr.get_location(&v, ident, S_Side_LR::Left_Side)) << ident;
        expect_at(v, c.x, c.y, ident + " left, string");
        // The right team's frame is turned by half a circle, so both coordinates change sign: "(f
        // l t)" moves from (-52.5, -34) to (52.5, 34).
        ASSERT_TRUE(tr.get_location(&v, ident, S_Side_LR::Right_Side)) << ident;
        expect_at(v, -c.x, -c.y, ident + " right, string");

        // The parser wraps what it reads in an outer list, so the identifier itself is its first
        // element.
        const Lisp_Lexical_Object parsed(ident);
        ASSERT_TRUE(tr.get_location(&v, parsed.list.at(0), S_Side_LR::Right_Side)) << ident;
        expect_at(v, -c.x, -c.y, ident + " right, parsed");

        std::vector<std::string> words;
        for (const Lisp_Lexical_Object& s : parsed.list.at(0).list) {
            words.push_back(s.symbol);
        }
        // Goes through the parsed symbols, so the array form is derived from the same text as the
        // other two and cannot drift from it.
        Symbols sym(words);
        ASSERT_TRUE(tr.get_location(&v, sym.n(), sym.data(), S_Side_LR::Left_Side)) << ident;
        expect_at(v, c.x, c.y, ident + " left, array");
    }
}

TEST(Fixed_SObject_Location, UnknownIdentifiersAndSides) {
    const Translator tr;
    D2_Vector v(5.0, 5.0);

    Symbols ct({"f", "c", "t"});
    // A known landmark is not enough: without a side there is no frame to give the position in.
    // The lookup then fails and sets the vector to zero, overwriting the (5, 5) put there before.
    EXPECT_FALSE(tr.get_location(&v, ct.n(), ct.data(), S_Side_LR::Unknown));
    expect_at(v, 0.0, 0.0, "unknown side");
    EXPECT_TRUE(tr.get_location(&v, ct.n(), ct.data(), S_Side_LR::Right_Side));
    expect_at(v, 0.0, 34.0, "(f c t) right");

    // A kind with no further symbol names no landmark.
    Symbols only_kind({"f"});
    v = D2_Vector(5.0, 5.0);
    EXPECT_FALSE(tr.get_location(&v, only_kind.n(), only_kind.data(), S_Side_LR::Left_Side));

    Symbols unknown({"f", "x", "t"});
    EXPECT_FALSE(tr.get_location(&v, unknown.n(), unknown.data(), S_Side_LR::Left_Side));
    expect_at(v, 0.0, 0.0, "unknown array");

    // The longest identifiers in the table have four symbols, such as "f t l 50"; a fifth must
    // make the lookup fail, not be ignored.
    Symbols too_long({"f", "t", "l", "50", "x"});
    EXPECT_FALSE(tr.get_location(&v, too_long.n(), too_long.data(), S_Side_LR::Left_Side));

    // The string form is matched by its exact spelling and not split into words, so a second blank
    // is enough to miss the entry. The vector is refilled with (5, 5) first to show that the
    // failed lookup zeroes it.
    v = D2_Vector(5.0, 5.0);
    EXPECT_FALSE(tr.get_location(&v, std::string("(f c  t)"), S_Side_LR::Left_Side));
    expect_at(v, 0.0, 0.0, "string with two blanks");
    EXPECT_FALSE(tr.get_location(&v, std::string("(f c t"), S_Side_LR::Left_Side));
    EXPECT_FALSE(
        tr.get_location(&v, Lisp_Lexical_Object("(f c t").list.at(0), S_Side_LR::Left_Side));
    // The words "c t" are those of a real flag, but the kind p is not a landmark's.
    EXPECT_FALSE(
        tr.get_location(&v, Lisp_Lexical_Object("(p c t)").list.at(0), S_Side_LR::Left_Side));
}

// The nearest landmark is reported in the table's own frame. For (-50, -30) that is the corner
// flag (-52.5, -34), about 4.7 m away, ahead of the flag at (-57.5, -30) with 7.5 m; a mirrored
// answer would be (52.5, 34).
TEST(Fixed_SObject_Location, ClosestLandmarkIsNeverMirrored) {
    const Translator tr;
    struct Case {
        double px;
        double py;
        double x;
        double y;
    } const cases[] = {
        {-50.0, -30.0, -52.5, -34.0}, {0.0, 0.0, 0.0, 0.0},      {35.0, 21.0, 36.0, 20.16},
        {60.0, 1.0, 57.5, 0.0},       {-3.0, -45.0, 0.0, -39.0},
    };
    for (const Case& c : cases) {
        D2_Vector v;
        EXPECT_TRUE(tr.get_closest_object_location(&v, D2_Vector(c.px, c.py), true));
        expect_at(v, c.x, c.y, "closest");
    }
}

// Pins the order of the array keys. Comparing from the front would put "l" before "r" and so "f l
// t 10" before "f r 0", yet the expected order is the other way round.
TEST(Fixed_SObject_Location, ArrayKeyOrder) {
    const Translator::trans_str_array_less less;
    Symbols r0({"f", "r", "0"});
    Symbols ltl({"f", "l", "t", "10"});
    Symbols glb({"f", "g", "l", "b"});
    Symbols plb({"f", "p", "l", "b"});
    Symbols fglb({"g", "g", "l", "b"});
    const Translator::Str_Array_Key k_r0(r0.data(), r0.n());
    const Translator::Str_Array_Key k_ltl(ltl.data(), ltl.n());
    const Translator::Str_Array_Key k_glb(glb.data(), glb.n());
    const Translator::Str_Array_Key k_plb(plb.data(), plb.n());
    const Translator::Str_Array_Key k_fglb(fglb.data(), fglb.n());
    EXPECT_TRUE(less(k_r0, k_ltl));
    EXPECT_FALSE(less(k_ltl, k_r0));
    EXPECT_TRUE(less(k_glb, k_plb));
    EXPECT_FALSE(less(k_plb, k_glb));
    // The first symbol decides last.
    EXPECT_TRUE(less(k_glb, k_fglb));
    // A key is not less than itself, as a strict ordering for sorted containers requires.
    EXPECT_FALSE(less(k_glb, k_glb));
}
