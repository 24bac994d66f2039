// Feeds arbitrary text to the parenthesised-expression tokenizer, whole and
// one character at a time, and orders the results.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lisp_lex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Lisp_Lexical_Analyser whole;
    whole.analyze(text);
    Lisp_Lexical_Object a = whole.result();

    Lisp_Lexical_Analyser stepwise;
    for (char c : text.substr(0, size / 2)) {
        stepwise.analyze(c);
    }
    Lisp_Lexical_Analyser copy(stepwise);
    copy.analyze(text.substr(size / 2));
    Lisp_Lexical_Object b = copy.result();

    Lisp_Lexical_Object c(text);
    (void)(a < b);
    (void)(b < c);
    (void)(c < a);
    return 0;
}
