/*
 * Loads one player's message log together with that player's true states from the same run. The
 * log has to be read first: the registration answer in it gives the side and number that pick the
 * player out of the truth file. Accepted lines keep the order of the log, while the true states
 * are stored by step for later look-up.
 */
#include "transcript.h"

#include <cstdio>
#include <fstream>
#include <sstream>

bool Transcript::load(const std::string& transcript_file, const std::string& truth_file,
                      std::string* error) {
    std::ifstream in(transcript_file);
    if (!in) {
        *error = "cannot read " + transcript_file;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab1 = line.find('\t');
        // Without a first tab the second search is skipped and tab2 is npos too, so one test below
        // rejects lines lacking either tab.
        const size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos) {
            continue;
        }
        const std::string kind = line.substr(tab1 + 1, tab2 - tab1 - 1);
        if (kind != "RECV" && kind != "SEND") {
            continue;
        }
        Transcript_Line l;
        l.ms = std::stol(line.substr(0, tab1));
        l.received = kind == "RECV";
        l.text = line.substr(tab2 + 1);
        char side = 0;
        int unum = 0;
        char team[256];
        char mode[256];
        // Only the first matching answer counts, since side_ is then set: "(init l 7
        // before_kick_off)" gives 'l', 7 and the mode up to the parenthesis.
        if (l.received && side_ == 0 &&
            std::sscanf(l.text.c_str(), "(init %c %d %255[^)]", &side, &unum, mode) == 3) {
            side_ = side;
            unum_ = unum;
            play_mode_ = mode;
        }
        if (!l.received && team_.empty() && std::sscanf(l.text.c_str(), "(init %255s", team) == 1) {
            team_ = team;
        }
        lines_.push_back(l);
    }
    if (side_ == 0) {
        *error = transcript_file + ": no registration answer";
        return false;
    }

    std::ifstream truth(truth_file);
    if (!truth) {
        *error = "cannot read " + truth_file;
        return false;
    }
    char wanted[16];
    std::snprintf(wanted, sizeof wanted, "%c%d", side_, unum_);
    while (std::getline(truth, line)) {
        std::istringstream s(line);
        long cycle = 0;
        long step = 0;
        std::string word;
        s >> cycle >> step;
        while (s >> word) {
            if (word != wanted) {
                continue;
            }
            True_Player_State p;
            double vx = 0.0;
            double vy = 0.0;
            // The velocity is read only to get past it to the body and neck angles. A record cut
            // short stores nothing, so truth() returns false for that step.
            if (s >> p.x >> p.y >> vx >> vy >> p.body >> p.neck) {
                truth_[step] = p;
            }
            break;
        }
    }
    return true;
}

bool Transcript::truth(long step, True_Player_State* out) const {
    const auto it = truth_.find(step);
    if (it == truth_.end()) {
        return false;
    }
    *out = it->second;
    return true;
}
