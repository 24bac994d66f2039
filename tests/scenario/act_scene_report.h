// The top-level behaviour of a scenario player: the driver, and what the
// player believes at every step.
#pragma once

#include <memory>
#include <ostream>

#include "act_scenario_driver.h"
#include "truth_follower.h"

// Runs the scene's driver (standing once it has finished) and writes one
// line per decision step to `out`:
//
//   step CYCLE PHASE IN_REGION BALL_ACCURACY GETTABLE_STEP GETTABLE_X GETTABLE_Y
//
// PHASE is the driver's (wait, prelude, skill, done); IN_REGION 1 when the
// region the player believes itself in holds its true position, 0 when it
// does not, -1 when unknown (no ground truth given or not yet written);
// GETTABLE_* the interception's prediction at the default distance, the
// point in the absolute frame.  Never finishes.
class Act_Scene_Report : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Scene_Report);

public:
    // `truth`: the simulator's ground-truth file, or empty.
    Act_Scene_Report(const Field_Recog_Interface& f, const ref_count_ptr<Soccer_Action>& driver,
                     std::ostream& out, const std::string& truth);
    Act_Scene_Report(const Act_Scene_Report& other);

    bool finished() const override { return false; }

private:
    int in_region();

    ref_count_ptr<Soccer_Action> driver;
    std::ostream* out;
    std::string truth_path;
    std::shared_ptr<Truth_Follower> truth;
};
