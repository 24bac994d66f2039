/*
 * Wraps the driver and logs one line for each command it is asked for. The driver is asked first,
 * so that the phase printed belongs to this step; the player's belief and the ground truth are
 * then read for the same line. Coordinates are mirrored where the player's frame and the left
 * team's differ.
 */
#include "act_scene_report.h"

#include "act_get_ball_fragment.h"

namespace {

const char* phase_word(Act_Scenario_Driver::Phase p) {
    switch (p) {
    case Act_Scenario_Driver::Phase::Waiting:
        return "wait";
    case Act_Scenario_Driver::Phase::Prelude:
        return "prelude";
    case Act_Scenario_Driver::Phase::Skill:
        return "skill";
    case Act_Scenario_Driver::Phase::Done:
        return "done";
    }
    return "?";
}

bool right_side(const Field_Recog_Interface& f) {
    return f.snapshot().game_state.game_info.our_side == S_Side_LR::Right_Side;
}

} // namespace

Act_Scene_Report::Act_Scene_Report(const Field_Recog_Interface& f,
                                   const ref_count_ptr<Soccer_Action>& d, std::ostream& o,
                                   const std::string& truth_file)
    : Soccer_Action(f), driver(d), out(&o), truth_path(truth_file) {}

// The driver is copied, so each report advances its own; a follower that already exists is shared
// between the copies.
Act_Scene_Report::Act_Scene_Report(const Act_Scene_Report& other)
    : Soccer_Action(other), driver(other.driver->copy()), out(other.out),
      truth_path(other.truth_path), truth(other.truth) {}

int Act_Scene_Report::in_region() {
    if (truth_path.empty() || !f.self().coordinate().have_info())
        return -1;
    // Made on first use, because the key needs the side and number from the snapshot: player 7 on
    // the right gives "r7".
    if (!truth) {
        const Game_Info& g = f.snapshot().game_state.game_info;
        const std::string key = (right_side(f) ? "r" : "l") + std::to_string(g.self_player_number);
        truth.reset(new Truth_Follower(truth_path, key));
    }
    double x = 0, y = 0;
    if (!truth->position(f.current_time().main_step(), &x, &y))
        return -1;
    // The ground truth is in the left team's frame.
    const double sign = right_side(f) ? -1.0 : 1.0;
    // For a right-side player a true position of (10, 5) is tested as (-10, -5), the same spot
    // seen in its own frame.
    return f.self().coordinate_region().in_region(D2_Vector(sign * x, sign * y)) ? 1 : 0;
}

Soccer_Composite_Command Act_Scene_Report::INTERNAL_real_action() {
    // A driver that finishes with this step's command still ran its skill
    // in it.
    const bool was_finished = driver->finished();
    const Soccer_Composite_Command c =
        was_finished ? Soccer_Composite_Command() : driver->get_command();
    // A driver of another type gives null here, and its phase is printed as "?" until it finishes.
    const Act_Scenario_Driver* d = dynamic_cast<const Act_Scenario_Driver*>(driver.get());
    const char* phase = was_finished   ? phase_word(Act_Scenario_Driver::Phase::Done)
                        : d == nullptr ? "?"
                                       : phase_word(d->phase());
    const double max_dist = Act_Get_Ball_Fragment::Default_Max_Error();
    const long step = Act_Get_Ball_Fragment::gettable_step(f, max_dist, false);
    // The sign flip turns a right-side player's prediction into the left team's frame, the one the
    // truth file uses.
    const D2_Vector point =
        Act_Get_Ball_Fragment::gettable_point(f, max_dist, false) * (right_side(f) ? -1.0 : 1.0);
    *out << "step " << f.current_time().main_step() << " " << phase << " " << in_region() << " "
         << f.ball().coordinate().accuracy_level() << " " << step << " " << point.x() << " "
         << point.y() << std::endl;
    return c;
}
