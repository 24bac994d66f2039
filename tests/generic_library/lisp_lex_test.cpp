/*
 * Tests an incremental parser that turns parenthesised text into a tree of symbols and lists below
 * a root object. Text may arrive as single characters, strings or a stream, and the analyser keeps
 * its place between calls, so an unfinished list or symbol can be continued later. An unmatched
 * ')' turns the root into an error object, which later input does not repair. describe() renders
 * trees as text so that whole structures can be compared.
 */
#include "lisp_lex.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

// Writes a tree back as text: closed lists end with ')', open ones do not,
// and a broken root is marked with '!'.
static std::string describe(const Lisp_Lexical_Object& obj) {
    if (obj == Lisp_Lexical_Object::Symbol_Object) {
        return obj.symbol;
    }
    std::string elements;
    for (const Lisp_Lexical_Object& e : obj.list) {
        elements += (elements.empty() ? "" : " ") + describe(e);
    }
    switch (obj.type) {
    case Lisp_Lexical_Object::List_Object:
        return "(" + elements + (obj.has_right_paren ? ")" : "");
    case Lisp_Lexical_Object::Error_Object:
        return "!" + elements;
    // The intact root ends up here: its elements are written side by side without parentheses of
    // its own.
    default:
        return elements;
    }
}

struct Lex_Case {
    const char* text;
    bool ok;
    const char* tree;
};

TEST(Lisp_Lex, ParsesTextIntoTree) {
    const Lex_Case cases[] = {
        {"", true, ""},
        {"a b", true, "a b"},
        {"((f c) 10 20)", true, "((f c) 10 20)"},
        {"(init l 3 before_kick_off)", true, "(init l 3 before_kick_off)"},
        {"(a (b", true, "(a (b"},
        {"(see 12 ((b) 3.2 -10", true, "(see 12 ((b) 3.2 -10"},
        {"(x)(y)", true, "(x) (y)"},
        {"  (a\tb\nc)  ", true, "(a b c)"},
        {"(a\r)", true, "(a\r)"}, // carriage return is an ordinary character
        {"a(b)c", true, "a (b) c"},
        {"(a))b", false, "!(a)"},
        {"a)", false, "!a"},
        {")", false, "!"},
    };
    for (const Lex_Case& c : cases) {
        SCOPED_TRACE(c.text);
        Lisp_Lexical_Analyser lex;
        EXPECT_EQ(lex.analyze(std::string(c.text)), c.ok);
        EXPECT_EQ(describe(lex.result()), c.tree);
        // Building the object straight from text must give the same tree, also for broken text,
        // where the error root is the only sign of failure.
        EXPECT_EQ(describe(Lisp_Lexical_Object(std::string(c.text))), c.tree);
    }
}

TEST(Lisp_Lex, FeedsCharactersAndStreams) {
    Lisp_Lexical_Analyser lex;
    EXPECT_TRUE(lex.analyze('('));
    EXPECT_TRUE(lex.analyze('a'));
    EXPECT_TRUE(lex.analyze(')'));
    // The only list is already closed, so this ')' has no partner. The letter and the blank that
    // follow are refused as well, because the error is permanent.
    EXPECT_FALSE(lex.analyze(')'));
    EXPECT_FALSE(lex.analyze('b'));
    EXPECT_FALSE(lex.analyze(' '));
    EXPECT_TRUE(lex.result() == Lisp_Lexical_Object::Error_Object);

    std::istringstream in("(sense_body 0 (view_mode high normal))");
    Lisp_Lexical_Analyser from_stream(in);
    EXPECT_EQ(describe(from_stream.result()), "(sense_body 0 (view_mode high normal))");
    std::istringstream empty;
    EXPECT_TRUE(Lisp_Lexical_Analyser().analyze(empty));
}

TEST(Lisp_Lex, CopiedAnalyserContinuesOnItsOwnTree) {
    // The text stops inside the symbol 3 with two lists still open. Each analyser must continue in
    // its own tree: "1" makes 31 in one and ".5" makes 3.5 in the other. A copy still attached to
    // the first tree would extend the wrong one.
    Lisp_Lexical_Analyser original("(see 1 ((f c) 3");
    Lisp_Lexical_Analyser copy(original);
    Lisp_Lexical_Analyser assigned;
    assigned = original;
    original.analyze(std::string("1 x)"));
    copy.analyze(std::string(".5) (b))"));
    assigned.analyze(std::string(")"));
    EXPECT_EQ(describe(original.result()), "(see 1 ((f c) 31 x)");
    EXPECT_EQ(describe(copy.result()), "(see 1 ((f c) 3.5) (b))");
    EXPECT_EQ(describe(assigned.result()), "(see 1 ((f c) 3)");
}

TEST(Lisp_Lex, OrderingForMapKeys) {
    typedef Lisp_Lexical_Object L;
    // The first element of the root: the object the text describes.
    auto first = [](const char* s) { return L(std::string(s)).list.front(); };
    // Symbols by string order.
    EXPECT_TRUE(first("10") < first("9"));
    // Numbers are compared as text: '1' comes before '9', so "10" sorts before "9".
    EXPECT_FALSE(first("9") < first("10"));
    EXPECT_FALSE(first("a") < first("a"));
    // A higher type sorts first: symbols before lists.
    EXPECT_TRUE(first("z") < first("(a)"));
    EXPECT_FALSE(first("(a)") < first("z"));
    // Lists: shorter first, then closed before open, then element by element.
    EXPECT_TRUE(first("(a b)") < first("(a b c)"));
    EXPECT_TRUE(first("(a b)") < first("(a b"));
    EXPECT_FALSE(first("(a b") < first("(a b)"));
    EXPECT_TRUE(first("(f c)") < first("(f l)"));
    EXPECT_FALSE(first("(f c)") < first("(f c)"));

    std::map<L, int> table;
    table[L(std::string("(f c)"))] = 1;
    table[L(std::string("(f l t)"))] = 2;
    table[L(std::string("(g r)"))] = 3;
    EXPECT_EQ(table.size(), 3u);
    // Keys are compared as trees, so extra blanks in the text do not matter. A shorter list such
    // as (f l) is a key of its own and does not match (f l t).
    EXPECT_EQ(table.at(L(std::string(" (f  l t)"))), 2);
    EXPECT_EQ(table.count(L(std::string("(f l)"))), 0u);
}
