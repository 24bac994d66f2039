// Reading recorded text files, gzip-compressed or plain, line by line.
#pragma once

#include <string>
#include <vector>

// Reads every line of a text file, decompressing it on the way when it is
// gzip-compressed; false with a message in *error when it cannot be read.
bool read_text_lines(const std::string& file, std::vector<std::string>* lines, std::string* error);
