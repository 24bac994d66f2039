#include "act_set_piece_kick.h"

#include "act_clear_ball.h"
#include "act_shoot.h"
#include "act_single_hard_kick_to.h"
#include "pass_cource_table.h"

#include <iostream>

const D2_Vector Act_Set_Piece_Kick::CROSS_POINT(41.5, 0.0);

namespace {

// A direction turned into a target this far along it.
const double DIRECTION_TARGET_DISTANCE = 20.0;

// The pass course table as the taker of a set piece sees it: the taker may
// not dribble (a second touch), nor shoot when the set piece does not allow
// a goal straight from it.
class Set_Piece_Table : public Pass_Cource_Table {
protected:
    bool push_check(const Field_Recog_Interface& f, const Player_Reference& p) const override {
        return !p.self_player() && Pass_Cource_Table::push_check(f, p);
    }
    bool shoot_check(const Field_Recog_Interface& f, const Player_Reference& p) const override {
        if (p.self_player() && !f.play_mode().shoot_allowed()) {
            return false;
        }
        return Pass_Cource_Table::shoot_check(f, p);
    }
};

} // namespace

Act_Set_Piece_Kick::Act_Set_Piece_Kick(const Field_Recog_Interface& field)
    : Soccer_Action(field), initialized(false), q() {}

Act_Set_Piece_Kick::~Act_Set_Piece_Kick() {}

bool Act_Set_Piece_Kick::finished() const {
    return initialized && q.empty();
}

Act_Set_Piece_Kick::Play Act_Set_Piece_Kick::choose(const Field_Recog_Interface& f, int* receiver,
                                                    D2_Vector* target) {
    const D2_Vector ball = f.ball().coordinate();
    const Set_Piece_Table table;
    const Pass_Cource_Table::Cource_Selection s = table.get_first_selection(f);
    if (s.type == Pass_Cource_Table::Shoot) {
        const Angle course = Act_Shoot::shoot_course(f, Act_Shoot::SHOOT_ACCURACY);
        *target = ball + D2_Vector(D2_Vector::Pole, DIRECTION_TARGET_DISTANCE, course);
        return Shot;
    }
    // A receiver seen a while ago is still where the table believes him: a
    // taker has no second touch to wait with.
    if (s.type == Pass_Cource_Table::Pass || s.type == Pass_Cource_Table::Find_Pass_Receiver) {
        const Player_Reference& r = f.teammate(s.player_number);
        if (receiver != nullptr) {
            *receiver = s.player_number;
        }
        *target = r.coordinate() + r.velocity();
        return Pass;
    }
    if (ball.x() >= f.sserver_param().opponent_penalty_area_line_x()) {
        *target = CROSS_POINT;
        return Cross;
    }
    *target = ball + D2_Vector(D2_Vector::Pole, DIRECTION_TARGET_DISTANCE,
                               Act_Clear_Ball::clear_cource(f));
    return Clear;
}

Soccer_Composite_Command Act_Set_Piece_Kick::INTERNAL_real_action() {
    if (!initialized) {
        initialized = true;
        int receiver = -1;
        D2_Vector target;
        const Play play = choose(f, &receiver, &target);
        static const char* const NAMES[] = {"Shoot", "Pass", "Cross", "Clear"};
        std::cerr << f.current_time().main_step() << ": Set_Piece_" << NAMES[play];
        if (play == Pass) {
            std::cerr << "(" << receiver << ")";
            f.set_target_teammate(receiver);
        }
        std::cerr << std::endl;
        f.set_target_point(target);
        q.push(new Act_Single_Hard_Kick_To(f, target));
    }
    if (!q.empty()) {
        return q.pop();
    }
    return Soccer_Composite_Command::No_Command();
}
