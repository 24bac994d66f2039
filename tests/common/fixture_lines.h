// The lines of a recorded fixture file, plain or gzip-compressed.
#pragma once

#include "fixture_path.h"

#include <cstdio>
#include <string>
#include <vector>

// Every line of the fixture at `relative` (under the shared fixtures
// directory), without line ends; a name ending in ".gz" is read through
// gzip.  Empty when the file cannot be read.
inline std::vector<std::string> fixture_lines(const std::string& relative) {
    const std::string path = fixture_path(relative);
    const bool compressed = path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0;
    std::FILE* in = compressed ? popen(("gzip -dc '" + path + "' 2>/dev/null").c_str(), "r")
                               : std::fopen(path.c_str(), "r");
    std::vector<std::string> lines;
    if (in == nullptr) {
        return lines;
    }
    std::string line;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, in) != nullptr) {
        line += buffer;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    if (compressed) {
        pclose(in);
    } else {
        std::fclose(in);
    }
    return lines;
}
