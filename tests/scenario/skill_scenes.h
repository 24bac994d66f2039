// The basic skills' scenes: families of scenes built for a seed, each with
// its bound and a judge that reads the outcome from the ground truth and the
// players' reports.  The scenario test runs a few seeds of each family; the
// sweep (scene_sweep) runs many and prints the figures.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "scenario_harness.h"

// What a scene showed: the faults (none when it showed what it must), named
// figures, and for an interception the prediction's error as the ball came
// nearer.
struct Scene_Outcome {
    std::vector<std::string> faults;
    std::vector<std::pair<std::string, double>> figures;
    // (true distance to the ball, predicted minus true cycle of the first
    // kickable one) at every decision step before the ball was kickable.
    std::vector<std::pair<double, double>> convergence;

    void fault(const std::string& text) { faults.push_back(text); }
    void figure(const std::string& name, double value) { figures.emplace_back(name, value); }
    // The figure's value; NaN when it was not measured.
    double value(const std::string& name) const;
};

// One scene of a family, with its bound in words.
struct Skill_Scene_Row {
    std::string name;
    std::string bound;
    Scene scene;
    std::function<Scene_Outcome(const Scene_Result&)> judge;
};

// A family of scenes: the same setting for every seed (with noise, the seed
// changes the noise; some families also draw their geometry from it).
struct Scene_Family {
    std::string name;
    std::function<Skill_Scene_Row(unsigned long seed)> make;
};

const std::vector<Scene_Family>& scene_families();
// The family of that name; null when there is none.
const Scene_Family* scene_family(const std::string& name);

// The interception scene's geometry for a seed: the ball rolls across the
// player's front.
struct Crossing_Ball {
    double distance; // from the player, 15 .. 25 m
    double speed;    // 1.5 .. 2.5 m/cycle
    double bearing;  // of the ball from the player, degrees
    double miss;     // the ball's path passes this far beside the player, +-2 .. 5 m
};
Crossing_Ball crossing_ball(unsigned long seed);
