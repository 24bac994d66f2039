/*
 * Loads the true states of ball and players from text and looks them up by a number and an object
 * name. The first line decides the layout: a heading starting with "cycle" and a tab means a
 * table, anything else the simulator's lines. The matching line reader fills states_, which player
 * and ball later search through find. The number is the first column in a table but the second,
 * the step, in simulator lines, so callers must use the key that fits the input.
 */
#include "ground_truth.h"

#include <cstdlib>
#include <sstream>

#include "text_lines.h"

bool Ground_Truth::load(const std::string& file, std::string* error) {
    std::vector<std::string> lines;
    if (!read_text_lines(file, &lines, error)) {
        return false;
    }
    if (!read(lines, error)) {
        *error = file + ": " + *error;
        return false;
    }
    return true;
}

bool Ground_Truth::read(const std::vector<std::string>& lines, std::string* error) {
    states_.clear();
    by_cycle_ = !lines.empty() && lines.front().compare(0, 6, "cycle\t") == 0;
    for (size_t i = by_cycle_ ? 1 : 0; i < lines.size(); ++i) {
        if (by_cycle_) {
            read_table_line(lines[i]);
        } else {
            read_simulator_line(lines[i]);
        }
    }
    if (states_.empty()) {
        *error = "no ground truth";
        return false;
    }
    return true;
}

void Ground_Truth::read_simulator_line(const std::string& line) {
    std::istringstream s(line);
    long cycle = 0;
    long step = 0;
    std::string mode;
    int score_l = 0;
    int score_r = 0;
    std::string word;
    if (!(s >> cycle >> step >> mode >> score_l >> score_r)) {
        return;
    }
    // The entry is created before any object is read, so a line with a valid head but no objects
    // still counts as ground truth.
    std::map<std::string, True_State>& objects = states_[step];
    while (s >> word) {
        True_State t;
        if (!(s >> t.x >> t.y >> t.vx >> t.vy)) {
            return;
        }
        // The ball has four numbers, a player seven; the stamina is read only to reach the next
        // name.
        if (word != "b") {
            double stamina = 0.0;
            if (!(s >> t.body >> t.neck >> stamina)) {
                return;
            }
        }
        objects[word] = t;
    }
}

void Ground_Truth::read_table_line(const std::string& line) {
    std::istringstream s(line);
    long cycle = 0;
    std::string side;
    int unum = 0;
    True_State t;
    if (!(s >> cycle >> side >> unum >> t.x >> t.y >> t.vx >> t.vy)) {
        return;
    }
    // The ball's directions are written "nan", which a stream does not read.
    std::string body;
    std::string neck;
    s >> body >> neck;
    if (side != "b") {
        t.body = std::strtod(body.c_str(), nullptr);
        t.neck = std::strtod(neck.c_str(), nullptr);
    }
    // Side "l" with number 7 is stored as "l7", the name player builds; the ball drops its number.
    // A later line for the same object and cycle replaces the earlier one.
    states_[cycle][side == "b" ? side : side + std::to_string(unum)] = t;
}

bool Ground_Truth::find(long key, const std::string& name, True_State* out) const {
    const auto at = states_.find(key);
    if (at == states_.end()) {
        return false;
    }
    const auto it = at->second.find(name);
    if (it == at->second.end()) {
        return false;
    }
    *out = it->second;
    return true;
}

bool Ground_Truth::player(long key, char side, int unum, True_State* out) const {
    return find(key, std::string(1, side) + std::to_string(unum), out);
}

bool Ground_Truth::ball(long key, True_State* out) const {
    return find(key, "b", out);
}
