/*
 * Parses parenthesised text one character at a time into a tree of symbols and lists. The analyser
 * owns the root and keeps a stack of pointers to the objects still open, innermost on top; each
 * character extends, opens or closes the top one. A closing parenthesis with no open list turns
 * the root into an error object, after which further characters are refused. Because the stack
 * points into the tree, copying an analyser copies the tree and then rebuilds the stack.
 */
#include "lisp_lex.h"

// Only these three separate symbols; a carriage return is an ordinary character.
static bool is_blank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n';
}

Lisp_Lexical_Object::Lisp_Lexical_Object() : type(Root_Object), has_right_paren(false) {}

Lisp_Lexical_Object::Lisp_Lexical_Object(const std::string& str)
    : Lisp_Lexical_Object(Lisp_Lexical_Analyser(str).result()) {}

Lisp_Lexical_Object::Lisp_Lexical_Object(std::istream& istr)
    : Lisp_Lexical_Object(Lisp_Lexical_Analyser(istr).result()) {}

// Orders by type first, the higher enumerator coming first. Lists are compared by length before
// content, then a closed list precedes an unclosed one, and only then do the elements decide.
int Lisp_Lexical_Object::compare(const Lisp_Lexical_Object& x) const {
    if (type != x.type) {
        return static_cast<int>(x.type) - static_cast<int>(type);
    }
    switch (type) {
    case Symbol_Object:
        return symbol.compare(x.symbol);
    case List_Object:
    case Root_Object:
        if (list.size() != x.list.size()) {
            return list.size() < x.list.size() ? -1 : 1;
        }
        if (has_right_paren != x.has_right_paren) {
            return has_right_paren ? -1 : 1;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const int c = list[i].compare(x.list[i]);
            if (c != 0) {
                return c;
            }
        }
        return 0;
    case Error_Object:
        break;
    }
    return 0;
}

// The root is never popped, so object_stack.back() is valid for every character.
Lisp_Lexical_Analyser::Lisp_Lexical_Analyser() : dummy_obj(1) {
    object_stack.push_back(&dummy_obj.front());
}

Lisp_Lexical_Analyser::Lisp_Lexical_Analyser(const std::string& input) : Lisp_Lexical_Analyser() {
    analyze(input);
}

Lisp_Lexical_Analyser::Lisp_Lexical_Analyser(std::istream& input) : Lisp_Lexical_Analyser() {
    analyze(input);
}

Lisp_Lexical_Analyser::Lisp_Lexical_Analyser(const Lisp_Lexical_Analyser& other)
    : dummy_obj(other.dummy_obj) {
    rebuild_stack(other.object_stack.size());
}

Lisp_Lexical_Analyser& Lisp_Lexical_Analyser::operator=(const Lisp_Lexical_Analyser& other) {
    if (this != &other) {
        dummy_obj = other.dummy_obj;
        rebuild_stack(other.object_stack.size());
    }
    return *this;
}

void Lisp_Lexical_Analyser::rebuild_stack(std::size_t depth) {
    // Every open object is the last element of the open object below it:
    // once something is appended after it, it has been closed.
    object_stack.clear();
    Lisp_Lexical_Object* obj = &dummy_obj.front();
    object_stack.push_back(obj);
    // The depth tells open objects from closed ones: "(a" has depth 3 (root, list, symbol), while
    // "(a " has depth 2, so the finished symbol stays off the stack.
    while (object_stack.size() < depth && !obj->list.empty()) {
        obj = &obj->list.back();
        object_stack.push_back(obj);
    }
}

bool Lisp_Lexical_Analyser::analyze(char ch) {
    Lisp_Lexical_Object* top = object_stack.back();
    switch (top->type) {
    case Lisp_Lexical_Object::Error_Object:
        return false;
    case Lisp_Lexical_Object::Symbol_Object:
        if (is_blank(ch)) {
            object_stack.pop_back();
            return true;
        }
        if (ch == '(' || ch == ')') {
            // A parenthesis both ends the symbol and counts by itself, so it is handed on to the
            // enclosing object. That is a list or the root, so the recursion goes one level deep.
            object_stack.pop_back();
            return analyze(ch);
        }
        top->symbol += ch;
        return true;
    case Lisp_Lexical_Object::List_Object:
    case Lisp_Lexical_Object::Root_Object:
        break;
    }

    if (is_blank(ch)) {
        return true;
    }
    if (ch == ')') {
        if (top->type == Lisp_Lexical_Object::Root_Object) {
            top->type = Lisp_Lexical_Object::Error_Object;
            return false;
        }
        top->has_right_paren = true;
        object_stack.pop_back();
        return true;
    }
    // Growing this list may move its elements, but top is the innermost open object, so no pointer
    // on the stack refers to them.
    top->list.emplace_back();
    Lisp_Lexical_Object* child = &top->list.back();
    if (ch == '(') {
        child->type = Lisp_Lexical_Object::List_Object;
    } else {
        child->type = Lisp_Lexical_Object::Symbol_Object;
        child->symbol = ch;
    }
    object_stack.push_back(child);
    return true;
}

// The last result speaks for the whole input, because once a character has been refused all later
// ones are too. Empty input returns true.
bool Lisp_Lexical_Analyser::analyze(const std::string& input) {
    bool ok = true;
    for (char ch : input) {
        ok = analyze(ch);
    }
    return ok;
}

bool Lisp_Lexical_Analyser::analyze(std::istream& input) {
    bool ok = true;
    char ch;
    while (input.get(ch)) {
        ok = analyze(ch);
    }
    return ok;
}

Lisp_Lexical_Object Lisp_Lexical_Analyser::result() const {
    return dummy_obj.front();
}
