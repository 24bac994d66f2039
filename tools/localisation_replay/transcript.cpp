/*
 * Turns tab-separated lines into one player's received and sent messages and picks up the player's
 * identity on the way. load fetches the lines and leaves the parsing to read, which starts from a
 * fresh state and keeps the messages in file order. Side, number and play mode come from a
 * received init answer, team and goalkeeper role from a sent init.
 */
#include "transcript.h"

#include <cstdio>
#include <cstdlib>

#include "text_lines.h"

bool Transcript::load(const std::string& file, std::string* error) {
    std::vector<std::string> text;
    if (!read_text_lines(file, &text, error)) {
        return false;
    }
    if (!read(text, error)) {
        *error = file + ": " + *error;
        return false;
    }
    return true;
}

bool Transcript::read(const std::vector<std::string>& text, std::string* error) {
    *this = Transcript();
    for (const std::string& line : text) {
        const size_t tab1 = line.find('\t');
        // Without a first tab npos is passed on, so the one test below covers either tab missing.
        const size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos) {
            continue;
        }
        const std::string kind = line.substr(tab1 + 1, tab2 - tab1 - 1);
        if (kind != "RECV" && kind != "SEND") {
            continue;
        }
        Transcript_Line l;
        l.ms = std::strtol(line.c_str(), nullptr, 10);
        l.received = kind == "RECV";
        l.text = line.substr(tab2 + 1);
        char side = 0;
        int unum = 0;
        char team[256];
        char mode[256];
        if (l.received && side_ == 0 &&
            std::sscanf(l.text.c_str(), "(init %c %d %255[^)]", &side, &unum, mode) == 3) {
            // For "(init l 7 before_kick_off)" this stores l, 7 and before_kick_off, as the scan
            // stops at the closing bracket.
            side_ = side;
            unum_ = unum;
            play_mode_ = mode;
        }
        if (!l.received && team_.empty() && std::sscanf(l.text.c_str(), "(init %255s", team) == 1) {
            team_ = team;
            goalie_ = l.text.find("(goalie)") != std::string::npos;
        }
        lines_.push_back(l);
    }
    if (side_ == 0) {
        *error = "no registration answer";
        return false;
    }
    return true;
}
