// Feeds arbitrary text to the parenthesised-expression tokenizer three ways
// -- whole, one character at a time through a copied analyser, and through
// the object's own constructor -- and stops on the first input where the
// trees or the success of the last character differ.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lisp_lex.h"

namespace {

bool same(const Lisp_Lexical_Object& x, const Lisp_Lexical_Object& y) {
    return !(x < y) && !(y < x);
}

void disagree(const char* what) {
    std::fprintf(stderr, "tokenizer results differ: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Lisp_Lexical_Analyser whole;
    const bool whole_ok = whole.analyze(text);
    const Lisp_Lexical_Object a = whole.result();

    // The first half character by character, then the rest through a copy.
    Lisp_Lexical_Analyser stepwise;
    bool step_ok = true;
    for (char c : text.substr(0, size / 2)) {
        step_ok = stepwise.analyze(c);
    }
    Lisp_Lexical_Analyser copy(stepwise);
    const std::string rest = text.substr(size / 2);
    if (!rest.empty()) {
        step_ok = copy.analyze(rest);
    }
    const Lisp_Lexical_Object b = copy.result();

    const Lisp_Lexical_Object c(text);

    if (whole_ok != step_ok) {
        disagree("success of the last character, whole and stepwise");
    }
    if (!same(a, b)) {
        disagree("whole and stepwise trees");
    }
    if (!same(a, c)) {
        disagree("analyser and object constructor trees");
    }
    return 0;
}
