// Tokenizer for the parenthesised expressions of the server's text protocol.
#pragma once

#include <deque>
#include <istream>
#include <string>
#include <vector>

// One node of a parsed expression: a list, a symbol, or the top level.
class Lisp_Lexical_Object {
public:
    // Kind of node.  Objects sort by these values, higher first.
    enum Object_Type {
        List_Object = 0,
        Symbol_Object = 1,
        Root_Object = 2,
        Error_Object = 3,
    };

    Object_Type type;
    bool has_right_paren;
    std::vector<Lisp_Lexical_Object> list;
    std::string symbol;

    Lisp_Lexical_Object();
    // Parses the whole text; the result is the root of what was read.
    explicit Lisp_Lexical_Object(const std::string& str);
    // Parses the stream to its end; the result is the root of what was read.
    explicit Lisp_Lexical_Object(std::istream& istr);

    bool operator==(Object_Type t) const { return type == t; }
    bool operator<(const Lisp_Lexical_Object& x) const { return compare(x) < 0; }

protected:
    // Total order used for map keys: negative, zero or positive.
    int compare(const Lisp_Lexical_Object& x) const;
};

// Builds a Lisp_Lexical_Object tree one character at a time.
class Lisp_Lexical_Analyser {
public:
    Lisp_Lexical_Analyser();
    explicit Lisp_Lexical_Analyser(const std::string& input);
    explicit Lisp_Lexical_Analyser(std::istream& input);
    Lisp_Lexical_Analyser(const Lisp_Lexical_Analyser& other);
    Lisp_Lexical_Analyser& operator=(const Lisp_Lexical_Analyser& other);

    // Feeds one character; false once the input is broken.
    bool analyze(char ch);
    // Feeds every character; the result for the last one (true when empty).
    bool analyze(const std::string& input);
    // Feeds the stream to its end; the result for the last character read.
    bool analyze(std::istream& input);

    // A copy of the root of everything read so far.
    Lisp_Lexical_Object result() const;

private:
    // Points the stack again at the open objects of this analyser's own
    // tree, after the tree was copied from another analyser.
    void rebuild_stack(std::size_t depth);

    // The open objects: the root at the bottom, the innermost on top.  Only
    // the top object grows, so the pointers below it stay valid.
    std::deque<Lisp_Lexical_Object*> object_stack;
    // Holds exactly one object, the root, which owns the whole tree.
    std::vector<Lisp_Lexical_Object> dummy_obj;
};
