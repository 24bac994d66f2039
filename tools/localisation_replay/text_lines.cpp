/*
 * Splits a plain or gzip-compressed file into lines, reading it in blocks and carrying an
 * unfinished line over from one block to the next.
 */
#include "text_lines.h"

#include <zlib.h>

bool read_text_lines(const std::string& file, std::vector<std::string>* lines, std::string* error) {
    // gzopen reads a plain file unchanged, so one reader serves both kinds.
    gzFile in = gzopen(file.c_str(), "rb");
    if (in == nullptr) {
        *error = "cannot read " + file;
        return false;
    }
    lines->clear();
    std::string line;
    char buf[8192];
    int n = 0;
    while ((n = gzread(in, buf, sizeof buf)) > 0) {
        for (int i = 0; i < n; ++i) {
            if (buf[i] == '\n') {
                lines->push_back(line);
                line.clear();
            } else {
                line += buf[i];
            }
        }
    }
    int code = Z_OK;
    const char* message = gzerror(in, &code);
    const bool failed = n < 0 || (code != Z_OK && code != Z_BUF_ERROR);
    if (failed) {
        *error = file + ": " + message;
    }
    // The text from gzerror belongs to the stream, so it is copied into *error before this call
    // frees it.
    gzclose(in);
    if (failed) {
        return false;
    }
    // A last line without a newline still counts, while "a\n" gives one line and no empty second
    // one.
    if (!line.empty()) {
        lines->push_back(line);
    }
    return true;
}
