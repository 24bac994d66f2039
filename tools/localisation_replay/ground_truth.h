// The true state of a recorded run, read from the simulator's ground-truth
// file or from the public server's game-log table.
#pragma once

#include <map>
#include <string>
#include <vector>

// The true state of one player or of the ball, in the server's absolute
// frame (left goal at x = -52.5, top touch line at y = -34).
struct True_State {
    double x = 0.0;
    double y = 0.0;
    double vx = 0.0;
    double vy = 0.0;
    double body = 0.0; // degrees, absolute; players only
    double neck = 0.0; // degrees, relative to the body; players only
};

// The true state of every object in every step of one run.  The simulator's
// file ("CYCLE STEP MODE SL SR b BX BY BVX BVY {PLAYER X Y VX VY BODY NECK
// STAMINA}...") is keyed by its step; the public server's table (a header
// line "cycle side unum x y vx vy body_deg neck_deg", then one object per
// line, side `b` for the ball) by its cycle.
class Ground_Truth {
public:
    // Reads either format (plain or gzip-compressed); false with a message
    // in *error when the file cannot be read or holds nothing.
    bool load(const std::string& file, std::string* error);
    // The same from the file's lines.
    bool read(const std::vector<std::string>& lines, std::string* error);

    // Whether the keys are server cycles (the public server's table) rather
    // than steps of 100 ms (the simulator's file).
    bool keyed_by_cycle() const { return by_cycle_; }

    // A player ('l' or 'r' with its uniform number) or the ball at one key;
    // false when the run has no such entry.
    bool player(long key, char side, int unum, True_State* out) const;
    bool ball(long key, True_State* out) const;

private:
    bool by_cycle_ = false;
    // Objects by key, each named "b" or side and number ("l1", "r11").
    std::map<long, std::map<std::string, True_State>> states_;

    bool find(long key, const std::string& name, True_State* out) const;
    void read_simulator_line(const std::string& line);
    void read_table_line(const std::string& line);
};
