/*
 * Reads the ground truth into a map keyed by cycle, then pulls the agent's own state and the ball
 * out of each picture with two regular expressions. The truth is turned into the frame of the
 * picture's side before the errors are added up in the result. A picture that cannot be paired
 * with one true state is skipped and counts nowhere.
 */
#include "belief_check.h"

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

struct Object {
    double x = 0.0;
    double y = 0.0;
    double body = 0.0;
};

// One cycle's truth: the ball and every player by name ("l1", "r11"), and
// the number of steps that carried the cycle's number.
struct Cycle_Truth {
    Object ball;
    std::map<std::string, Object> players;
    int steps = 0;
};

// Fails only when the file cannot be opened. A line without the five leading fields is skipped,
// and a broken object list keeps the objects read before the break.
bool read_truth(const std::string& file, std::map<long, Cycle_Truth>* out) {
    std::ifstream in(file);
    if (!in) {
        return false;
    }
    for (std::string line; std::getline(in, line);) {
        std::istringstream s(line);
        long cycle = 0;
        long step = 0;
        std::string mode;
        int score_l = 0;
        int score_r = 0;
        std::string name;
        if (!(s >> cycle >> step >> mode >> score_l >> score_r)) {
            continue;
        }
        // A later line of the same cycle holds its final state.
        const int steps = (*out)[cycle].steps + 1;
        // Resetting the entry keeps objects of an earlier line from lingering; the step count has
        // to be carried over the reset.
        Cycle_Truth& t = (*out)[cycle] = Cycle_Truth();
        t.steps = steps;
        while (s >> name) {
            Object o;
            double vx = 0.0;
            double vy = 0.0;
            // The ball has only these four numbers; a player has three more, so the name decides
            // how far to read.
            if (!(s >> o.x >> o.y >> vx >> vy)) {
                break;
            }
            if (name == "b") {
                t.ball = o;
                continue;
            }
            double neck = 0.0;
            double stamina = 0.0;
            if (!(s >> o.body >> neck >> stamina)) {
                break;
            }
            t.players[name] = o;
        }
    }
    return true;
}

// The remainder lies within -180 to 180, so 350 and 10 differ by 20, not 340.
double angle_gap(double a, double b) {
    return std::fabs(std::remainder(a - b, 360.0));
}

} // namespace

bool check_beliefs(const std::vector<std::string>& pictures, const std::string& truth_file,
                   Belief_Check* out, std::string* error) {
    std::map<long, Cycle_Truth> truth;
    // An empty map must fail here, since the last key is read below.
    if (!read_truth(truth_file, &truth) || truth.empty()) {
        *error = "no ground truth in " + truth_file;
        return false;
    }
    *out = Belief_Check();
    out->cycles = truth.rbegin()->first;
    const std::regex self(R"(\(time (\d+)\) \(self \(side (left|right)\) \(uniform-number (\d+)\))"
                          R"( \(coordinate (\S+) (\S+)\) \(body-direction (\S+)\))");
    const std::regex ball(R"(\(ball \(coordinate (\S+) (\S+)\).*?\(comment (-?\d+)\)\))");
    double position_sum = 0.0;
    // A set, so that two pictures of one cycle count as one pictured cycle.
    std::set<long> pictured;
    for (const std::string& p : pictures) {
        std::smatch m;
        if (!std::regex_search(p, m, self)) {
            continue;
        }
        const long time = std::stol(m[1]);
        const auto at = truth.find(time);
        // Builds the key used in the truth, such as "l7".
        const std::string name = std::string(m[2] == "left" ? "l" : "r") + std::string(m[3]);
        // While the clock stands still (half time, the pause after a goal)
        // players move and turn under one cycle number: a picture of such a
        // cycle matches no single true state.
        if (time < 1 || at == truth.end() || at->second.steps > 1 ||
            at->second.players.count(name) == 0) {
            continue;
        }
        // The right team's frame is the absolute one turned by half a circle.
        const double f = m[2] == "left" ? 1.0 : -1.0;
        const Object& me = at->second.players.at(name);
        // For the right side a true position of (10, -5) is expected in the picture as (-10, 5).
        const double error_m = std::hypot(std::stod(m[4]) - f * me.x, std::stod(m[5]) - f * me.y);
        ++out->pictures;
        pictured.insert(time);
        position_sum += error_m;
        if (error_m > out->position_max) {
            out->position_max = error_m;
            out->worst = p;
        }
        out->body_max =
            std::max(out->body_max, angle_gap(std::stod(m[6]), me.body + (f < 0.0 ? 180.0 : 0.0)));

        std::smatch b;
        // Only a ball whose comment number is 0 is judged.
        if (std::regex_search(p, b, ball) && std::stol(b[3]) == 0) {
            const Object& t = at->second.ball;
            const double distance = std::hypot(t.x - me.x, t.y - me.y);
            const double ball_error =
                std::hypot(std::stod(b[1]) - f * t.x, std::stod(b[2]) - f * t.y);
            ++out->ball_seen;
            // At a true distance of 20 m the limit is 1.5 m; an error of exactly that still
            // passes.
            out->ball_seen_off += ball_error > 0.05 * distance + 0.5 ? 1 : 0;
            out->ball_seen_max = std::max(out->ball_seen_max, ball_error);
        }
    }
    out->cycles_pictured = static_cast<long>(pictured.size());
    // With nothing compared the mean stays 0 and the result is still true, so callers must check
    // the counts too.
    if (out->pictures > 0) {
        out->position_mean = position_sum / static_cast<double>(out->pictures);
    }
    return true;
}
