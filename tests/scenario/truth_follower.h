// Follows the simulator's ground truth while the simulator writes it.
#pragma once

#include <fstream>
#include <map>
#include <string>

// Reads the ground-truth file as it grows and keeps one player's true
// position for every cycle seen so far (the last line of the cycle).
class Truth_Follower {
public:
    // `key` is the player's key in the ground truth ("l1", "r3").
    Truth_Follower(const std::string& path, const std::string& key);

    // The player's true position at the end of `cycle`, in the absolute
    // frame; false when the file holds no such line yet.
    bool position(long cycle, double* x, double* y);

private:
    void read_new_lines();
    void take(const std::string& line);

    std::ifstream in;
    std::string key;
    std::string partial;
    std::map<long, std::pair<double, double>> positions;
};
