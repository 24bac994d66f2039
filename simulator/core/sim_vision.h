#pragma once

#include "core/sim_random.h"
#include "core/sim_rules.h"
#include "core/sim_world.h"

#include <string>

// Builds visual messages: what one player sees of landmarks, the ball, the
// other players and the field lines, quantised and thinned out with distance
// as the public server does.
class Sim_Vision {
public:
    Sim_Vision(const Sim_Rules& rules, Sim_Random& random);

    // Without noise the random omissions become fixed: a field is left out
    // when its omission probability is at least one half.
    void set_noise_free(bool noise_free) { noise_free_ = noise_free; }

    // Writes "(see CYCLE ...)" for the player in `slot` into `out` (replacing
    // its content).  `team_names` are the two team names (empty if none).
    void build(const Sim_World& world, int slot, long cycle, const std::string team_names[2],
               std::string& out);

    // Full width of the view cone in degrees for a view width.
    double view_angle(Sim_View_Width width) const;

private:
    // Who looks: the absolute direction of the face and the view quality.
    struct Viewer {
        double face;
        bool high;
    };
    // Whether a seen object carries its distance and direction changes.
    enum class Changes { never, always, by_distance };

    bool omit(double probability);
    // Writes what every seen object shares after its name: with high quality
    // the quantised distance (log step `step`), the direction and, as
    // `changes` decides, the changes; with low quality the direction alone.
    // Returns whether the changes were written.
    bool append_sighting(std::string& out, const Viewer& viewer, const Sim_Vec& rel, double dist,
                         double step, const Sim_Vec& rel_vel, Changes changes);
    void append_changes(std::string& out, double reported, const Sim_Vec& rel,
                        const Sim_Vec& rel_vel, double dist);
    void append_lines(const Sim_Player& p, bool high, std::string& out);

    const Sim_Rules& rules_;
    Sim_Random& random_;
    bool noise_free_ = false;
    std::string quoted_names_[2];
};
