#include "truth_follower.h"

#include <sstream>

Truth_Follower::Truth_Follower(const std::string& path, const std::string& player_key)
    : in(path), key(player_key) {}

bool Truth_Follower::position(long cycle, double* x, double* y) {
    read_new_lines();
    const auto it = positions.find(cycle);
    if (it == positions.end())
        return false;
    *x = it->second.first;
    *y = it->second.second;
    return true;
}

void Truth_Follower::read_new_lines() {
    if (!in.is_open())
        return;
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof()) {
            // The writer is in the middle of this line.
            partial += line;
            break;
        }
        take(partial + line);
        partial.clear();
    }
    in.clear();
}

void Truth_Follower::take(const std::string& line) {
    // CYCLE STEP MODE SL SR b BX BY BVX BVY {KEY X Y VX VY BODY NECK STAMINA}...
    std::istringstream words(line);
    long cycle = 0;
    std::string skip;
    if (!(words >> cycle))
        return;
    for (int i = 0; i < 9; ++i)
        words >> skip;
    std::string k;
    while (words >> k) {
        double v[7];
        for (double& d : v)
            words >> d;
        if (!words)
            return;
        if (k == key) {
            positions[cycle] = std::make_pair(v[0], v[1]);
            return;
        }
    }
}
